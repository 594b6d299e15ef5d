#include "dialogs/social/GuildStorageWindow.h"

#include <array>
#include <limits>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainGroupGuild.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/TextColours.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/ItemCell.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/social/GuildWindow.h"
#include "engine/SoundUtil.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

using charwin::DrawPicture;
using charwin::DrawPlainText;

constexpr int32_t kLeftSource = 200, kRightSource = 250;
using argb::kWhite;
constexpr int kColumns = 6, kRows = 8, kCellWidth = 36, kCellHeight = 33;
// Request codes of 1070: a member's pages, the unassigned items, the temporary store.
constexpr int32_t kMemberPages = 0, kUnassignedList = 5, kTempStore = 6;
// The storage's categories, the tags of its tabs: what a member needs to claim an item laid there (1071
// carries the category as its kind).
enum Category : int32_t { kByPoints = 1, kByTitle = 2, kWarSupply = 3, kToPlayer = 4, kTemporary = 5 };
// The bag slots a member may donate from.
constexpr int32_t kDonateFirst = 6, kDonateLast = 45;

struct Tab {
    engine::TEngDButton* TFrmDlg::*button;
    int32_t tag;
    int32_t code;  // request code of 1070
    const char8_t* caption;
};
constexpr Tab kTabs[] = {
    {&TFrmDlg::DGDGx, kByPoints, 1, u8"贡献"}, {&TFrmDlg::DGDCh, kByTitle, 2, u8"称号"},
    {&TFrmDlg::DGDZb, kWarSupply, 3, u8"战备"}, {&TFrmDlg::DGDGr, kToPlayer, 4, u8"个人"},
    {&TFrmDlg::DGDLs, kTemporary, kTempStore, u8"临时"},
};

int32_t CategoryCode() {
    for (const Tab& tab : kTabs)
        if (tab.tag == GroupGuild.GuildStorageCategory) return tab.code;
    return 0;
}

bool IsFunds(const TClientItem& item) { return item.Std.Name() == GbkText(u8"行会资金"); }
bool IsPoints(const TClientItem& item) { return item.Std.Name() == GbkText(u8"行会贡献度"); }

void ClickSound(const TClientItem& item) { engine::ItemClickSound(item.Std.Bytes()); }

// One item request waits for its answer at a time: the answers name no item, so a second one sent
// meanwhile would be settled by the first's answer. A carried item stays on the mouse until then.
bool SentItemWaits() { return TGroupGuildArea::ItemRequestWaits(); }

// Whether the mouse holds an item. The bag's tidying empties the carried record of an item the bag
// holds again and leaves the carried flag set: an empty record is nothing to drop, and no request may
// name it (its answer would settle the next request's item).
bool Carrying() { return ItemTables.CarriedItemActive && !ItemTables.CarriedItem.Item.IsEmpty(); }

// A whole number typed into a prompt: digits only, within 32 bits.
bool TypedNumber(const std::string& text, int32_t& value) {
    if (text.empty() || !IsAllDigits(text) || text.size() > 10) return false;
    const int64_t v = std::stoll(text);
    if (v > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(v);
    return true;
}

}  // namespace

void TGuildStorageWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DGDStroage, 212, 30},
        {f.DGDStroage1, 24, 80, 246, 290},
        {f.DGDStroage2, 284, 80, 246, 290},
        {f.DGDGx, 24, 56},
        {f.DGDCh, 72, 56},
        {f.DGDZb, 120, 56},
        {f.DGDGr, 168, 56},
        {f.DGDLs, 216, 56},
        {f.DGDFunc, 300, 56},
        {f.DStroage1Grid, 15, 11, 216, 264},
        {f.DStroage2Grid, 15, 11, 216, 264},
    });
    // clang-format on
}

