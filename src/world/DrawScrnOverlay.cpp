// The screen layer's frame: the current screen, then in play what lies over it: ground item names,
// health numbers and bars, names, said texts, the area state, centre messages and countdowns.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "actors/Actor.h"
#include "actors/NpcActor.h"
#include "core/HUtil32.h"
#include "core/IntroScn.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr uint8_t kRaceHuman = 0;
constexpr uint8_t kRaceNpc = 50;
constexpr uint8_t kRaceNoBars = 95;
// Races below this show the focused name without a level.
constexpr uint8_t kFirstMonsterRace = 11;
constexpr uint8_t kRaceRedBarA = 12, kRaceRedBarB = 24;
constexpr int32_t kNpcNamePalette = 250;
// Byte of the server's feature switches that adds the level to a focused monster's name.
constexpr size_t kMonsterLevelSwitch = 36;

// How far from the player (in cells) each overlay is drawn.
constexpr int32_t kNearX = 8, kNearNamesY = 6, kNearBarsY = 7;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Name texts: "宋体" of 9 points, outlined in this colour (0x00BBGGRR).
constexpr uint32_t kNameOutline = 0x080000;
constexpr uint8_t kNameFontSize = 9;
constexpr int32_t kTransparentBack = 1;
constexpr int32_t kNameLineStep = 12;
constexpr int kMaxNameLines = 11;
constexpr uint32_t kExploreColor = 0x5AC663;
constexpr uint32_t kStallColorA = 0xFA90F0, kStallColorB = 0xA9FA74;
constexpr int32_t kNameBelowSay = 30;
constexpr int32_t kItemNameLift = 20;
constexpr int32_t kHealthNumberLift = 26;
constexpr int32_t kBarLift = 10, kSecondBarLift = 7;
constexpr int kBarFrame = 0, kHpFill = 1, kRedHpFill = 0, kSecondFill = 9;  // pictures of their libraries
constexpr uint32_t kSayTimeMs = 4000;
constexpr int32_t kSayLineStep = 14, kSayLineLift = 16, kSayLift = 20;
constexpr uint32_t kSiegeAreaBit = 4;
constexpr int32_t kAreaPictureBase = 149;

bool Near(const TActor& a, const TActor& p, int32_t rangeY) {
    return std::abs(a.CellX - p.CellX) <= kNearX && std::abs(a.CellY - p.CellY) <= rangeY;
}

// An NPC playing its special animation shows no name.
bool InSpecialAnim(const TActor& c) {
    const auto* npc = dynamic_cast<const TNpcActor*>(&c);
    return npc && npc->SpecialAnim;
}

uint32_t ToBgr(uint32_t argb) { return ((argb & 0xFFu) << 16) | (argb & 0xFF00u) | ((argb >> 16) & 0xFFu); }

int32_t TextWidth(const std::string& text) { return ImageDraw->MeasureWidth(engine::WideFromGbk(text)); }

void DrawPlainText(const std::string& text, int32_t x, int32_t y, bool outline) {
    ImageDraw->DrawFontText(engine::WideFromGbk(text), x, y, false, 0, outline, kWhite, false, 0);
}

// A name line of the text-picture cache, centred on x (colour 0x00BBGGRR).
void DrawNameText(const std::string& text, int32_t x, int32_t y, uint32_t color) {
    static const std::string font = GbkText(u8"宋体");
    ImageDraw->DrawCachedText(x - TextWidth(text) / 2, y, color, kNameOutline, kNameOutline, text, 0, true,
                              kTransparentBack, kNameFontSize, font);
}

engine::TEngEIImages* PictureOf(LibSlot slot, int index) {
    engine::TEngZvImages* library = ImageLibrary(slot);
    return library ? library->ImageAt(index) : nullptr;
}

// A bar picture cut to value / maximum of its width, drawn from x.
void DrawBarFill(engine::TEngEIImages* fill, int32_t x, int32_t y, int32_t value, int32_t maximum) {
    if (!fill || maximum <= 0) return;
    ImageDraw->DrawImageRect(fill, x, y, {0, 0, BarFill(value, maximum, fill->Width), fill->Height}, 2, 255);
}

}  // namespace

