// A human's pictures of the current frame: body and horse, hair, weapon layers and the effect layer
// from the main form's selectors, or the combo pictures during combo frames; and the idle frame with
// its effect layer.
#include <algorithm>
#include <string>

#include "actors/ActorKinds.h"
#include "actors/ActorPictures.h"
#include "actors/HumActor.h"
#include "core/ClMain.h"
#include "core/ClMainSelectImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"

namespace vq {

namespace {

constexpr uint32_t kEffectCounterMs = 100;
constexpr int32_t kSpecialEffectLastFrame = 536;
// Highest counter value, not a count: this loop has 20 pictures and the ordinary one below has 8.
constexpr int32_t kSpecialEffectLastCount = 19;
constexpr int32_t kEffectLastCount = 7;
constexpr int32_t kFrameEffectFrom = 64;  // from this frame on the effect layer follows the frame

// The same spells have a frame range of their own in kSpellLooks. The two lists must agree: a
// spell missing here would have frames such as 1040 looked up in the ordinary pictures.
bool IsComboSpell(int32_t effect) { return InList(effect, {103, 104, 106, 107, 109, 110, 112, 113}); }
bool IsComboAction(int32_t action) { return action >= 60 && action <= 64; }

// A selector's answer; a missing picture is written to the debug log once per layer and code.
engine::TEngEIImages* Logged(engine::TEngEIImages* picture, const char* layer, int32_t code) {
    // The picture is handed back unchanged, null included, so the caller can store it directly.
    if (!picture) LogMissingOnce(std::string("human ") + layer + " " + std::to_string(code));
    return picture;
}

engine::TEngZvImages* EffectLibrary(uint8_t code, uint8_t smallId) {
    if (code == 24 || code == 25) return ImageLibrary(LibSlot::HumEffect2);
    if (code == TActor::kOverrideEffect) return engine::LibraryBySmallId(smallId);
    return ImageLibrary(LibSlot::HumEffect);
}

}  // namespace

// The frame whose pictures show: the first one while the human has no frame yet (not the last
// picture of the look before it).
int32_t THumActor::PictureFrame() const { return std::max(CurrentFrame, 0); }

// Decides which set of pictures LoadSurface uses. A combo spell counts only while Casting is set,
// because CurSpell may still hold an earlier spell.
bool THumActor::ComboFrames() const {
    return IsComboAction(Action) || (Casting && IsComboSpell(CurSpell.EffectNum));
}

// The layer is chosen by direction, frame and counter, so it is loaded after the base class has
// finished its reset.
void THumActor::ResetMotion() {
    TActor::ResetMotion();
    LoadEffectLayer();
}

void THumActor::LoadEffectLayer() {
    const uint32_t now = sys::TickMs();
    // The counter steps at most once per 100 ms however often surfaces are loaded, and it runs
    // even while there is no effect code. A round takes at least 2 seconds for the special effect
    // and 0.8 seconds for the others.
    if (now - EffectCounterTick > kEffectCounterMs) {
        EffectCounterTick = now;
        if (++EffectCounter > (EffectCode == kSpecialEffect ? kSpecialEffectLastCount : kEffectLastCount)) {
            EffectCounter = 0;
        }
    }
    if (EffectCode == 0) return;
    if (EffectCode == kSpecialEffect) {
        // Past the last frame or on the dead no new picture is fetched, and EffectSurface keeps
        // what it had.
        if (CurrentFrame > kSpecialEffectLastFrame || Dead) return;
        EffectSurface = FetchActorPicture(ImageLibrary(LibSlot::Effect), EffectBase + EffectCounter, EffectPX, EffectPY,
                                          "Data\\Effect");
        return;
    }
    // Below frame 64, which is 8 directions of 8 pictures, the counter drives the layer: Dir 3
    // with counter 5 gives EffectBase + 29. A frame of -1 also goes this way.
    const int32_t index =
        CurrentFrame >= kFrameEffectFrom ? EffectBase + CurrentFrame : Dir * 8 + EffectBase + EffectCounter;
    EffectSurface = FetchActorPicture(EffectLibrary(EffectCode, EffectLibId), index, EffectPX, EffectPY,
                                      "human effect library " + std::to_string(EffectCode));
}

void THumActor::LoadSurface() {
    // Only the ordinary layers set this picture again, so without the reset an old weapon light
    // would stay through the combo frames.
    WeaponFxSurface = nullptr;
    if (ComboFrames()) {
        LoadComboSurfaces();
    } else {
        LoadLayerSurfaces();
    }
}

void THumActor::LoadComboSurfaces() {
    const int32_t frame = PictureFrame();
    // The combo pictures have no side-weapon layer, so the one from the ordinary frames is
    // dropped.
    ComboSurface = nullptr;
    BodySurface = Logged(SelectComboDressImage(DressCode, Sex, frame, BodyPX, BodyPY), "combo dress",
                         DressCode);
    HairSurface = Logged(SelectComboHairImage(DressCode, Sex, frame, HairPX, HairPY), "combo hair",
                         HairCode);
    WeaponSurface = Logged(SelectComboWeaponImage(WeaponCode, Sex, frame, WeaponPX, WeaponPY),
                           "combo weapon", WeaponCode);
    // The special effect has no combo picture and keeps the surface it had. For the others
    // EffectBase is not added here; the selector gets the code and the sex instead.
    if (EffectCode != 0 && EffectCode != kSpecialEffect) {
        const int32_t effectFrame = frame < kFrameEffectFrom ? Dir * 8 + EffectCounter : frame;
        EffectSurface = Logged(SelectComboEffectImage(EffectCode, Sex, effectFrame, EffectPX, EffectPY),
                               "combo effect", EffectCode);
    }
}

void THumActor::LoadLayerSurfaces() {
    const int32_t frame = PictureFrame();
    // Besides the body picture the selector fills the body and horse offsets and the horse
    // surface, so a second call replaces all of them together.
    auto dress = [&](int32_t code) {
        return SelectDressImage(code, Sex, Job, WeaponCode, frame, BodyPX, BodyPY, HorsePX, HorsePY,
                                          HorseSurface, MountCode);
    };
    BodySurface = dress(DressCode);
    // A dress without a picture falls back to dress 0. Only when that fails too is it logged,
    // under the code that was asked for.
    if (!BodySurface && DressCode != 0) BodySurface = dress(0);
    Logged(BodySurface, "dress", DressCode);

    HairSurface = nullptr;
    // TakeHairBase gives -1 for no hair; adding the frame to that would pick a wrong picture.
    if (HairBase >= 0) {
        HairSurface = Logged(SelectHairImage(HairCode, HairBase + frame, HairPX, HairPY, MountCode, Job,
                                                       DressCode, WeaponCode, Sex),
                             "hair", HairCode);
    }

    auto weapon = [&](int32_t code) {
        return SelectWeaponImage(code, Sex, Job, frame, WeaponPX, WeaponPY, Weapon2PX, Weapon2PY,
                                           Weapon2Surface);
    };
    WeaponSurface = weapon(WeaponCode);
    // As with the dress, a weapon without a picture is replaced by weapon 0, and its offsets and
    // second picture are filled anew.
    if (!WeaponSurface && WeaponCode != 0) WeaponSurface = weapon(0);
    // Outside combo frames the side-weapon layer always shows.
    ComboSurface = SelectWeaponLayerImage(WeaponCode, Sex, frame, ComboPX, ComboPY);
    if (WeaponOverride && !Mounted()) {
        // Each sex has a block of kLookFrames pictures, so Sex 1 at frame 10 reads kLookFrames +
        // WeaponBase + 10.
        WeaponFxSurface = FetchActorPicture(engine::LibraryBySmallId(WeaponOverrideLibId),
                                            Sex * kLookFrames + WeaponBase + frame, WeaponFxPX, WeaponFxPY,
                                            "weapon override library " + std::to_string(WeaponOverrideLibId));
    }
    // A rider shows neither weapon nor effect. Clearing the surfaces after the loads above keeps
    // pictures from before mounting from lingering.
    if (Mounted()) {
        WeaponSurface = nullptr;
        Weapon2Surface = nullptr;
        EffectSurface = nullptr;
    } else {
        LoadEffectLayer();
    }
}

}  // namespace vq