void TGuildStorageWindow::Bind() {
    TFrmDlg& f = form_;
    f.DGDStroage->OnClick = [this](engine::TEngDConTrol*, int, int) { DGDStroageClick(); };
    for (const Tab& tab : kTabs) {
        engine::TEngDButton* button = f.*tab.button;
        button->Tag = tab.tag;
        button->OnClick = [this, tag = tab.tag](engine::TEngDConTrol*, int, int) { DGDGxClick(tag); };
        button->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { PaintTab(sender); };
    }
    f.DGDFunc->OnClick = [this](engine::TEngDConTrol*, int, int) { DGDFuncClick(); };
    f.DGDFunc->OnDirectPaint = [](engine::TEngDConTrol* sender, int32_t) {
        DrawControlPicture(*sender, static_cast<engine::TEngDButton*>(sender)->Pressed ? 1 : 0);
    };
    f.DGDFunc->OnMouseMove = [](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        if (TDrawScreen* screen = charwin::Screen())
            screen->ShowHintBox(Input.MouseX + 15, Input.MouseY + 20, GbkText(u8"仓库参数设置"), argb::kLightYellow, false);
    };
    for (const bool left : {true, false}) {
        engine::TEngDWindow* pane = left ? f.DGDStroage1 : f.DGDStroage2;
        engine::TEngDGrid* grid = left ? f.DStroage1Grid : f.DStroage2Grid;
        pane->OnDirectPaint = [this, pane, left](engine::TEngDConTrol*, int32_t) { PaintPane(pane, left); };
        // (x, y) come relative to the guild window, the pane's parent.
        pane->OnMouseMove = [this, pane, left](engine::TEngDConTrol*, engine::ShiftState, int x, int y) {
            PaneMouseMove(left, x - pane->Left, y - pane->Top, Input.MouseX, Input.MouseY);
        };
        grid->ColCount = kColumns;
        grid->RowCount = kRows;
        grid->ColWidth = kCellWidth;
        grid->RowHeight = kCellHeight;
        grid->OnGridPaint = [this, grid, left](engine::TEngDConTrol*, int col, int row, const engine::TEngIntRect& rect,
                                               engine::TGridDrawState, int32_t) {
            PaintCell(*grid, left, col, row, rect);
        };
        grid->OnGridMouseMove = [this, left](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
            if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
            ItemExtras.ItemHintOwner = 1;
            const TClientItem* item = CellItem(left, row * kColumns + col);
            Slots.HoverItem = item ? *item : TClientItem{};
        };
        grid->OnGridSelect = [this, left](engine::TEngDConTrol*, int col, int row, engine::ShiftState shift) {
            const bool right = (shift & window::kRightButton) != 0;
            if (left) DStroage1GridGridSelect(row * kColumns + col, right);
            else DStroage2GridGridSelect(row * kColumns + col, right);
        };
    }
}

// Leaving play ends the records of the requests sent and the pages shown: the next play's pages show
// the storage anew.
void TGuildStorageWindow::ResetForPlay() {
    HidePanes();
    ItemTables.CarriedSentSerial = 0;
    GroupGuild.GuildClaimSerial = 0;
    GroupGuild.GuildStorageSlots.fill(TClientItem{});
    GroupGuild.GuildStorageSlots2.fill(TClientItem{});
}

void TGuildStorageWindow::HidePanes() {
    TFrmDlg& f = form_;
    for (engine::TEngDConTrol* control :
         std::initializer_list<engine::TEngDConTrol*>{f.DGDStroage1, f.DGDStroage2, f.DGDGx, f.DGDCh, f.DGDZb, f.DGDGr,
                                                      f.DGDLs, f.DGDFunc})
        control->Visible = false;
}

bool TGuildStorageWindow::TempTabShown() const { return form_.DGDLs->Visible; }
void TGuildStorageWindow::ShowTempTab(bool shown) { form_.DGDLs->Visible = shown; }

