/*
 * Shows another character's equipment window and handles the mouse on it. The decoded record and
 * the mouse state both live in the shared UserStateView: ShowOtherPlayerState fills Info, the
 * mouse handlers set HoverItem, Hover and Pressed, and the paint methods read them on the next
 * frame. Slot buttons share their handlers, which find the slot from the button's position in
 * SlotButtons. Painting goes from back to front: window picture, body background, figure, item
 * hint, then the name and guild lines. Dragging with the left button over a line starts a whisper
 * to the name in it.
 */
#include "dialogs/social/UserStateWindow.h"

#include <algorithm>
#include <optional>

#include "core/ClMain.h"
#include "core/ClMainSelectImages.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/FStateCharOverlay.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareUserState.h"

namespace vq {
namespace {

using charwin::DrawPicture;

constexpr int32_t kMaleBackground = 270, kFemaleBackground = 271;
constexpr int kFigureX = 28, kFigureY = 73;
constexpr int32_t kFlashingWeaponPicture = 6880, kWeaponFlashStep = 10;
constexpr int32_t kFlashingHelmetPicture = 1685, kHelmetFlashFirst = 620;
constexpr int kHintOffset = 10;

// The lines, relative to the window: the name centred on kLineCentre, the guild line under it (a
// hero's or a clone's owner line at kOwnerLineX, kOwnerLineY).
constexpr int kLineCentre = 122, kNameY = 23, kGuildY = 44, kOwnerLineX = 45, kOwnerLineY = 55;
constexpr uint8_t kLineFontSize = 9;
// Colours of the lines, 0x00BBGGRR.

// Where the mouse finds the lines, relative to the window (inclusive bounds).
struct Area {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
constexpr Area kNameArea{56, 22, 180, 35};
constexpr Area kGuildHoverArea{42, 44, 201, 57};
constexpr Area kGuildPressArea{42, 56, 201, 69};

// PaintFigure and DNecklaceUS1DirectPaint both test the result for null before they draw, and a
// new caller has to do the same.
const TStandardItem* WornStandard(size_t slot) { return StdItemByIndex(UserStateView.Info.StdIndex(slot)); }

// A figure layer: the item's state picture with its offsets at the origin, then its overlay.
void DrawWornLayer(const TStandardItem& item, int ox, int oy) {
    // SelectStateItemImageXY fills px and py with the picture's own offsets, so they have to be
    // read after the call. The overlay gets the bare origin instead.
    int px = 0, py = 0;
    engine::TEngEIImages* picture = SelectStateItemImageXY(item.Picture(), px, py);
    DrawPicture(picture, ox + px, oy + py);
    if (const std::optional<TItemOverlay> overlay = FindItemOverlay(item.Name())) DrawItemOverlayXY(*overlay, ox, oy);
}

void DrawLine(const std::string& text, int x, int y, uint32_t color) {
    // The font name is converted to GBK once, on the first call, and reused for later frames.
    static const std::string font = GbkText(u8"宋体");
    ImageDraw->DrawCachedText(x, y, color, 0, 0, text, 0, false, 1, kLineFontSize, font);
}

void DrawCentredLine(const std::string& text, int L, int y, uint32_t color) {
    // Half the text width is taken off the centre: a text 60 pixels wide starts at L + 122 - 30 =
    // L + 92.
    DrawLine(text, L + kLineCentre - charwin::TextWidth(text) / 2, y, color);
}

}  // namespace

// An entry's position is its slot number, which SlotOf passes on to StdIndex and SlotItem.
// Reordering the entries would put the wrong item under a button without any error.
std::array<engine::TEngDButton*, kEquipSlotCount> TUserStateWindow::SlotButtons() const {
    const TFrmDlg& f = form_;
    return {f.DDressUS1, f.DWeaponUS1, f.DLightUS1, f.DNecklaceUS1, f.DHelmetUS1, f.DArmringLUS1, f.DArmringRUS1,
            f.DRingLUS1, f.DRingRUS1,  f.DBujukUS1, f.DBeltUS1,     f.DBootsUS1,  f.DCharmUS1};
}

// Callers have to test for a negative result before casting to size_t, because -1 would turn into
// a huge slot index.
int32_t TUserStateWindow::SlotOf(const engine::TEngDConTrol* button) const {
    const auto buttons = SlotButtons();
    const auto found = std::find(buttons.begin(), buttons.end(), button);
    return found == buttons.end() ? -1 : static_cast<int32_t>(found - buttons.begin());
}

// The fashion buttons get places here too, although Bind hides them. The helmet button's place
// also positions the helmet glow in PaintFigure.
void TUserStateWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DUserState1, 336, 0},
        {f.DCloseUS1, 223, 20},
        {f.DWeaponUS1, 61, 78, 47, 87},
        {f.DHelmetUS1, 113, 76, 95, 36},
        {f.DNecklaceUS1, 180, 66, 34, 31},
        {f.DDressUS1, 102, 97, 53, 112},
        {f.DLightUS1, 179, 104, 34, 31},
        {f.DArmringRUS1, 179, 141, 34, 31},
        {f.DRingRUS1, 179, 179, 34, 31},
        {f.DArmringLUS1, 24, 141, 34, 31},
        {f.DRingLUS1, 24, 179, 34, 31},
        {f.DBujukUS1, 24, 231, 34, 31},
        {f.DBeltUS1, 76, 231, 34, 31},
        {f.DBootsUS1, 128, 231, 34, 31},
        {f.DCharmUS1, 179, 231, 34, 31},
        {f.DSWPfUs1, 24, 270, 34, 31},
        {f.DSWCsUs1, 63, 270, 34, 31},
        {f.DSWZpUs1, 102, 270, 34, 31},
        {f.DSWFwUs1, 141, 270, 34, 31},
        {f.DSWStUs1, 180, 270, 34, 31},
        {f.DSWKzUs1, 219, 270, 34, 31},
        {f.DswFsUs1, 219, 231, 34, 31},
        {f.DbtShowSzUs1, 180, 20, 34, 31},
    });
    // clang-format on
}

void TUserStateWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DUserState1, P3, 207).If(P, 370),
        ImageOf(f.DUserState1, S, 270).If(S, 272).Placed(ImageWhere::TwiceFromRight),
        ImageOf(f.DCloseUS1, S, 109),
    });
}

void TUserStateWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* DUserState1 = f.DUserState1;
    DUserState1->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DUserState1DirectPaint(); };
    // The window's own position is subtracted because the line areas are relative to it, so they
    // hold wherever it stands. With the window at (336, 0), a mouse at (400, 30) becomes (64, 30),
    // which lies in kNameArea.
    DUserState1->OnMouseMove = [this, DUserState1](engine::TEngDConTrol*, engine::ShiftState shift, int x, int y) {
        DUserState1MouseMove(shift, x - DUserState1->Left, y - DUserState1->Top);
    };
    // The handler drops the mouse button argument, so a press with any button counts.
    DUserState1->OnMouseDown = [this, DUserState1](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState,
                                                   int x, int y) {
        DUserState1MouseDown(x - DUserState1->Left, y - DUserState1->Top);
    };
    DUserState1->OnMouseUp = [this](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int, int) {
        DUserState1MouseUp();
    };
    f.DCloseUS1->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DCloseUS1DirectPaint(); };
    f.DCloseUS1->OnClick = [this](engine::TEngDConTrol*, int, int) { DCloseUS1Click(); };
    for (engine::TEngDButton* slot : SlotButtons()) {
        // One handler serves all the slots; it works out from the sender which one the mouse is
        // over.
        slot->OnMouseMove = [this](engine::TEngDConTrol* sender, engine::ShiftState, int, int) {
            DWeaponUS1MouseMove(sender);
        };
        // Dress, weapon and helmet are drawn on the figure; the other ten show their item.
        if (slot == f.DDressUS1 || slot == f.DWeaponUS1 || slot == f.DHelmetUS1) continue;
        slot->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DNecklaceUS1DirectPaint(sender); };
    }
    // The fashion slots have no items in this view.
    for (engine::TEngDButton* fashion :
         {f.DSWPfUs1, f.DSWCsUs1, f.DSWZpUs1, f.DSWFwUs1, f.DSWStUs1, f.DSWKzUs1, f.DswFsUs1, f.DbtShowSzUs1})
        fashion->Visible = false;
}

void TUserStateWindow::ResetForPlay() { Close(); }

// This only hides the window. The record and the hover state stay in UserStateView until something
// overwrites them.
void TUserStateWindow::Close() { form_.DUserState1->SetVisible(false); }

// Info is replaced before the window is shown, so its first frame already paints the new
// character. ViewKind, by which PaintLines picks the guild or the owner line, is not touched here
// and has to be set separately.
void TUserStateWindow::ShowOtherPlayerState(std::span<const uint8_t> record) {
    UserStateView.Info = TUserStateInfo::FromBytes(record);
    form_.DUserState1->SetVisible(true);
}

