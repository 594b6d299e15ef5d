// The minimap window: the current map's overview picture in the top-right corner, as a small view
// following the player (with the player, the creatures around it and the map's marks) or as the
// whole map scaled into a large view (with the player's blinking marker, the auto-walk road and the
// cell under the mouse); its buttons, the size button and the bar's minimap button.
#include "dialogs/hud/MiniMapWindow.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainMiniMap.h"
#include "core/ClMainInput.h"
#include "dialogs/ControlTables.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "dialogs/TickGuard.h"
#include "engine/DrawEIImages.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The sides of the two square views in screen pixels; PlaceMiniMap gives the window one of them.
constexpr int32_t kSmallSide = 120;
constexpr int32_t kLargeSide = 240;
// Must stay half of kSmallSide, or the player no longer sits in the middle of the small view.
constexpr int32_t kHalfSmallSide = 60;
// The views as kept in WorldInfo.MiniMapMode; the paint takes a value other than 1 as the large
// view.
constexpr int32_t kSmallMode = 1;
constexpr int32_t kLargeMode = 2;
// The overview picture's pixels per map cell across, as a fraction.
constexpr int32_t kPictureCellWidth = 48;
// 48 / 32 gives the 1.5 picture pixels of a cell across; down the picture a cell is one pixel, so
// the height needs no such fraction.
constexpr int32_t kMapCellWidth = 32;
constexpr uint32_t kBlinkMs = 500;
// The large view's marker is lit for the first 250 ms of every 500.
constexpr uint32_t kMarkerPeriodMs = 500;
constexpr uint32_t kMarkerLitMs = 250;
// 100 of 255 leaves the picture about 39 percent opaque.
constexpr uint8_t kTranslucentAlpha = 100;
constexpr uint8_t kOpaqueAlpha = 255;
constexpr int32_t kPlayerDotSide = 4;
constexpr int32_t kCreatureDotSide = 3;
constexpr int32_t kCreatureReach = 10;  // cells around the player
constexpr int32_t kSmallReadoutTop = 108;
constexpr int32_t kLargeReadoutTop = 222;
using argb::kWhite;
constexpr uint32_t kMarkerColor = 0xFFFF0000;
constexpr uint32_t kRoadColor = 0xFFFFFF00;
// Picture 157 of its library lights the quest button while a quest notice is new.
constexpr int kQuestNoticeFace = 157;
constexpr uint32_t kQuestBlinkPeriodMs = 1000;
constexpr uint32_t kQuestBlinkLitMs = 500;
// The area sign: picture (area-state word + 149) of Data\Prguse.
constexpr int32_t kAreaPictureBase = 149;
// Minimap numbers whose overview is a library picture: Vq\Data\Mmap from 190 on.
constexpr int32_t kVqMmapFirst = 190;
constexpr int32_t kVqMmapLast = 300;

// Minimap numbers drawn with an interface picture: number first .. last gives picture + (n - first).
struct UiOverview {
    int32_t first, last, picture;
};
// Number 10303 falls in the second range and gives picture 25 + (10303 - 10302) = 26; the last
// range spans pictures 37 to 53. Keep the ranges apart, because MiniMapPicture lets a later match
// replace an earlier one.
constexpr UiOverview kUiOverviews[] = {
    {10301, 10301, 20}, {10302, 10304, 25}, {10306, 10306, 28}, {10307, 10323, 37},
};

// Creature dots by race (palette index); the others take kOtherDot, race 1 its name colour.
struct RaceDot {
    uint8_t race;
    int palette;
};
constexpr RaceDot kRaceDots[] = {{0, 251}, {150, 251}, {12, 215}, {50, 215}};
constexpr int kOtherDot = 249;
constexpr uint8_t kNameColouredRace = 1;

// Both sides have to be positive because the large view divides by them.
bool HasSize(const engine::TEngEIImages* picture) { return picture && picture->Width > 0 && picture->Height > 0; }

// Answers nullptr for a library that is not there or a negative index, so callers can pass a
// computed index and test only the result.
engine::TEngEIImages* LibraryPicture(LibSlot slot, int32_t index) {
    engine::TEngZvImages* library = ImageLibrary(slot);
    return library && index >= 0 ? library->ImageAt(index) : nullptr;
}

// Race 1 is decided before the table is searched; a race in neither place gets kOtherDot. The
// result is a palette index, which the dot painter turns into a colour.
int DotPalette(const TActor& actor) {
    if (actor.Race == kNameColouredRace) return actor.NameColorIndex;
    for (const RaceDot& dot : kRaceDots)
        if (dot.race == actor.Race) return dot.palette;
    return kOtherDot;
}