void TGuildStorageWindow::DGDStroageClick() {
    TFrmDlg& f = form_;
    TGroupGuildState& g = GroupGuild;
    f.Guild().ClearLines();
    f.DGDStroage2->Visible = true;
    f.DGDStroage1->Visible = true;
    if (g.GuildManager) {
        for (engine::TEngDButton* tab : {f.DGDGx, f.DGDCh, f.DGDZb, f.DGDGr, f.DGDFunc}) tab->Visible = true;
        if (frmMain)
            for (const int32_t kind : {1, kUnassignedList, kTempStore})
                frmMain->GroupGuildArea().SendGuildSubRequest(0, kind);
        g.GuildStoragePage = 1;
        g.GuildStoragePage2 = 1;
    } else {
        g.GuildStorageListed = true;
        for (const Tab& tab : kTabs) (f.*tab.button)->Visible = false;
        f.DGDFunc->Visible = false;
        if (frmMain) frmMain->GroupGuildArea().SendGuildSubRequest(0, kMemberPages);
        g.GuildStoragePage = 1;
    }
    g.GuildStorageCategory = kByPoints;
}

void TGuildStorageWindow::DGDGxClick(int32_t tag) {
    TGroupGuildState& g = GroupGuild;
    g.GuildStorageSlots.fill(TClientItem{});
    for (const Tab& tab : kTabs)
        if (tab.tag == tag && frmMain) frmMain->GroupGuildArea().SendGuildSubRequest(0, tab.code);
    g.GuildStoragePage = 1;
    g.GuildStorageCategory = static_cast<uint8_t>(tag);
}

void TGuildStorageWindow::DGDFuncClick() {
    if (frmMain) frmMain->GroupGuildArea().SendGuildStorageSettings();
}

void TGuildStorageWindow::TurnPage(int32_t& page, int32_t by, int32_t kind) {
    GroupGuild.GuildStorageListed = false;
    page += by;
    if (frmMain) frmMain->GroupGuildArea().SendGuildSubRequest(page - 1, kind);
}

void TGuildStorageWindow::MouseWheel(bool down, int x, int y) {
    TGroupGuildState& g = GroupGuild;
    // A pane counts only while the guild window that holds it is shown.
    const auto over = [this, x, y](const engine::TEngDWindow* pane) {
        const int L = pane->AbsoluteX(pane->Left), T = pane->AbsoluteY(pane->Top);
        return form_.DGuildDlg->Visible && pane->Visible && x >= L && x < L + pane->Width && y >= T &&
               y < T + pane->Height;
    };
    const bool left = over(form_.DGDStroage1), right = over(form_.DGDStroage2);
    if (!(left || right) || !g.GuildStorageListed) return;
    if (!g.GuildManager) {
        // A member moves two pages at a time: an odd page brings the even one after it. Up, the counter
        // goes to the odd page of the pair before the shown one, asked for like every other page.
        if (down && g.GuildStoragePage < g.GuildStorageLastPage) {
            TurnPage(g.GuildStoragePage, 1, kMemberPages);
        } else if (!down && g.GuildStoragePage >= 3) {
            const int32_t shownOdd = g.GuildStoragePage % 2 == 0 ? g.GuildStoragePage - 1 : g.GuildStoragePage;
            TurnPage(g.GuildStoragePage, shownOdd - 2 - g.GuildStoragePage, kMemberPages);
        }
        return;
    }
    if (left && down && g.GuildStoragePage2 < g.GuildStoragePages2) TurnPage(g.GuildStoragePage2, 1, kUnassignedList);
    else if (left && !down && g.GuildStoragePage2 > 1) TurnPage(g.GuildStoragePage2, -1, kUnassignedList);
    else if (right && down && g.GuildStoragePage < g.GuildStoragePages) TurnPage(g.GuildStoragePage, 1, CategoryCode());
    else if (right && !down && g.GuildStoragePage >= 2) TurnPage(g.GuildStoragePage, -1, CategoryCode());
}

TClientItem* TGuildStorageWindow::CellItem(bool leftGrid, int32_t c) const {
    if (c < 0 || c >= static_cast<int32_t>(kGuildPaneCells)) return nullptr;
    const auto cell = static_cast<size_t>(c);
    TGroupGuildState& g = GroupGuild;
    if (g.GuildManager) return leftGrid ? &g.GuildStorageSlots2[cell] : &g.GuildStorageSlots[cell];
    return &g.GuildStorageSlots[leftGrid ? cell : cell + kGuildPaneCells];
}

