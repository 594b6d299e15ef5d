// Drawing a human: its layers in the order of its direction and frame (effect layer, weapon behind or
// in front of the body, horse, body, hair), the stall picture and emblems, the state overlays, the
// casting animation, the attack and combo effects, the 1102 overlay, the call mark and the badge.
// The second drawing of the focused, targeted or own creature over the map objects shows the layers
// translucent.
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>

#include "actors/ActorKinds.h"
#include "actors/ActorPictures.h"
#include "actors/HumActor.h"
#include "actors/MagicEff.h"
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "core/ProtocolIds.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The layers drawn in this mode are passed without an alpha, so they look the same in the first
// and the second pass.
constexpr int32_t kLightMode = 100;
constexpr int32_t kPlainMode = 2;
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kSecondPassAlpha = 120;
// In the second pass the horse, body and hair are drawn at 180 and the plain weapon layers at 120,
// so the weapon comes out fainter than the human holding it.
constexpr uint8_t kSecondPassBodyAlpha = 180;
constexpr uint32_t kReloadMs = 60000;
constexpr uint32_t kBadgeMs = 6000;
constexpr uint32_t kBadgeFrameMs = 200;
constexpr uint32_t kEmblemFrameMs = 120;
// The counter is taken modulo each emblem's own count, so the wrap to 0 can make an animation jump
// once: with 7 pictures, 100000 % 7 is 5 and the next picture is 0.
constexpr int32_t kMaxEmblemFrame = 100000;
// For this weapon code the side layer is the solid picture and the ordinary weapon picture becomes
// the light over it; see DrawWeapon.
constexpr int32_t kSideWeapon = 119;
constexpr int32_t kMaxSpellFrame = 256;
constexpr int32_t kStallPicture = 131;
constexpr int32_t kCallMarkPicture = 1711;
constexpr int32_t kOverlayPicture = 3750;
constexpr int32_t kFlamePicture = 3740;       // state bit 28, monster library 24
// Counted from 0, so 23 selects the library that the fetch names Data\Mon24.
constexpr int32_t kFlameLibrary = 23;
constexpr int32_t kShieldPicture = 3890;      // state bit 20
constexpr int32_t kShieldStruckPicture = 3900;

// A null picture or a missing ImageDraw draws nothing, which lets callers pass the result of a
// fetch straight in without testing it.
void Draw(engine::TEngEIImages* picture, int32_t x, int32_t y, int32_t mode, uint8_t alpha = kOpaque) {
    if (picture && ImageDraw) ImageDraw->DrawImage(picture, x, y, mode, alpha);
}
// Picture `index` of the library drawn at (x, y) moved by the picture's own offsets.
void DrawWithOffsets(engine::TEngZvImages* library, int32_t index, std::string_view name, int32_t x, int32_t y,
                     int32_t mode) {
    // The fetch fills both offsets, so the position can only be worked out after it.
    int32_t ox = 0, oy = 0;
    engine::TEngEIImages* picture = FetchActorPicture(library, index, ox, oy, name);
    Draw(picture, x + ox, y + oy, mode);
}
void DrawFx(engine::TEngEIImages* picture, int32_t x, int32_t y, uint8_t kind) {
    if (picture && ImageDraw) ImageDraw->DrawImageFx(picture, x, y, kind);
}

// For directions 3 to 5 the effect layer is drawn before the body and is covered by it; for the
// others it is drawn after the body and the weapon.
bool FacesDown(uint8_t dir) { return dir >= 3 && dir <= 5; }

// Body draw modes that keep their effect in the second pass.
bool KeepsModeInSecondPass(uint8_t mode) { return mode == 8 || mode == 7 || mode == 3; }

// Per-direction picture steps of the casting animation's own spells.
int32_t CastingDirStep(int32_t effect) {
    // The step is multiplied by Dir in DrawHumanCasting. A step of 0 means the spell has one set
    // of pictures shared by all eight directions.
    if (effect == 114 || effect == 116) return 10;
    if (effect == 125) return 20;
    return 0;
}
constexpr int32_t kAheadSpell = 125;

}  // namespace