uint8_t PictureAlpha() { return WorldInfo.MiniMapTranslucent ? kTranslucentAlpha : kOpaqueAlpha; }

// Without a font the size is zero, so text is still placed, only without its centring or right
// alignment. ImageDraw must exist here: DWMiniMapDirectPaint returns before any text when it does
// not.
engine::TFontTextSize TextSize(const std::u16string& text) {
    engine::TGfxFont* font = ImageDraw->Font(0);
    return font ? font->MeasureText(text) : engine::TFontTextSize{};
}

// A text line in a colour, optionally with a black outline.
void DrawText(const std::u16string& text, int32_t x, int32_t y, uint32_t color, bool outline) {
    ImageDraw->DrawFontText(text, x, y, false, 0, outline, color, false, 0);
}

std::u16string CellText(int32_t x, int32_t y) {
    return engine::WideFromGbk(std::to_string(x) + ":" + std::to_string(y));
}

// A mark's colour 0x00BBGGRR made opaque as 0xFFRRGGBB.
uint32_t MarkColor(int32_t color) {
    // The unsigned copy keeps the shifts free of sign bits. 0x00112233 becomes 0xFF332211: the low
    // byte moves up to red, green stays, the third byte moves down to blue, and the old top byte
    // is dropped.
    const uint32_t c = static_cast<uint32_t>(color);
    return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// A map cell's picture point on the large view at the drawing area's right edge.
Cell LargeViewPointOfCell(int32_t cx, int32_t cy, int32_t pw, int32_t ph) {
    // Two steps: cell to picture point, then picture point to view point. On a picture 480 wide,
    // cell 100 lies at picture x 150 and so at view x 75, which is added to the view's left edge.
    const Cell p = MapCellToMiniMap(cx, cy);
    const Cell on = LargeMapPoint(p.x, p.y, pw, ph);
    return {Screen.ScreenWidth - kLargeSide + on.x, on.y};
}

}  // namespace

// Right and Bottom are taken before the left and top are pulled back, so near the far edge they
// already stand on the picture's edge. With pw 400 and px 380 the left starts at 320, the right
// stops at 400, and the left moves to 280, a full 120 again. With pw 100 the right is 100 and the
// left -20; callers must cope with that negative start.
TMiniMapRect MiniMapSourceRect(int32_t px, int32_t py, int32_t pw, int32_t ph) {
    TMiniMapRect r;
    r.Left = std::max(0, px - kHalfSmallSide);
    r.Top = std::max(0, py - kHalfSmallSide);
    r.Right = std::min(pw, r.Left + kSmallSide);
    r.Bottom = std::min(ph, r.Top + kSmallSide);
    if (pw < r.Left + kSmallSide) r.Left = pw - kSmallSide;
    if (ph < r.Top + kSmallSide) r.Top = ph - kSmallSide;
    return r;
}

// The axes scale separately, so a picture that is not square is stretched to fill the view. pw and
// ph must not be zero.
Cell LargeMapPoint(int32_t px, int32_t py, int32_t pw, int32_t ph) {
    return {ScaleRounded(pw, kLargeSide, px), ScaleRounded(ph, kLargeSide, py)};
}

Cell LargeMapCellAt(int32_t x, int32_t y, int32_t pw, int32_t ph) {
    // A view pixel spans pw / 240 picture pixels, a cell 1.5 of them across.
    const int32_t perCellSpan = kLargeSide * kPictureCellWidth / kMapCellWidth;
    // The span is 240 * 1.5 = 360, which joins both conversions in one rounding. At x 120 on a
    // picture 480 wide the cell is 480 * 120 / 360 = 160. The height needs only the view's scale.
    return {ScaleRounded(perCellSpan, x, pw), ScaleRounded(kLargeSide, y, ph)};
}

// The special ranges are tried first, and Data\mmap is used whenever they give no picture with a
// size, so a number inside a range can still end there under its full number. Number 195 asks
// Vq\Data\Mmap for picture 5. A non-null answer has a positive width and height, which the paint
// relies on for its divisions.
engine::TEngEIImages* TMiniMapWindow::MiniMapPicture(int32_t number) const {
    engine::TEngEIImages* picture = nullptr;
    if (number >= kVqMmapFirst && number <= kVqMmapLast) picture = LibraryPicture(LibSlot::VqMmap, number - kVqMmapFirst);
    for (const UiOverview& ui : kUiOverviews) {
        if (number >= ui.first && number <= ui.last && frmMain) picture = frmMain->UiImages(ui.picture + number - ui.first);
    }
    if (!HasSize(picture)) picture = LibraryPicture(LibSlot::Mmap, number);
    return HasSize(picture) ? picture : nullptr;
}