void TGuildStorageWindow::PickUp(TClientItem& cell, int32_t source) {
    ItemTables.CarriedItem = {source, cell};
    ItemTables.CarriedItemActive = true;
    cell.Std.SetName("");
    ClickSound(ItemTables.CarriedItem.Item);
}

void TGuildStorageWindow::DStroage1GridGridSelect(int32_t c, bool right) {
    TClientItem* cell = CellItem(true, c);
    if (!cell) return;
    if (Carrying()) {
        // The item a waiting request sent stays on the mouse until the answer.
        if (CarriedWaitsForAnswer()) return;
        if (GroupGuild.GuildManager) ManagerDropOnLeft(c);
        else MemberDonate();
    } else if (GroupGuild.GuildManager) {
        ManagerLeftSelect(c, right);
    } else if (right) {
        MemberClaim(*cell);
    }
}

void TGuildStorageWindow::ManagerLeftSelect(int32_t c, bool right) {
    TClientItem& cell = *CellItem(true, c);
    const uint8_t category = GroupGuild.GuildStorageCategory;
    if (cell.IsEmpty() || category == kTemporary || IsFunds(cell) || TItemsArea::WaitsForAnswer(cell)) return;
    if (IsPoints(cell)) {
        if (!right && (category == kByTitle || category == kToPlayer)) PointsPrompt(cell, c);
        return;
    }
    if (!right) {
        PickUp(cell, kLeftSource + c);
        return;
    }
    // The cell shows the item until the answer: the acceptance takes it out, a refusal leaves it.
    if (!SentItemWaits() && frmMain) frmMain->GroupGuildArea().SendGuildStorageClaimToBag(cell.Serial());
}

void TGuildStorageWindow::PointsPrompt(const TClientItem& item, int32_t c) {
    form_.MessageBox().MsgDlgInput.clear();
    form_.MessageBox().Show(GbkText(u8"请输入要分配的贡献度"), mbOK | mbInput);
    int32_t points = 0;
    if (!TypedNumber(form_.MessageBox().MsgDlgInput, points)) return;
    if (item.SpecialValue() < points) {
        form_.MessageBox().Show(GbkText(u8"贡献度不足！"), mbOK);
        return;
    }
    if (frmMain) frmMain->GroupGuildArea().SendGuildContribution(points);
    TClientItem share = item;
    share.SetSpecialValue(points);
    ItemTables.CarriedItem = {kLeftSource + c, share};
    ItemTables.CarriedItemActive = true;
    ClickSound(share);
}

void TGuildStorageWindow::MemberClaim(const TClientItem& item) {
    if (item.IsEmpty() || item.SpecialCode() == kClaimUnassigned || IsFunds(item) || IsPoints(item)) return;
    const int32_t serial = item.Serial();
    const std::string question = GbkText(u8"你确定要领取「") + item.Std.Name() + GbkText(u8"」？");
    if (SentItemWaits()) return;
    if (form_.MessageBox().Show(question, mbOK | mbCancel) == mrOk && frmMain && !SentItemWaits())
        frmMain->GroupGuildArea().SendGuildStorageClaim(serial);
}

void TGuildStorageWindow::GoldPrompt() {
    const std::string& gold = Texts.CurrencyNames[0];
    ResetCarriedItem();
    form_.MessageBox().MsgDlgStyle = 1;
    form_.MessageBox().MsgDlgInput.clear();
    form_.MessageBox().Show(GbkText(u8"请输入 ") + gold + GbkText(u8" 数量?"), mbOK | mbInput);
    // Only an amount the player carries goes out: nothing for 0, a sign or stray characters.
    int32_t amount = 0;
    const int32_t carried = Actors.PlayerActor ? Actors.PlayerActor->Gold : 0;
    if (TypedNumber(Trim(form_.MessageBox().MsgDlgInput), amount) && amount >= 1 && amount <= carried && frmMain)
        frmMain->GroupGuildArea().SendGuildStorageCount(amount);
}