// Layers are painted from back to front, so the order of the calls is the order of overlap. The
// stage number records how far the drawing got and is only used in the log line of the catch
// block. Surfaces are reloaded before anything that uses them is drawn, and the weapon order is
// refreshed before the first weapon test.
void THumActor::DrawChr(int32_t x, int32_t y, bool redraw, bool /*rowPass*/) {
    int stage = 1;
    try {
        DrawTimedEffect(x, y);
        // The picture indexes below are built as a stride times Dir, so a direction above 7 would
        // reach into unrelated pictures. The timed effect above is still drawn in that case.
        if (Dir > 7) return;
        stage = 2;
        const uint32_t now = sys::TickMs();
        // The option is read from the player's own actor but decides for whichever human is being
        // drawn.
        if (Actors.PlayerActor && Actors.PlayerActor->Option.ShowBlood) DrawHpChange();
        if (BadgeShown) {
            // The badge ends after 6 seconds. Until then its frame steps at most once per 200 ms,
            // so a round of its 8 pictures takes at least 1.6 seconds.
            if (now - BadgeStart > kBadgeMs) {
                BadgeShown = false;
            } else if (now - BadgeTick > kBadgeFrameMs) {
                BadgeTick = now;
                ++BadgeFrame;
            }
        }
        // A human whose frame has not changed for a minute gets its surfaces fetched again. Moving
        // LastFrameChange forward keeps this from happening on each following draw.
        if (now - LastFrameChange > kReloadMs) {
            LastFrameChange = now;
            LoadSurface();
        }
        // A one-shot flag: it is cleared before the load, so a changed weapon appears on the next
        // draw without waiting for a frame change.
        if (WeaponChanged) {
            WeaponChanged = false;
            LoadSurface();
        }
        const uint8_t mode = BodyDrawMode();
        stage = 3;
        // While the frame is -1 or lies past the ordinary look frames, WeaponOrder keeps its last
        // value, because the order table has no entry for such frames.
        if (IsHumanRace(Race) && CurrentFrame >= 0 && CurrentFrame < kLookFrames) {
            WeaponOrder = HumanWeaponOrder(Sex, CurrentFrame);
        }
        if (FacesDown(Dir)) DrawEffectLayer(x, y, redraw, false);
        stage = 4;
        // The stall picture ignores ShiftX and ShiftY, unlike the human's own layers, and is
        // painted before them so that the human stands in front of it.
        if (StallMode) {
            Draw(FetchActorPicture(ImageLibrary(LibSlot::VGamePlan), kStallPicture, "Vq\\V-GamePlan"), x - 15, y,
                 kPlainMode);
        }
        DrawEmblems(x, y);
        // Order 0 puts the weapon behind the body and order 1 in front of it. The two tests
        // exclude each other, so the weapon is drawn at most once per pass.
        if (WeaponOrder == 0) DrawWeapon(x, y, redraw);
        stage = 5;
        DrawHorseBodyHair(x, y, redraw, mode);
        stage = 6;
        if (WeaponOrder == 1) DrawWeapon(x, y, redraw);
        stage = 7;
        if (!FacesDown(Dir)) DrawEffectLayer(x, y, redraw, true);
        stage = 8;
        DrawStateOverlays(x, y);
        stage = 10;
        DrawLoopFx(x, y);
        stage = 11;
        // The stage goes in by reference: the casting code sets it to 15, 16 and 17, which tells
        // its inner steps apart in the log.
        DrawHumanCasting(x, y, stage);
        stage = 12;
        DrawAttackEffects(x, y);
        stage = 13;
        // Ten pictures per direction: with Dir 3 and OverlayFrame 4 the index is 3750 + 30 + 4 =
        // 3784.
        if (OverlayEffectOn) {
            DrawWithOffsets(ImageLibrary(LibSlot::Magic), kOverlayPicture + 10 * Dir + OverlayFrame, "Data\\Magic",
                            x + ShiftX, y + ShiftY, kLightMode);
        }
        stage = 14;
        DrawCallMarkAndBadge(x, y);
    } catch (const std::exception&) {
        // The layers after the failing step are missing from this pass only. A line ending in 15,
        // for example, points at the lookup of the spell's library.
        WriteDebugLog("THumActor.DrawChr" + std::to_string(stage));
    }
}