// The window starts at the small view's size; PlaceMiniMap changes it later when the view changes.
void TMiniMapWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWMiniMap, FromEnd(kSmallSide), 0, kSmallSide, kSmallSide},
        {f.EngDButton3, 479, 3},
        // one-character buttons down its left edge
        {f.DbtMail, 0, 4, 22, 22},
        {f.DbtMission, 0, 28, 22, 22},
        {f.DbtAction, 0, 52, 22, 22},
        {f.DbtHelp, 0, 76, 22, 22},
    });
    // clang-format on
}

void TMiniMapWindow::Bind() {
    TFrmDlg& f = form_;
    f.DWMiniMap->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWMiniMapDirectPaint(); };
    f.DWMiniMap->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int x, int y) {
        DWMiniMapMouseMove(x, y);
    };
    f.DWMiniMap->OnMouseDown = [this](engine::TEngDConTrol*, engine::MouseButton button, engine::ShiftState, int,
                                      int) { DWMiniMapMouseDown(button); };
    f.DBotMiniMap->OnClick = [this](engine::TEngDConTrol*, int, int) { DBotMiniMapClick(); };
    f.DbtMission->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtMissionClick(); };
    f.DbtAction->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtActionClick(); };
    f.EngDButton3->OnClick = [this](engine::TEngDConTrol*, int, int) { EngDButton3Click(); };
    // These buttons share one painter. The button pointer is captured by value because the loop
    // variable is gone by the time the handler runs.
    for (engine::TEngDButton* button : {f.DbtMail, f.DbtAction, f.DbtHelp, f.EngDButton3, f.DbtMission}) {
        button->OnDirectPaint = [this, button](engine::TEngDConTrol*, int32_t) {
            if (ImageDraw) PaintButtonFace(*button);
        };
    }
}

void TMiniMapWindow::ResetForPlay() { form_.DWMiniMap->SetVisible(false); }

void TMiniMapWindow::PaintButtonFace(const engine::TEngDButton& button) {
    if (!button.ImageLibrary) return;
    // The quest button's notice picture shows for the first half of each second.
    const bool lit = &button == form_.DbtMission && Bar.QuestNoticeFlag &&
                     sys::TickMs() % kQuestBlinkPeriodMs <= kQuestBlinkLitMs;
    // A press wins over the notice, so the button still answers the mouse while it blinks.
    const int index = button.Pressed ? button.ImageIndex + 1 : lit ? kQuestNoticeFace : button.ImageIndex;
    ImageDraw->DrawImage(button.ImageLibrary->ImageAt(index), button.AbsoluteX(button.Left),
                         button.AbsoluteY(button.Top), engine::kModeBlend, kOpaqueAlpha);
}

// ---- Clicks ----

void TMiniMapWindow::DBotMiniMapClick() {
    if (WorldInfo.MiniMapShown) {
        WorldInfo.MiniMapShown = false;
        form_.DWMiniMap->SetVisible(false);
        return;
    }
    // The request guard is respected, not taken: the server's answer frees it anyway.
    if (!Guards.RequestGuardTick.Open(sys::TickMs())) return;
    // Nothing is made visible here: the click only sends the query and sets the small view for
    // when the window opens.
    if (frmMain) frmMain->MiniMapArea().SendMiniMapQuery();
    WorldInfo.MiniMapMode = kSmallMode;
}

// Repeated clicks step from hidden to small, to large, and back to hidden. The mode stays large
// after closing, which is why the opening path sets it to small again.
void TMiniMapWindow::DbtMissionClick() {
    if (!form_.DWMiniMap->Visible) {
        // Set before the call because DBotMiniMapClick can return early, at its closing branch or
        // its guard, without setting the mode.
        WorldInfo.MiniMapMode = kSmallMode;
        DBotMiniMapClick();
        return;
    }
    if (WorldInfo.MiniMapMode == kSmallMode) {
        WorldInfo.MiniMapMode = kLargeMode;
    } else if (WorldInfo.MiniMapMode == kLargeMode) {
        WorldInfo.MiniMapShown = false;
        form_.DWMiniMap->SetVisible(false);
    }
}