void TGuildStorageWindow::ManagerDropOnLeft(int32_t c) {
    TMovingItem& carried = ItemTables.CarriedItem;
    const int32_t i = carried.Index;
    if (carried.Item.Std.Name() == Texts.CurrencyNames[0]) {
        GoldPrompt();
    } else if (i >= kLeftSource && i < kRightSource) {
        TClientItem& cell = *CellItem(true, c);
        // A cell whose claim waits keeps its item until the answer.
        if (TItemsArea::WaitsForAnswer(cell)) return;
        if (!cell.IsEmpty()) {
            std::swap(cell, carried.Item);
            carried.Index = kLeftSource + c;
        } else {
            cell = carried.Item;
            ResetCarriedItem();
            ClickSound(cell);
        }
    } else if (i >= 0 && i <= 46) {
        if (SentItemWaits() || TItemsArea::WaitsForAnswer(carried.Item)) return;
        if (frmMain) frmMain->GroupGuildArea().SendGuildDonate(carried.Item.Serial(), 0);
        NoteCarriedSent();
        ClickSound(carried.Item);
    } else if (i >= kRightSource && i <= 299) {
        MoveToUnassigned();
    }
}

// The move (out of the temporary store 1071 kind 6, else 1073 mode 1) sends nothing carried: the item
// goes back into its cell, which shows it until the answer (the acceptance takes it out, a refusal
// leaves it), and its request is recorded like a claim's, so that no other goes out before its answer.
// While another request waits, the item stays on the mouse.
void TGuildStorageWindow::MoveToUnassigned() {
    if (SentItemWaits()) return;
    const int32_t serial = ItemTables.CarriedItem.Item.Serial();
    ClickSound(ItemTables.CarriedItem.Item);
    form_.ReturnCarriedItem();
    if (!frmMain) return;
    TGroupGuildArea& guild = frmMain->GroupGuildArea();
    if (GroupGuild.GuildStorageCategory == kTemporary) guild.SendGuildStoragePut(kTempStore, serial, 0, "");
    else guild.SendGuildDonate(serial, 1);
    GroupGuild.GuildClaimSerial = serial;
}

void TGuildStorageWindow::MemberDonate() {
    const TMovingItem& carried = ItemTables.CarriedItem;
    if (carried.Index < kDonateFirst || carried.Index > kDonateLast || SentItemWaits() || TItemsArea::WaitsForAnswer(carried.Item)) return;
    const int32_t serial = carried.Item.Serial();
    const std::string question = GbkText(u8"你确定要捐献「") + carried.Item.Std.Name() +
                                 GbkText(u8"」？\\注意：如果行会贡献度不足，你捐献所得的贡献度也会不足");
    if (form_.MessageBox().Show(question, mbOK | mbCancel) != mrOk) return;
    // Messages ran inside the box: only the item still carried is donated. It waits on the mouse for
    // the answer, as the manager's does.
    if (!ItemTables.CarriedItemActive || ItemTables.CarriedItem.Item.Serial() != serial || SentItemWaits()) return;
    if (frmMain) frmMain->GroupGuildArea().SendGuildDonate(serial, 2);
    NoteCarriedSent();
}