// Called once per pass, either before or after the body, depending on the direction. A mounted
// human has no effect layer.
void THumActor::DrawEffectLayer(int32_t x, int32_t y, bool redraw, bool afterBody) {
    if (EffectCode == 0 || Mounted() || !EffectSurface) return;
    // The own human shows the layer in both passes. Another human shows it in the second pass only
    // while some creature is focused or targeted.
    const bool shownThisPass = IsPlayer() || !redraw || Actors.FocusedActor || Actors.TargetActor;
    // The Effect library's looping picture shows in every pass after the body, and not on the dead.
    const bool shown = afterBody && EffectCode == kSpecialEffect ? !Dead : shownThisPass;
    if (shown) Draw(EffectSurface, x + EffectPX + ShiftX, y + EffectPY + ShiftY, kLightMode);
}

// All slots share one frame counter, and each reduces it by its own picture count, so emblems with
// different counts can run side by side.
void THumActor::DrawEmblems(int32_t x, int32_t y) {
    if (!HasEmblems) return;
    const uint32_t now = sys::TickMs();
    engine::TEngZvImages* icons = ImageLibrary(LibSlot::Icon);
    for (size_t i = 0; i < kEmblemCount; ++i) {
        // A start picture of 0 marks an empty slot.
        if (EmblemStart[i] == 0) continue;
        // A count of 0 from the server shows the first picture.
        const int32_t count = std::max<int32_t>(EmblemCount[i], 1);
        // With frame 9, count 4 and start 200 this shows 9 % 4 + 200 = 201.
        engine::TEngEIImages* picture = FetchActorPicture(icons, EmblemFrame % count + EmblemStart[i], "Vq\\Icon");
        if (!picture) continue;
        const int32_t ex = x + EmblemX[i] + ShiftX;
        const int32_t ey = y + EmblemY[i] + ShiftY - (Mounted() ? 25 : 0);
        // With a stall open, an emblem that touches the band from SayY - 50 to SayY - 38 is left
        // out. With SayY 100 the band is 50 to 62: a picture at 40 with height 20 ends at 60 and
        // is skipped, one with height 8 ends at 48 and is drawn.
        if (StallMode && !(ey + picture->Height < SayY - 50 || ey > SayY - 38)) continue;
        Draw(picture, ex, ey, kPlainMode);
    }
    if (now - EmblemTick > kEmblemFrameMs) {
        EmblemTick = now;
        if (++EmblemFrame > kMaxEmblemFrame) EmblemFrame = 0;
    }
}

// The two lambdas differ in more than the mode: plain layers turn translucent in the second pass,
// light layers do not.
void THumActor::DrawWeapon(int32_t x, int32_t y, bool redraw) {
    if (Mounted() || WeaponCode == 0 || (!WeaponSurface && !ComboSurface)) return;
    const uint8_t alpha = redraw ? kSecondPassAlpha : kOpaque;
    auto plain = [&](engine::TEngEIImages* picture, int32_t px, int32_t py) {
        Draw(picture, x + px + ShiftX, y + py + ShiftY, kPlainMode, alpha);
    };
    auto light = [&](engine::TEngEIImages* picture, int32_t px, int32_t py) {
        Draw(picture, x + px + ShiftX, y + py + ShiftY, kLightMode);
    };
    // An overriding weapon replaces the whole set: neither the side layer nor the second weapon
    // picture is drawn with it.
    if (WeaponOverride) {
        plain(WeaponSurface, WeaponPX, WeaponPY);
        light(WeaponFxSurface, WeaponFxPX, WeaponFxPY);
        return;
    }
    // ComboSurface is drawn for this code only; with other codes it may be loaded but stays unseen
    // here.
    if (WeaponCode == kSideWeapon) {
        plain(ComboSurface, ComboPX, ComboPY);
        light(WeaponSurface, WeaponPX, WeaponPY);
    } else {
        plain(WeaponSurface, WeaponPX, WeaponPY);
    }
    plain(Weapon2Surface, Weapon2PX, Weapon2PY);
}