void TUserStateWindow::DUserState1DirectPaint() {
    if (!ImageDraw) return;
    const engine::TEngDWindow* DUserState1 = form_.DUserState1;
    const int L = DUserState1->AbsoluteX(DUserState1->Left), T = DUserState1->AbsoluteY(DUserState1->Top);
    if (DUserState1->ImageLibrary) DrawPicture(DUserState1->ImageLibrary->ImageAt(DUserState1->ImageIndex), L, T);
    // Body kind 0 takes the male background and every other value the female one.
    DrawPicture(LibSlot::VGamePlan, UserStateView.Info.BodyKind() == 0 ? kMaleBackground : kFemaleBackground, L, T);
    PaintFigure(L, T);
    TDrawScreen* screen = charwin::Screen();
    if (!UserStateView.HoverItem.IsEmpty() && screen) {
        // BuildItemDescription gets no item as an argument, so the hovered item is lent to it
        // through the shared Slots.HoverItem.
        Slots.HoverItem = UserStateView.HoverItem;
        std::array<std::string, 4> lines;
        bool usable = false;
        form_.BuildItemDescription(1, lines, usable);
        screen->ShowItemHintBox(Input.MouseX + kHintOffset, Input.MouseY + kHintOffset, JoinItemHint(lines), 0, false,
                                usable, {}, {});
        // The loan ends here, so that code reading Slots.HoverItem later does not find this
        // character's item in it.
        Slots.HoverItem = TClientItem{};
    }
    PaintLines(L, T);
}

// The layers go on from back to front: hair, dress, weapon, helmet. Each fetch overwrites px and
// py, so a layer has to be drawn before the next one is fetched.
void TUserStateWindow::PaintFigure(int L, int T) {
    const TUserStateInfo& info = UserStateView.Info;
    const int ox = L + kFigureX, oy = T + kFigureY;
    int px = 0, py = 0;
    // Hair is drawn only when the helmet slot is empty, which a standard index of 0 marks. If no
    // hair picture fits or its library is absent, the figure simply goes without.
    if (info.StdIndex(kSlotHelmet) == 0) {
        if (const std::optional<charwin::HairPick> hair = charwin::HairPicture(info.BodyKind(), info.Hair())) {
            if (engine::TEngZvImages* library = ImageLibrary(hair->library)) {
                engine::TEngEIImages* picture = library->FetchImageXY(hair->index, px, py);
                DrawPicture(picture, ox + px, oy + py);
            }
        }
    }
    if (const TStandardItem* dress = WornStandard(kSlotDress)) DrawWornLayer(*dress, ox, oy);
    if (const TStandardItem* weapon = WornStandard(kSlotWeapon)) {
        DrawWornLayer(*weapon, ox, oy);
        if (weapon->Picture() == kFlashingWeaponPicture) {
            // The glow frames start ten pictures after the weapon's own. With ItemFlash8 at 3 the
            // frame is 6880 + 10 + 3 = 6893, blended over the weapon just drawn.
            const int32_t flash = kFlashingWeaponPicture + kWeaponFlashStep + ItemAnim.ItemFlash8;
            engine::TEngEIImages* picture = SelectStateItemImageXY(flash, px, py);
            DrawPicture(picture, ox + px, oy + py, charwin::kAdd);
        }
    }
    // Unlike the dress and the weapon, the helmet gets no item overlay, so it does not go through
    // DrawWornLayer.
    if (const TStandardItem* helmet = WornStandard(kSlotHelmet)) {
        engine::TEngEIImages* picture = SelectStateItemImageXY(helmet->Picture(), px, py);
        DrawPicture(picture, ox + px, oy + py);
        // The helmet glow is placed from the helmet button and not from the figure's origin. With
        // the button at (113, 76) it lands at (L + 107, T + 68), so moving the button moves the
        // glow.
        if (helmet->Picture() == kFlashingHelmetPicture)
            DrawPicture(LibSlot::Prguse, kHelmetFlashFirst + ItemAnim.ItemFlash8, L + form_.DHelmetUS1->Left - 6,
                        T + form_.DHelmetUS1->Top - 8, charwin::kAdd);
    }
}

void TUserStateWindow::PaintLines(int L, int T) {
    const TUserStateInfo& info = UserStateView.Info;
    const UserStateLine hover = UserStateView.Hover;
    // The record's own name colour shows only while the name is neither hovered nor pressed. Hover
    // holds a single value, so the name and the guild line are never highlighted together.
    const uint32_t nameColor = hover == UserStateLine::NameHover     ? bgr::kSilver
                               : hover == UserStateLine::NamePressed ? bgr::kBlue
                                                                     : info.NameColor;
    DrawCentredLine(info.UserName, L, T + kNameY, nameColor);
    const uint32_t guildColor = hover == UserStateLine::GuildHover     ? bgr::kWhite
                                : hover == UserStateLine::GuildPressed ? bgr::kBlue
                                                                       : bgr::kSilver;
    // For a hero or a clone, GuildName carries the owner's name, and the suffix says whose hero or
    // clone this is. That line starts at a fixed x, while the guild and rank line is centred.
    switch (static_cast<UserStateViewKind>(UserStateView.ViewKind)) {
        case UserStateViewKind::Hero:
            DrawLine(info.GuildName + GbkText(u8" 的英雄"), L + kOwnerLineX, T + kOwnerLineY, guildColor);
            break;
        case UserStateViewKind::Clone:
            DrawLine(info.GuildName + GbkText(u8" 的分身"), L + kOwnerLineX, T + kOwnerLineY, guildColor);
            break;
        default:
            DrawCentredLine(info.GuildName + " " + info.GuildRankName, L, T + kGuildY, guildColor);
            break;
    }
}