void TDrawScreen::DrawCurrentScene() {
    if (current_) current_->DrawScene();
    if (!InPlay() || !ImageDraw) return;
    TPlayScene& play = *scenes_.play;
    const TActor& p = *Actors.PlayerActor;
    DrawGroundItemNames(play, p);
    // The creatures' overlays go where the frame drew the creatures: those it did not draw show none.
    // What only drawing steps (attached animation frames, the rising number's steps) holds meanwhile,
    // as the bodies' frames do; the ends checked against the clock (said text, bar flash, the number's
    // end) come out the same when checked at the next drawing.
    for (TActor* c : play.DrawnActors()) DrawCreatureBars(*c, p);
    DrawCreatureNames(play, p);
    DrawSaidTexts(play);
    DrawAreaState();
    DrawCenterMessages();
    DrawCountdowns();
}

void TDrawScreen::DrawNameLines(int32_t x, int32_t y, uint32_t color, const std::string& text) {
    static const std::string explore = GbkText(u8"(可探索)");
    std::string rest = text;
    for (int k = 0; k < kMaxNameLines && !rest.empty(); ++k) {
        std::string line;
        SplitNextField(rest, "\\", line, rest);
        DrawNameText(line, x, y + kNameLineStep * k, line.find(explore) != std::string::npos ? kExploreColor : color);
    }
}

void TDrawScreen::DrawGroundItemNames(const TPlayScene& play, const TActor& p) {
    if (!p.Option.ShowItemName && !Input.CtrlHeld) return;
    for (const auto& item : ItemTables.GroundItems) {
        if (!item || std::abs(item->x - p.CellX) > kNearX || std::abs(item->y - p.CellY) > kNearNamesY) continue;
        int32_t x = 0, y = 0;
        play.CellToScreen(item->x, item->y, x, y);
        DrawNameText(item->name, x, y - kItemNameLift, ToBgr(Palette(item->nameColor)));
    }
}

void TDrawScreen::DrawCreatureBars(TActor& c, const TActor& p) {
    const bool alive = c.Abil.MaxHP > 1 && !c.Dead;
    if (alive && !c.StallMode && (&c == Actors.CompanionActor || c.Race != kRaceNpc) && Near(c, p, kNearBarsY)) {
        const std::string text = std::to_string(c.Abil.HP) + "/" + std::to_string(c.Abil.MaxHP);
        DrawPlainText(text, c.SayX - TextWidth(text) / 2, c.SayY - kHealthNumberLift, false);
    }
    c.DrawAttachedAnims(c.SayX, c.SayY);
    const bool barred = &c == &p || alive;
    if (barred && (c.Race == kRaceNpc || c.Race == kRaceNoBars)) return;
    if (barred) DrawHealthBars(c);
    if (!c.Dead && Near(c, p, kNearBarsY)) c.DrawHpChange();
}

void TDrawScreen::DrawHealthBars(TActor& c) {
    const uint32_t now = sys::TickMs();
    if (c.FlashOn && now - c.FlashTick > c.FlashTime) c.FlashOn = false;
    engine::TEngEIImages* frame = PictureOf(LibSlot::Prguse3, kBarFrame);
    const int32_t x = c.SayX - (frame ? frame->Width / 2 : 0);
    ImageDraw->DrawImage(frame, x, c.SayY - kBarLift, 2, 255);
    const bool redFill = c.Race == kRaceRedBarA || c.Race == kRaceRedBarB;
    DrawBarFill(redFill ? PictureOf(LibSlot::Fenmolai, kRedHpFill) : PictureOf(LibSlot::Prguse3, kHpFill), x,
                c.SayY - kBarLift, c.Abil.HP, c.Abil.MaxHP);
    if (c.Bar2Max != 0) {
        ImageDraw->DrawImage(frame, x, c.SayY - kSecondBarLift, 2, 255);
        DrawBarFill(PictureOf(LibSlot::Fenmolai, kSecondFill), x, c.SayY - kSecondBarLift, c.Bar2Value, c.Bar2Max);
    }
}