// Each layer takes the first way that fits: the tint colour, then the body's draw mode, then a
// plain draw at alpha 180.
void THumActor::DrawHorseBodyHair(int32_t x, int32_t y, bool redraw, uint8_t mode) {
    auto layer = [&](engine::TEngEIImages* picture, int32_t px, int32_t py, bool fx, bool tinted) {
        if (!picture || !ImageDraw) return;
        const int32_t lx = x + px + ShiftX, ly = y + py + ShiftY;
        // The tint is tested before the pass, so a tinted body and its hair look the same in both
        // passes. The horse is passed as not tinted.
        if (tinted && BodyTint != 0 && frmMain) {
            ImageDraw->DrawImageColored(picture, lx, ly, frmMain->PaletteColor(BodyTint));
        } else if (fx) {
            ImageDraw->DrawImageFx(picture, lx, ly, mode);
        } else {
            ImageDraw->DrawImage(picture, lx, ly, kPlainMode, kSecondPassBodyAlpha);
        }
    };
    layer(HorseSurface, HorsePX, HorsePY, !redraw, false);
    // In the second pass the body keeps its draw mode when mounted or in modes 3, 7 and 8, while
    // the horse, and hair without a tint, turn translucent.
    layer(BodySurface, BodyPX, BodyPY, !redraw || Mounted() || KeepsModeInSecondPass(mode), true);
    layer(HairSurface, HairPX, HairPY, !redraw, true);
}

void THumActor::DrawStateOverlays(int32_t x, int32_t y) {
    const auto state = static_cast<uint32_t>(State);
    // Runs through pictures 3740 to 3749 and is also shown on the dead, unlike the shield below.
    if ((state & (1u << 28)) != 0) {
        DrawWithOffsets(MonsterLibraries[kFlameLibrary], kFlamePicture + AnimCounter % 10, "Data\\Mon24", x + ShiftX,
                        y + ShiftY, kLightMode);
    }
    if (!Dead && (state & (1u << 20)) != 0) {
        // A blow swaps the shield's loop 3890 to 3892 for the flash 3900 to 3902 as long as
        // StruckFlash is 0 to 2. CalcActorFrame sets it to 0 when the struck action starts.
        const bool flash = Action == msgid::kStruck && StruckFlash >= 0 && StruckFlash < 3;
        const int32_t index = flash ? kShieldStruckPicture + StruckFlash : kShieldPicture + AnimCounter % 3;
        DrawWithOffsets(ImageLibrary(LibSlot::Magic), index, "Data\\Magic", x + ShiftX, y + ShiftY, kLightMode);
    }
}