void TMiniMapWindow::DbtActionClick() { WorldInfo.MiniMapTranslucent = !WorldInfo.MiniMapTranslucent; }

void TMiniMapWindow::EngDButton3Click() {
    if (!form_.DWMiniMap->Visible) return;
    int32_t& mode = WorldInfo.MiniMapMode;
    // Mode 1 goes up to 2 and mode 2 down to 1; a mode of 0 also ends on the small view. The
    // reference writes straight to WorldInfo, so the next paint uses the new view.
    mode = mode <= kSmallMode ? mode + 1 : mode - 1;
    const TFrmDlg& f = form_;
    // EngDButton3 is not in this list, so it stays on screen to bring the small view back.
    for (engine::TEngDButton* button : {f.CharacterSranking, f.DbtMail, f.DbtMission, f.DbtAction, f.DbtHelp})
        button->Visible = mode != kLargeMode;
}

void TMiniMapWindow::DWMiniMapMouseDown(engine::MouseButton button) {
    if (button == engine::MouseButton::Left) {
        // A mode other than small returns to small, so an unexpected value corrects itself on the
        // next click.
        WorldInfo.MiniMapMode = WorldInfo.MiniMapMode == kSmallMode ? kLargeMode : kSmallMode;
    } else if (button == engine::MouseButton::Right) {
        WorldInfo.MiniMapTranslucent = !WorldInfo.MiniMapTranslucent;
    }
}

// Keeps the cell that the small view's read-out prints. It needs the picture's size and the
// player's cell to rebuild the part shown, so it leaves the old cell alone when either is absent.
void TMiniMapWindow::DWMiniMapMouseMove(int x, int y) {
    TWorldInfo& m = WorldInfo;
    const engine::TEngEIImages* picture = m.MiniMapNumber < 0 ? nullptr : MiniMapPicture(m.MiniMapNumber);
    const TActor* player = Actors.PlayerActor;
    if (!picture || !player) return;
    // On the large view the paint has already worked out the cell under the mouse; copying it
    // keeps the read-out current for a return to the small view.
    if (m.MiniMapMode != kSmallMode) {
        m.MiniMapCellX = m.LargeMapCellX;
        m.MiniMapCellY = m.LargeMapCellY;
        return;
    }
    // The picture point under the mouse, back to its map cell.
    const Cell p = MapCellToMiniMap(player->CellX, player->CellY);
    // Must be the same rectangle the paint uses, or the read-out drifts from the picture. For a
    // player at cell (100, 100) on a 600 x 400 picture the point is (150, 100) and the source
    // starts at (90, 40); the mouse 60 pixels into the window each way gives (150, 100) again, the
    // player's own cell.
    const TMiniMapRect source = MiniMapSourceRect(p.x, p.y, picture->Width, picture->Height);
    const engine::TEngDWindow& window = *form_.DWMiniMap;
    const Cell cell = MiniMapToMapCell(source.Left + x - window.AbsoluteX(window.Left),
                                       source.Top + y - window.AbsoluteY(window.Top));
    m.MiniMapCellX = cell.x;
    m.MiniMapCellY = cell.y;
}

// ---- Paint ----

void TMiniMapWindow::DWMiniMapDirectPaint() {
    TWorldInfo& m = WorldInfo;
    const uint32_t now = sys::TickMs();
    if (now - m.MiniMapBlinkTick > kBlinkMs) {
        m.MiniMapBlinkTick = now;
        m.MiniMapBlink = !m.MiniMapBlink;
    }
    // A negative number stands for no minimap.
    if (m.MiniMapNumber < 0 || !ImageDraw) return;
    engine::TEngEIImages* picture = MiniMapPicture(m.MiniMapNumber);
    const TActor* player = Actors.PlayerActor;
    if (!picture || !player) return;
    const int32_t pw = picture->Width, ph = picture->Height;
    const Cell p = MapCellToMiniMap(player->CellX, player->CellY);
    const TMiniMapRect source = MiniMapSourceRect(p.x, p.y, pw, ph);
    // The view is painted first because it also places and sizes the window, which the marks
    // measure; marks and dots then lie on top of the picture.
    if (m.MiniMapMode == kSmallMode) {
        PaintSmallMiniMap(*picture, source);
    } else {
        PaintLargeMiniMap(*picture, p.x, p.y);
    }
    PaintMiniMapMarks(source, pw, ph);
    // The view painter has just set this flag: the small view turns it on and the large view off,
    // so the dots belong to the small view alone.
    if (m.MiniMapBlink) PaintMiniMapDots(p.x, p.y, source);
}