void TDrawScreen::DrawCreatureNames(const TPlayScene& play, const TActor& p) {
    const auto& o = p.Option;
    const bool namesKey = Input.TildeHeld;
    for (const TActor* creature : play.DrawnActors()) {
        const TActor& c = *creature;
        if (c.Dead || c.SayX == 0 || c.SayY == 0 || &c == Actors.FocusedActor || !Near(c, p, kNearNamesY)) continue;
        const int32_t y = c.SayY + kNameBelowSay;
        if (c.Race == kRaceNpc) {
            if (InSpecialAnim(c)) continue;
            if (o.ShowNpcName || namesKey) DrawNameLines(c.SayX, y, ToBgr(Palette(kNpcNamePalette)), c.UserName);
        } else if (&c == &p) {
            continue;  // drawn below while the mouse is over it
        } else if (c.Race != kRaceHuman) {
            if (o.ShowMonName || namesKey) DrawNameLines(c.SayX, y, c.NameColor, c.UserName);
        } else if (c.StallMode && !c.StallName.empty()) {
            DrawNameLines(c.SayX, y, c.CellX % 4 == 1 ? kStallColorA : kStallColorB, c.StallName);
        } else if (o.ShowTotName) {
            DrawNameLines(c.SayX, y, c.NameColor, c.NameSuffix + "\\" + c.UserName);
        } else if (o.ShowSimName || namesKey) {
            DrawNameLines(c.SayX, y, c.NameColor, c.UserName);
        }
    }
    DrawFocusedName(play);
    if (Input.MouseOnSelf) {
        DrawNameLines(p.SayX, p.SayY + kNameBelowSay, p.NameColor, p.NameSuffix + "\\" + p.UserName);
    }
}

void TDrawScreen::DrawFocusedName(const TPlayScene& play) {
    TActor* focused = Actors.FocusedActor;
    if (!focused || std::ranges::find(play.DrawnActors(), focused) == play.DrawnActors().end()) return;
    const int32_t y = focused->SayY + kNameBelowSay;
    if (focused->Race == kRaceNpc) {
        if (InSpecialAnim(*focused)) return;
        focused->NameColor = ToBgr(Palette(kNpcNamePalette));
        DrawNameLines(focused->SayX, y, focused->NameColor, focused->UserName);
        return;
    }
    std::string text = focused->NameSuffix + "\\" + focused->UserName;
    if (focused->Race >= kFirstMonsterRace && World.ServerSettings[kMonsterLevelSwitch] != 0) {
        text += "[" + std::to_string(focused->Abil.Level) + "]";
    }
    DrawNameLines(focused->SayX, y, focused->NameColor, text);
}

void TDrawScreen::DrawSaidTexts(const TPlayScene& play) {
    const uint32_t now = sys::TickMs();
    for (TActor* creature : play.DrawnActors()) {
        TActor& c = *creature;
        if (c.SayLines[0].empty()) continue;
        if (now - c.SayTime >= kSayTimeMs) {
            c.SayLines[0].clear();
            continue;
        }
        const int32_t count = std::clamp(c.SayLineCount, 0, static_cast<int32_t>(c.SayLines.size()));
        for (int32_t i = 0; i < count; ++i) {
            const int32_t y = c.SayY + kSayLineStep * i - kSayLineLift * count - kSayLift;
            DrawPlainText(c.SayLines[size_t(i)], c.SayX - c.SayLineWidths[size_t(i)] / 2, y, true);
        }
    }
}

void TDrawScreen::DrawAreaState() {
    const uint32_t area = World.AreaState;
    if (area & kSiegeAreaBit) DrawPlainText(GbkText(u8"攻城区域"), 0, 0, true);
    if (area == 0 || area > static_cast<uint32_t>(INT32_MAX - kAreaPictureBase)) return;
    engine::TEngEIImages* picture = PictureOf(LibSlot::Prguse, static_cast<int>(area) + kAreaPictureBase);
    if (picture) ImageDraw->DrawImage(picture, Screen.ScreenWidth - picture->Width, 0, 2, 255);
}

}  // namespace vq