void THumActor::DrawHumanCasting(int32_t x, int32_t y, int& stage) {
    if (!Casting || CurSpell.EffectNum <= 0) return;
    // SpellFrameCount comes from the spell's row in CalcSpellFrames; kMaxSpellFrame caps the frame
    // whatever that count says.
    if (SpellFrame < 0 || SpellFrame >= SpellFrameCount || SpellFrame >= kMaxSpellFrame) return;
    stage = 15;
    engine::TEngZvImages* library = nullptr;
    int32_t first = 0;
    // Effect numbers count from 1 and the picture bases from 0, hence the minus 1 and the earlier
    // test for numbers above 0.
    EffectImageBase(CurSpell.EffectNum - 1, kSpellImages, library, first);
    stage = 16;
    // Spell 125 facing direction 2 at spell frame 6 shows first + 6 + 20 * 2, which is first + 46.
    const int32_t index = first + SpellFrame + CastingDirStep(CurSpell.EffectNum) * Dir;
    stage = 17;
    int32_t ox = 0, oy = 0;
    engine::TEngEIImages* picture =
        FetchActorPicture(library, index, ox, oy, "spell effect " + std::to_string(CurSpell.EffectNum));
    int32_t ax = 0, ay = 0;
    // This spell's picture is placed ahead of the caster: one cell in the facing direction, and
    // two cells during spell frames 5 to 7.
    if (CurSpell.EffectNum == kAheadSpell) {
        const CellStep step = DirectionStep(Dir);
        const int32_t cells = SpellFrame >= 5 && SpellFrame <= 7 ? 2 : 1;
        ax = step.dx * cells * TPlayScene::kCellWidth;
        ay = step.dy * cells * TPlayScene::kCellHeight;
    }
    DrawFx(picture, x + ox + ShiftX + ax, y + oy + ShiftY + ay, kPlainMode);
}

// The two effects are independent, so an attack can show both at once. EffectRunning gates them,
// since the kinds may still hold values from an earlier attack.
void THumActor::DrawAttackEffects(int32_t x, int32_t y) {
    if (!EffectRunning) return;
    if (EffectType > 0) {
        engine::TEngZvImages* library = nullptr;
        int32_t first = 0;
        EffectImageBase(EffectType - 1, kHitImages, library, first);
        const int32_t perDir = InList(EffectType, {8, 13, 17}) ? 20 : 10;
        // The effect keeps step with the body by using the frame's distance from StartFrame. Kind
        // 13 facing direction 2 with StartFrame 200 and CurrentFrame 205 shows first + 5 + 40.
        DrawWithOffsets(library, first + CurrentFrame - StartFrame + Dir * perDir,
                        "attack effect " + std::to_string(EffectType), x + ShiftX, y + ShiftY, kLightMode);
    }
    if (ComboFxKind > 0 && Job == 3) {
        engine::TEngZvImages* library = nullptr;
        int32_t first = 0;
        EffectImageBase(ComboFxKind - 1, kComboImages, library, first);
        int32_t index = first + CurrentFrame + 10 * Dir - StartFrame;
        // For kind 1 the frames from kLookFrames on use pictures 310 places before the one the
        // plain formula gives.
        if (ComboFxKind == 1 && CurrentFrame >= kLookFrames) index -= 310;
        DrawWithOffsets(library, index, "combo effect " + std::to_string(ComboFxKind), x + ShiftX, y + ShiftY,
                        kLightMode);
    }
}

void THumActor::DrawCallMarkAndBadge(int32_t x, int32_t y) {
    if (this == Actors.CompanionActor && Guards.HeroCallMark) {
        Draw(FetchActorPicture(ImageLibrary(LibSlot::Prguse), kCallMarkPicture, "Data\\Prguse"), x + ShiftX + 16,
             y + ShiftY - 25, kPlainMode);
    }
    // A badge has ten picture places, of which the first 8 are played: image 3 at frame 9 shows 3
    // * 10 + 1 = 31.
    if (BadgeShown && BadgeImage >= 0) {
        engine::TEngEIImages* picture =
            FetchActorPicture(ImageLibrary(LibSlot::VFace), BadgeImage * 10 + BadgeFrame % 8, "Vq\\V-Face");
        // The badge is centred on SayX and its height follows the hair's offset of the current
        // frame, so it moves with the head; riding lifts it by 10 more.
        if (picture) Draw(picture, SayX - picture->Width / 2, y + HairPY + ShiftY - (Mounted() ? 60 : 50), kPlainMode);
    }
}

}  // namespace vq