void TGuildStorageWindow::DStroage2GridGridSelect(int32_t c, bool right) {
    TClientItem* cell = CellItem(false, c);
    if (!cell) return;
    TGroupGuildState& g = GroupGuild;
    if (Carrying()) {
        if (CarriedWaitsForAnswer()) return;
        if (!g.GuildManager) {
            MemberDonate();
        } else if (ItemTables.CarriedItem.Index >= kRightSource && ItemTables.CarriedItem.Index <= 299) {
            // Back into its cell the right click's way: a cell taken meanwhile sends it to a free one.
            form_.ReturnCarriedItem();
        } else if (ItemTables.CarriedItem.Index >= kLeftSource && ItemTables.CarriedItem.Index < kRightSource) {
            ManagerDropOnRight();
        }
        return;
    }
    if (g.GuildManager) {
        // A cell whose move waits keeps its item until the answer.
        if (cell->IsEmpty() || TItemsArea::WaitsForAnswer(*cell)) return;
        if (g.GuildStorageOwner > 0 && g.GuildStorageCategory == kTemporary &&
            form_.MessageBox().Show(GbkText(u8"你确定要开启(开启需要花费行会资金1千万)临时仓库吗？"), mbOK | mbCancel) !=
                mrOk)
            return;
        if (TClientItem* again = CellItem(false, c); again && !again->IsEmpty() && !TItemsArea::WaitsForAnswer(*again))
            PickUp(*again, kRightSource + c);
    } else if (right) {
        MemberClaim(*cell);
    }
}

void TGuildStorageWindow::ManagerDropOnRight() {
    if (SentItemWaits()) return;
    const int32_t serial = ItemTables.CarriedItem.Item.Serial();
    const bool points = serial == kGuildPointsSerial;
    auto ask = [this](const char8_t* prompt) {
        form_.MessageBox().MsgDlgInput.clear();
        form_.MessageBox().Show(GbkText(prompt), mbOK | mbInput);
        return form_.MessageBox().MsgDlgInput;
    };
    auto refuse = [this](const char8_t* text) { form_.MessageBox().Show(GbkText(text), mbOK); };
    // The put item waits on the mouse for the answer; the contribution share given by title or to a
    // player leaves it at once, its request recorded like a claim's so that no other goes out before
    // its answer.
    auto put = [&](int32_t kind, int32_t value, const std::string& text) {
        if (frmMain) frmMain->GroupGuildArea().SendGuildStoragePut(kind, serial, value, text);
        if (points && (kind == kByTitle || kind == kToPlayer)) {
            GroupGuild.GuildClaimSerial = serial;
            ResetCarriedItem();
        } else {
            NoteCarriedSent();
        }
    };
    switch (GroupGuild.GuildStorageCategory) {
        case kByPoints: {
            const std::string typed = ask(u8"请输入领取此物品所需要的行会贡献度：");
            int32_t value = 0;
            if (Trim(typed).empty() || StrToIntSafe(Trim(typed), 0) == 0) refuse(u8"所需行会贡献度不能为空或0！");
            else if (!TypedNumber(typed, value)) refuse(u8"请输入数字，请重新输入！");
            else put(kByPoints, value, "");
            break;
        }
        case kByTitle: {
            const std::string typed = ask(u8"请输入领取此物品所需要的行会封号编号：");
            int32_t value = 0;
            if (Trim(typed).empty()) {
                refuse(u8"行会封号编号不能为空！");
            } else if (!IsAllDigits(typed)) {
                refuse(u8"行会封号编号输入错误，请重新输入！");
            } else if (TypedNumber(typed, value)) {
                put(kByTitle, value, "");
            }
            break;
        }
        case kWarSupply:
            put(kWarSupply, 0, "");
            break;
        case kToPlayer: {
            const std::string typed = ask(u8"请输入领取此物品的玩家名字：");
            if (Trim(typed).empty()) {
                refuse(u8"玩家名字不能为空！");
            } else {
                put(kToPlayer, 0, typed);
            }
            break;
        }
        default:
            break;
    }
}

