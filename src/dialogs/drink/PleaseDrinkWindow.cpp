/*
 * Lets the player lay two wines on a table and offer them to the NPC in one request. Clicks on the
 * two places move wines between the mouse and ItemExtras.OfferedWines, and the drink button sends
 * only once both places are filled. While a request waits, OfferedWinesSent blocks changes to the
 * sent wines and a second request. The contest window keeps the texts, so painting them and
 * handling their links goes through PlayDrink(). Close gives the wines back to the bag, while
 * ResetForPlay drops them.
 */
#include "core/ClMainDrink.h"
#include "dialogs/drink/PleaseDrinkWindow.h"

#include <array>
#include <string>
#include <utility>

#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/craft/CraftSlots.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/WindowPlace.h"
#include "engine/EngEIImage.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShareDrink.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

constexpr int32_t kTableMark = 364, kEmptyPlace = 365, kFilledPlace = 363;
// Negative indices mark the places as the source of a carried item: place 0 is -45 and place 1 is
// -46.
constexpr int32_t kPlaceIndexFirst = -45;
constexpr uint8_t kWineKind = 60, kWineShape = 0;
constexpr int32_t kInvitationDrinkEnd = 11;
constexpr int32_t kInviteBagLeft = 425;
constexpr int32_t kInviteUpperX = 115, kInviteUpperY = 55, kInviteLowerX = 30, kInviteLowerY = 263;

int32_t PlaceIndex(size_t place) { return kPlaceIndexFirst - int32_t(place); }

// The source is checked as well as the kind, so an item carried from elsewhere, such as worn
// equipment, is refused even if it is a wine. Accepting both place indices lets a wine move from
// one place to the other.
bool PlaceTakes(const TMovingItem& carried) {
    const bool source =
        FromBagOrBelt(carried.Index) || carried.Index == PlaceIndex(0) || carried.Index == PlaceIndex(1);
    return source && carried.Item.Std.Kind() == kWineKind && carried.Item.Std.Shape() == kWineShape;
}

// Half the size difference is added to the button's corner: a picture 30 wide on a button 40 wide
// starts 5 to the right. A picture that can't be had draws nothing.
void DrawCentred(int32_t index, const engine::TEngDButton& button) {
    engine::TEngEIImages* picture = charwin::Picture(LibSlot::Prguse2, index);
    if (!picture) return;
    charwin::DrawPicture(picture, button.AbsoluteX(button.Left) + (button.Width - picture->Width) / 2,
                         button.AbsoluteY(button.Top) + (button.Height - picture->Height) / 2);
}

}  // namespace

// The two lower buttons end at y 252 (228 + 24), which leaves the lower text at y 263 free.
void TPleaseDrinkWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWPleaseDrink, 200, 139},
        {f.DPDrink1, 120, 150},
        {f.DPDrink2, 240, 150},
        // its buttons above the lower text at y 263
        {f.DPleaseDrinkClose, 388, 8, 24, 24},
        {f.DPleaseDrinkDrink, 120, 228, 60, 24},
        {f.DPleaseDrinkExit, 240, 228, 60, 24},
    });
    // clang-format on
}

void TPleaseDrinkWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DWPleaseDrink, P2, 340).IfPresent(),
    });
}

void TPleaseDrinkWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* w = f.DWPleaseDrink;
    w->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWPleaseDrinkDirectPaint(); };
    // Mouse positions take the same conversion as the window's own Left and Top, so links are
    // compared in screen coordinates.
    w->OnMouseDown = [&f, w](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int x, int y) {
        f.PlayDrink().LinkMouseDown(*w, w->AbsoluteX(x), w->AbsoluteY(y));
    };
    w->OnMouseUp = [&f](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int, int) {
        f.PlayDrink().LinkMouseUp();
    };
    w->OnClick = [&f, w](engine::TEngDConTrol*, int x, int y) {
        f.PlayDrink().LinkClick(*w, w->AbsoluteX(x), w->AbsoluteY(y));
    };
    const std::array<engine::TEngDButton*, 2> places{f.DPDrink1, f.DPDrink2};
    for (size_t p = 0; p < places.size(); ++p) {
        places[p]->Tag = int32_t(p);
        // The place number is captured by value, as the handlers run long after the loop has
        // ended.
        places[p]->OnDirectPaint = [this, p](engine::TEngDConTrol*, int32_t) { DPDrink1DirectPaint(p); };
        places[p]->OnClick = [this, p](engine::TEngDConTrol*, int, int) { DPDrink1Click(p); };
    }
    f.DPleaseDrinkDrink->OnClick = [this](engine::TEngDConTrol*, int, int) { DPleaseDrinkDrinkClick(); };
    for (engine::TEngDButton* leave : {f.DPleaseDrinkClose, f.DPleaseDrinkExit})
        leave->OnClick = [this](engine::TEngDConTrol*, int, int) { DPleaseDrinkExitClick(); };
    f.UsePressedFace({{f.DPleaseDrinkClose, u8"x"}, {f.DPleaseDrinkDrink, u8"饮酒"}, {f.DPleaseDrinkExit, u8"离开"}});
}