void TMiniMapWindow::PlaceMiniMap(int32_t side) {
    const int32_t left = Screen.ScreenWidth - side;
    engine::TEngDWindow& window = *form_.DWMiniMap;
    // Left alone tells whether the window is already placed, since the two sides give different
    // positions: on a screen 1024 wide, 904 for the small view and 784 for the large.
    if (window.Left == left) return;
    window.Left = left;
    window.Width = side;
    window.Height = side;
}

void TMiniMapWindow::PaintSmallMiniMap(engine::TEngEIImages& picture, const TMiniMapRect& source) {
    PlaceMiniMap(kSmallSide);
    WorldInfo.LargeMapHover = false;
    const engine::TEngDWindow& window = *form_.DWMiniMap;
    const int32_t x = window.AbsoluteX(window.Left), y = window.AbsoluteY(window.Top);
    // A picture smaller than the view leaves its part before the picture's edge empty.
    const engine::TEngIntRect cut{std::max(0, source.Left), std::max(0, source.Top), source.Right, source.Bottom};
    // A source starting at -20 is cut to 0 and drawn 20 pixels further right, so picture points
    // keep the same offset as the dots and marks computed from the uncut source.
    ImageDraw->DrawImageRect(&picture, x + cut.Left - source.Left, cut.Top - source.Top, cut, engine::kModeBlend,
                             PictureAlpha());
    // Overrides the half-second toggle, so the dots of the small view stay lit.
    WorldInfo.MiniMapBlink = true;
    const TWorldInfo& m = WorldInfo;
    // A zero in either coordinate counts as no cell read yet.
    if (m.MiniMapCellX == 0 || m.MiniMapCellY == 0) return;
    const std::u16string text = CellText(m.MiniMapCellX, m.MiniMapCellY);
    DrawText(text, x + kSmallSide - TextSize(text).width, y + kSmallReadoutTop, kWhite, false);
}

void TMiniMapWindow::PaintLargeMiniMap(engine::TEngEIImages& picture, int32_t px, int32_t py) {
    PlaceMiniMap(kLargeSide);
    const int32_t W = Screen.ScreenWidth, pw = picture.Width, ph = picture.Height;
    // Each axis has its own factor: a 480 x 400 picture is drawn at 0.5 across and 0.6 down.
    // MiniMapPicture rules out a zero size.
    ImageDraw->DrawImageScaled(&picture, W - kLargeSide, 0, float(kLargeSide) / float(pw), float(kLargeSide) / float(ph),
                               engine::kModeBlend, PictureAlpha());
    const Cell marker = LargeMapPoint(px, py, pw, ph);
    if (sys::TickMs() % kMarkerPeriodMs < kMarkerLitMs) {
        ImageDraw->DrawRect(W + marker.x - kLargeSide, marker.y, kPlayerDotSide, kPlayerDotSide, kMarkerColor, true);
    }
    TWorldInfo& m = WorldInfo;
    // Read from the current mouse position at each paint, not from a mouse event, so it stays
    // right when the view opens under a resting mouse.
    m.LargeMapHover = W - kLargeSide < Input.MouseX && Input.MouseY < kLargeSide;
    if (m.LargeMapHover) {
        const Cell cell = LargeMapCellAt(Input.MouseX - W + kLargeSide, Input.MouseY, pw, ph);
        m.LargeMapCellX = cell.x;
        m.LargeMapCellY = cell.y;
        const std::u16string text = CellText(cell.x, cell.y);
        DrawText(text, W - kLargeSide / 2 - TextSize(text).width / 2, kLargeReadoutTop, kWhite, true);
    }
    // Keeps PaintMiniMapDots from running: its positions are measured in the small view's unscaled
    // 120 pixels and would miss this picture.
    m.MiniMapBlink = false;
    PaintMiniMapRoad(pw, ph);
}

