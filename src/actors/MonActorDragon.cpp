// The dragon body piece and the fire dragon guard.
#include "actors/MonActorDragon.h"

#include "actors/ActorPictures.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"

namespace vq {

// Direction and casting flag are reset before the table check, so they are cleared even when
// BeginFrames gives no table and the frame range stays as it was.
void TDragonBody::CalcActorFrame() {
    Dir = 0;
    Casting = false;
    if (!BeginFrames()) return;
    if (Action == kActRise) {
        MoveSteps = 1;
        ClearShift();
    }
    // Every action shows the same picture, so two frames are enough to run it.
    StartFrame = 0;
    EndFrame = 1;
    FrameTime = kFrameMs;
    FrameTick = sys::TickMs();
}

void TDragonBody::LoadSurface() {
    // CurrentFrame plays no part in the picture number; the body changes only with its appearance.
    BodySurface = FetchActorPicture(ImageLibrary(LibSlot::Dragon), AppearanceFrameOffset(Appearance), BodyPX, BodyPY,
                                    "Data\\Dragon");
}

void TDragonBody::DrawEff(int32_t x, int32_t y) {
    if (Dir > 7) return;
    // The reload comes before the layer is built, because the layer copies the surface and its
    // offsets as they stand at that moment.
    ReloadWhenStale();
    DrawLayer({BodySurface, BodyPX, BodyPY}, x, y);
}

void TFireDragonGuard::CalcActorFrame() {
    EffectLayerOn = false;
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    switch (Action) {
        case kActCast:
            TakeEntry(t[ActAttack], 0);
            EffectLayerOn = true;
            break;
        case kActCastSecond:
            TakeEntry(t[ActAttack], 0);
            // With the 100 ms of kFireDragonGuardLayout this gives 180 ms a frame.
            FrameTime = t[ActAttack].FrameTime + kSlowAttackExtraMs;
            EffectLayerOn = true;
            break;
        default:
            TakeStill(t[ActStand].Start + Dir, t[ActStand].FrameTime);
            IdleFrameCount = 0;
            BlocksCell = true;
            break;
    }
    ClearShift();
}

int32_t TFireDragonGuard::GetIdleFrame(bool /*fightStance*/) {
    BodyBase = AppearanceFrameOffset(Appearance);
    return ActionTable ? (*ActionTable)[ActStand].Start + Dir : 0;
}

void TFireDragonGuard::LoadSurface() {
    engine::TEngZvImages* dragon = ImageLibrary(LibSlot::Dragon);
    const int32_t pose = AppearanceFrameOffset(Appearance) + (Dir == 1 ? kPoseRight : kPoseOther);
    BodySurface = FetchActorPicture(dragon, pose, BodyPX, BodyPY, "Data\\Dragon");
    // The body stays on its still pose while the layer counts down. With frames 1 to 10 and pose
    // 2, body frame 1 shows picture 12 and frame 10 shows picture 3, ending next to the pose
    // itself.
    if (EffectLayerOn) Breath.Fetch(dragon, pose + EndFrame - (CurrentFrame - StartFrame), "Data\\Dragon");
}

void TFireDragonGuard::DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) {
    TActor::DrawChr(x, y, redraw, rowPass);
    // The breath goes over the body and is left out of the redraw pass.
    if (!redraw && EffectLayerOn) DrawLayer(Breath, x, y);
}

}  // namespace vq