void TUserStateWindow::DNecklaceUS1DirectPaint(engine::TEngDConTrol* sender) {
    // Both calls come before the empty-slot return, so they run for every small slot painted, with
    // or without an item.
    form_.ItemLightTimeImg();
    form_.ItemFlashTime();
    const int32_t slot = SlotOf(sender);
    // The sign is tested before the cast, so an unknown sender ends up as null and draws nothing.
    const TStandardItem* item = slot < 0 ? nullptr : WornStandard(static_cast<size_t>(slot));
    if (!item) return;
    charwin::DrawSmallSlotItem(*item, slot == kSlotAmulet, sender->AbsoluteX(sender->Left),
                               sender->AbsoluteY(sender->Top), sender->Width, sender->Height);
}

void TUserStateWindow::DWeaponUS1MouseMove(engine::TEngDConTrol* sender) {
    const int32_t slot = SlotOf(sender);
    TClientItem item;
    // Over an empty slot the earlier HoverItem is left as it is; a move over the window itself
    // clears it.
    if (slot < 0 || !UserStateView.Info.SlotItem(static_cast<size_t>(slot), item)) return;
    UserStateView.HoverItem = item;
    // The hint owner stays 2 until something else claims it; closing the window with its button
    // sets it to 1.
    ItemExtras.ItemHintOwner = 2;
}

void TUserStateWindow::DUserState1MouseMove(engine::ShiftState shift, int x, int y) {
    TUserStateView& view = UserStateView;
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    // Each move over the window starts from no hovered item, so the hint of a slot goes away once
    // the mouse has left the slot for the window.
    view.HoverItem = TClientItem{};
    // While a line is pressed its highlight is frozen: no move changes Hover until
    // DUserState1MouseUp clears Pressed.
    if (!view.Pressed) view.Hover = UserStateLine::None;
    const bool leftHeld = (shift & window::kLeftButton) != 0;
    if (kNameArea.Holds(x, y)) {
        if (!view.Pressed) view.Hover = UserStateLine::NameHover;
        // The whisper starts from a move with the left button held, not from the press itself. A
        // character named Ann gives the chat line "/Ann " with the cursor's place ready after the
        // space.
        if (leftHeld) OpenChatLineWith("/" + view.Info.UserName + " ");
    }
    // An empty GuildName leaves the line without hover, so no whisper with an empty name can start
    // from it.
    if (kGuildHoverArea.Holds(x, y) && !view.Info.GuildName.empty()) {
        if (!view.Pressed) view.Hover = UserStateLine::GuildHover;
        if (leftHeld) OpenChatLineWith("/" + view.Info.GuildName + " ");
    }
}

// A press outside both areas changes nothing. Otherwise Hover and Pressed are set together, and
// Pressed is what protects the highlight from the move handler.
void TUserStateWindow::DUserState1MouseDown(int x, int y) {
    TUserStateView& view = UserStateView;
    if (kNameArea.Holds(x, y)) {
        view.Hover = UserStateLine::NamePressed;
        view.Pressed = true;
    } else if (kGuildPressArea.Holds(x, y) && !view.Info.GuildName.empty()) {
        view.Hover = UserStateLine::GuildPressed;
        view.Pressed = true;
    }
}

// Hover is not reset here, so the pressed colour stays until the next mouse move over the window
// works it out again.
void TUserStateWindow::DUserState1MouseUp() { UserStateView.Pressed = false; }

void TUserStateWindow::DCloseUS1DirectPaint() {
    const engine::TEngDButton* close = form_.DCloseUS1;
    if (!close->Pressed || !close->ImageLibrary || !ImageDraw) return;
    DrawPicture(close->ImageLibrary->ImageAt(close->ImageIndex), close->AbsoluteX(close->Left),
                close->AbsoluteY(close->Top));
}

void TUserStateWindow::DCloseUS1Click() {
    Close();
    ItemExtras.ItemHintOwner = 1;
}

}  // namespace vq