void TMiniMapWindow::PaintMiniMapRoad(int32_t pw, int32_t ph) {
    const TActor* player = Actors.PlayerActor;
    if (!frmMain) return;
    const TPlayerInput& input = frmMain->PlayerInput();
    // The road shows only while the map search is on and has waypoints left to draw.
    if (!input.SearchMap || input.WaypointList.empty()) return;
    // The road lies on the large view's picture, as the player's marker does.
    Cell from = LargeViewPointOfCell(player->CellX, player->CellY, pw, ph);
    // The line starts at the player's present cell, and each end becomes the next start, so the
    // road is one joined path.
    for (const Cell& cell : input.WaypointList) {
        const Cell to = LargeViewPointOfCell(cell.x, cell.y, pw, ph);
        // The casts to unsigned would turn a coordinate of -3 into 4294967293, so negative ones
        // are held at 0 first.
        ImageDraw->DrawLine(uint32_t(std::max(0, from.x)), uint32_t(std::max(0, from.y)), uint32_t(std::max(0, to.x)),
                            uint32_t(std::max(0, to.y)), kRoadColor);
        from = to;
    }
}

void TMiniMapWindow::PaintMiniMapMarks(const TMiniMapRect& source, int32_t pw, int32_t ph) {
    const bool small = WorldInfo.MiniMapMode == kSmallMode;
    const std::vector<TMapDescInfo>* marks = nullptr;
    // The second argument picks the mark set: true asks for the marks of the large view.
    if (!Map || !MapState.MapDescs.GetMarks(Map->MapName, !small, marks) || !marks) return;
    const engine::TEngDWindow& window = *form_.DWMiniMap;
    const int32_t x = window.AbsoluteX(window.Left), y = window.AbsoluteY(window.Top);
    // The corners of the visible part in map cells, used to drop marks outside the small view;
    // both ends count as inside.
    const Cell low = MiniMapToMapCell(source.Left, source.Top);
    const Cell high = MiniMapToMapCell(source.Right, source.Bottom);
    for (const TMapDescInfo& mark : *marks) {
        const Cell q = MapCellToMiniMap(mark.X, mark.Y);
        // Scales the picture point to the window's present size, which holds for the large view;
        // the small view is not scaled and replaces it below with the offset from the source
        // corner.
        Cell at{ScaleRounded(pw, window.Width, q.x), ScaleRounded(ph, window.Height, q.y)};
        if (small) {
            if (mark.X < low.x || mark.X > high.x || mark.Y < low.y || mark.Y > high.y) continue;
            at = {q.x - source.Left, q.y - source.Top};
        }
        const std::u16string text = engine::WideFromGbk(mark.Text);
        const engine::TFontTextSize size = TextSize(text);
        DrawText(text, x + at.x - size.width / 2, y + at.y - size.height / 2, MarkColor(mark.Color), true);
    }
}

void TMiniMapWindow::PaintMiniMapDots(int32_t px, int32_t py, const TMiniMapRect& source) {
    const TActor* player = Actors.PlayerActor;
    const int32_t W = Screen.ScreenWidth;
    // In the middle of the map the player's point is 60 past the source's left, so the dot starts
    // at W - 60. Near the left edge, at picture x 30, the source stays at 0 and the dot moves to W
    // - 90.
    ImageDraw->DrawRect(W + px - source.Left - kSmallSide, py - source.Top, kPlayerDotSide, kPlayerDotSide, kWhite, true);
    TPlayScene* scene = frmMain ? frmMain->PlaySceneIfMade() : nullptr;
    // Looks up 21 x 21 cells around the player. Without a play scene the loop does not start, but
    // the area sign below is still drawn.
    for (int32_t dy = -kCreatureReach; scene && dy <= kCreatureReach; ++dy) {
        for (int32_t dx = -kCreatureReach; dx <= kCreatureReach; ++dx) {
            const TActor* actor = scene->ActorAtCell(player->CellX + dx, player->CellY + dy);
            if (!actor || actor == player || actor->Dead) continue;
            const Cell q = MapCellToMiniMap(actor->CellX, actor->CellY);
            ImageDraw->DrawRect(W + q.x - source.Left - kSmallSide, q.y - source.Top, kCreatureDotSide,
                                kCreatureDotSide, frmMain->PaletteColor(DotPalette(*actor)), true);
        }
    }
    const uint32_t area = World.AreaState;
    // Zero means no sign. The upper limit keeps the sum with the base inside int32_t; area 1 gives
    // picture 150.
    if (area == 0 || area > static_cast<uint32_t>(INT32_MAX - kAreaPictureBase)) return;
    if (engine::TEngEIImages* sign = LibraryPicture(LibSlot::Prguse, static_cast<int32_t>(area) + kAreaPictureBase)) {
        // Set against the right edge by its own width. Being part of this method, the sign appears
        // only with the small view.
        ImageDraw->DrawImage(sign, W - sign->Width, 0, engine::kModeBlend, kOpaqueAlpha);
    }
}

}  // namespace vq