void TGuildStorageWindow::PaintPane(engine::TEngDWindow* pane, bool left) {
    if (!Actors.PlayerActor) return;
    const TGroupGuildState& g = GroupGuild;
    const int L = pane->AbsoluteX(pane->Left), T = pane->AbsoluteY(pane->Top);
    if (pane->ImageLibrary) {
        DrawPicture(pane->ImageLibrary->ImageAt(pane->ImageIndex), L, T);
        DrawPicture(pane->ImageLibrary->ImageAt(53), L + 102, T + 282);
        int32_t page = 0, pages = 0;
        if (g.GuildManager) {
            DrawPicture(pane->ImageLibrary->ImageAt(51), L + 229, T + 1);
            page = left ? g.GuildStoragePage2 : g.GuildStoragePage;
            pages = left ? g.GuildStoragePages2 : g.GuildStoragePages;
        } else {
            page = left && g.GuildStoragePage % 2 == 0 ? g.GuildStoragePage - 1 : g.GuildStoragePage;
            pages = g.GuildStorageLastPage;
        }
        DrawPlainText(L + 114, T + 284, kWhite, std::to_string(page) + "/" + std::to_string(pages));
    }
    TDrawScreen* screen = charwin::Screen();
    if (!left || !screen || Slots.HoverItem.IsEmpty()) return;
    std::array<std::string, 4> lines;
    bool usable = false;
    form_.BuildItemDescription(1, lines, usable);
    if (!lines[0].empty())
        screen->ShowItemHintBox(Input.MouseX + 10, Input.MouseY + 10, JoinItemHint(lines), 0, false, usable, {}, {});
}

void TGuildStorageWindow::PaneMouseMove(bool left, int x, int y, int mouseX, int mouseY) {
    Slots.HoverItem = TClientItem{};
    TDrawScreen* screen = charwin::Screen();
    if (!screen) return;
    screen->HideHintBox();
    if (!GroupGuild.GuildManager || x <= 230 || x >= 242 || y <= 2 || y >= 14) return;
    const char8_t* help =
        left ? u8"【未分配物品仓格】\\此仓格物品尚未设置分配条件，行会成员无法领取。\\管理者需要把这里的物品拖放(鼠标左键)到右侧的\\相应类别，进行分配条件设置，以便行会成员领取。\\管理者亦可将此类物品取回(鼠标右键)到自己背包，\\自己背包里的物品，也可以拖放(鼠标左键)到此处。\\(管理者对行会仓库存取不受条件限制亦无分数增长)"
             : u8"【仓库物品分类】\\左侧仓格的未分配物品和自己背包的物品，都可以\\根据需要选择相应的分类，拖放到右侧仓格进行分\\配，分配时可能需要进一步根据需要设定数值等。\\管理者可无条件取回已分配的物品到自己背包，或\\将其拖到左侧未分类仓格中。\\行会仓库容量(页数*48格)在界面顶部显示，而左\\右两侧仓格底部显示的页数，只表示对应分类中的\\物品大致数量。各分类物品的数量总和，不能超出\\行会仓库容量。\\* 当行会仓库容量不足，而又必须接收某些物品时，\\  系统会给分配一个限时的临时仓库，当临时仓库\\  中的物品全部取走或时间结束时此仓格消失。";
    screen->ShowHintBox(mouseX + 15, mouseY + 20, GbkText(help), argb::kLightYellow, false);
}

void TGuildStorageWindow::PaintCell(const engine::TEngDGrid& grid, bool leftGrid, int col, int row,
                                    const engine::TEngIntRect& rect) {
    form_.ItemFlashTime();
    const TClientItem* item = CellItem(leftGrid, row * kColumns + col);
    if (!item || item->IsEmpty()) return;
    engine::TEngEIImages* picture = ItemPicture(item->Std.Picture());
    const bool glow = picture && item->Std.GlowFlag() == 1;
    if (glow) form_.ItemLightTimeImg();
    const uint16_t count = StackCount(*item);
    DrawItemCell({picture, grid.AbsoluteX(rect.Left), grid.AbsoluteY(rect.Top), grid.ColWidth, grid.RowHeight, glow,
                  item->Std.Name(), count > 1 && item->Std.StackLimit() > 1 ? count : 0},
                 kBagCellLook);
}

void TGuildStorageWindow::PaintTab(engine::TEngDConTrol* sender) {
    const auto* button = static_cast<engine::TEngDButton*>(sender);
    const bool down = button->Pressed || button->Tag == GroupGuild.GuildStorageCategory;
    for (const Tab& tab : kTabs)
        if (form_.*tab.button == button) DrawCaptionButton(*button, down, 4, 2, GbkText(tab.caption));
}

}  // namespace vq