// The wines are emptied here and not returned, unlike in Close, so nothing left on the table
// enters the bag of the new play.
void TPleaseDrinkWindow::ResetForPlay() {
    form_.DWPleaseDrink->SetVisible(false);
    ItemExtras.OfferedWines.fill(TClientItem{});
    ItemExtras.OfferedWinesSent.Reset();
}

void TPleaseDrinkWindow::Close() {
    form_.DWPleaseDrink->SetVisible(false);
    // Lifting the hold lets the places and the drink button work again at the next opening, even
    // if the answer is still out.
    ItemExtras.OfferedWinesSent.Release();
    ReturnToBag(ItemExtras.OfferedWines);
}

void TPleaseDrinkWindow::Open() {
    TFrmDlg& f = form_;
    f.DWPleaseDrink->Left = 0;
    f.DWPleaseDrink->Top = 0;
    f.DWPleaseDrink->SetVisible(true);
    f.DItemBag->Left = kInviteBagLeft;
    f.DItemBag->Top = 0;
    f.DItemBag->SetVisible(true);
    // Runs after both windows have their positions, since it corrects what was set above.
    KeepOnScreen({f.DWPleaseDrink, f.DItemBag});
}

bool TPleaseDrinkWindow::Shown() const { return form_.DWPleaseDrink->Visible; }

void TPleaseDrinkWindow::DWPleaseDrinkDirectPaint() {
    const engine::TEngDWindow& w = *form_.DWPleaseDrink;
    const int32_t L = w.AbsoluteX(w.Left), T = w.AbsoluteY(w.Top);
    TDrinkState& d = DrinkState;
    DrawControlPicture(w);
    charwin::DrawPicture(LibSlot::Prguse2, TPlayDrinkWindow::kNpcPortrait + d.DrinkNpcLook, L + 16, T + 19);
    if (d.DrinkAnimKind == 1) {
        // Painting drives the animation: the step comes first, so the picture below uses the frame
        // it leaves. Side 0 is the NPC.
        StepDrinkAnimation(0, kInvitationDrinkEnd, sys::TickMs());
        charwin::DrawPicture(LibSlot::Prguse2, NpcDrinkBase() + d.DrinkAnimFrame, L + 16, T + 19);
    }
    // The name is centred on x 60: one 40 wide starts at L + 40.
    if (!d.DrinkNpcName.empty())
        charwin::DrawPlainText(L + 60 - charwin::TextWidth(d.DrinkNpcName) / 2, T + 97, charwin::kWhite, d.DrinkNpcName);
    // A text may ask to hide the window; closing here also returns the wines, and the table marks
    // are then left out of this paint.
    if (!form_.PlayDrink().DrawTexts(w, kInviteUpperX, kInviteUpperY, kInviteLowerX, kInviteLowerY)) {
        Close();
        return;
    }
    charwin::DrawPicture(LibSlot::Prguse2, kTableMark, L + 96, T + 186);
    charwin::DrawPicture(LibSlot::Prguse2, kTableMark, L + 290, T + 196);
}

void TPleaseDrinkWindow::DPDrink1DirectPaint(size_t place) {
    const engine::TEngDButton& button = place == 0 ? *form_.DPDrink1 : *form_.DPDrink2;
    DrawCentred(kEmptyPlace, button);
    // Painted over the empty place, so the order of the two calls matters.
    if (!ItemExtras.OfferedWines[place].IsEmpty()) DrawCentred(kFilledPlace, button);
}

void TPleaseDrinkWindow::DPDrink1Click(size_t place) {
    // Wines already sent must stay as they are until the answer, or the table would no longer
    // match the request.
    if (HoldsSent(ItemExtras.OfferedWines, ItemExtras.OfferedWinesSent.HeldItems())) return;
    // The last argument tells whether the carried item may be laid here; it is worked out before
    // the swap changes what is carried.
    SwapSlotClick(ItemExtras.OfferedWines[place], PlaceIndex(place), PlaceTakes(ItemTables.CarriedItem));
}

void TPleaseDrinkWindow::DPleaseDrinkDrinkClick() {
    if (!frmMain || ItemExtras.OfferedWinesSent.Held) return;
    const auto& wines = ItemExtras.OfferedWines;
    // Place 0 holds the NPC's wine and place 1 the player's. With both empty only the NPC's
    // missing wine is mentioned, because it is tested first.
    if (wines[0].IsEmpty()) {
        frmMain->DrinkArea().ShowDrinkText(Merchant.CurrentNpcId, 1, GbkText(u8"年轻人，你不是请我喝酒吗？我的酒呢？"));
    } else if (wines[1].IsEmpty()) {
        frmMain->DrinkArea().ShowDrinkText(Merchant.CurrentNpcId, 1, GbkText(u8"年轻人，你请我喝酒，怎么自己不喝呢？"));
    } else {
        frmMain->DrinkArea().SendPleaseDrink();
    }
}

}  // namespace vq
