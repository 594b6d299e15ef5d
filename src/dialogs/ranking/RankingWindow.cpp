/*
 * Shows ranking boards one page at a time and turns button presses into page requests. Bind
 * connects the controls; a group button switches LevelOrderMode, a board button or the master
 * button goes through ChooseBoard, and the paging buttons go through AskPage. Both of those call
 * ResetLevelOrderBoards, which empties the rows and shows the current mode's buttons, before the
 * request is sent. The mode has to be set before that reset, which reads it. The state sits in
 * Feature.Ranking, so painting and clicking use whatever list CurrentList gives at that moment.
 */
#include "dialogs/ranking/RankingWindow.h"

#include <string>
#include <utility>

#include "core/ClMain.h"
#include "core/ClMainFeature.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/npc/NpcMarkup.h"
#include "engine/SoundUtil.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/text/Gbk.h"
#include "world/MShareFeature.h"

namespace vq {
namespace {

constexpr int32_t kRowsTop = 120, kRowStep = 22;
constexpr int32_t kClickTop = 151, kClickBottom = 393, kClickLeft = 323, kClickRight = 606;
// The picture drawn with a paged board is 423 plus the mode's distance from kPlayerPaging: 423 for
// players, 424 for heroes and 425 for the master board.
constexpr int32_t kModePictureX = 25, kModePictureY = 91, kFirstModePicture = 423;
constexpr uint32_t kSelectedColor = 0x00FFFF, kRowColor = 0xFFFFFF;
constexpr int32_t kSelectSound = 105;
// Sent where a page number goes, to ask for the player's own entry; ordinary pages count from 0.
constexpr int32_t kOwnEntryPage = -1;

// One field of a ranking record: a number or a length-prefixed name in a field of `size` bytes.
enum class Field : uint8_t { I32, U16, Name };
// at and size are bytes in the raw record, x is pixels from the window's left edge. For a name,
// size includes its length byte.
struct Column {
    Field type;
    size_t at;
    size_t size;
    int32_t x;
};
struct Layout {
    std::vector<Column> columns;
};

// The columns of the player (0), hero (1) and master (2) boards.
const Layout& LayoutOf(int32_t group) {
    // Built on the first call and kept, so the reference handed out stays valid. The fields follow
    // one another without gaps: a hero record needs 4 + 2 + 15 + 15 = 36 bytes, a player or master
    // record 24.
    static const Layout kLayouts[] = {
        {{{Field::I32, 0, 4, 55}, {Field::U16, 4, 2, 260}, {Field::Name, 6, 18, 115}}},
        {{{Field::I32, 0, 4, 38}, {Field::U16, 4, 2, 275}, {Field::Name, 6, 15, 165}, {Field::Name, 21, 15, 70}}},
        {{{Field::I32, 0, 4, 55}, {Field::I32, 4, 4, 260}, {Field::Name, 8, 16, 115}}},
    };
    return kLayouts[group];
}

// A field's text; a name's length byte is held inside its field.
std::string FieldText(const TRankingRecord& record, const Column& c) {
    // A record too short for this column gives an empty text, while columns that fit are still
    // shown: a 20-byte player record keeps both numbers but loses the name, which needs 6 + 18 =
    // 24.
    if (record.size() < c.at + c.size) return {};
    const uint8_t* p = record.data() + c.at;
    switch (c.type) {
        case Field::I32: return std::to_string(bytes::LoadI32(p));
        case Field::U16: return std::to_string(bytes::LoadU16(p));
        default: {
            // The text follows the length byte, so an 18-byte field holds at most 17 bytes of
            // text; a length byte of 200 is cut to 17.
            const size_t length = std::min<size_t>(p[0], c.size - 1);
            return std::string(reinterpret_cast<const char*>(p + 1), length);
        }
    }
}

// Must be asked before LayoutOf, which indexes its table without a check of its own.
bool KnownGroup(int32_t group) { return group >= 0 && group <= TRankingState::kMasterGroup; }

}  // namespace

TRankingWindow::TRankingWindow(TFrmDlg& form) : TDialogWindow(form), canvas_(&GameNpcCanvas()) {}

// The order matters: Bind numbers the buttons by position, and that number becomes the kind sent
// to the server, 1 for the overall board and 2 to 4 for the jobs. The hero set follows the same
// order.
std::vector<engine::TEngDButton*> TRankingWindow::PlayerBoardButtons() const {
    return {form_.DColonyHeroOrder, form_.DWarriorOrder, form_.DWizerdOrder, form_.DTaoistOrder};
}

std::vector<engine::TEngDButton*> TRankingWindow::HeroBoardButtons() const {
    return {form_.DHeroAllOrder, form_.DWarriorHeroOrder, form_.DWizerdHeroOrder, form_.DTaoistHeroOrder};
}

std::vector<engine::TEngDButton*> TRankingWindow::PagingButtons() const {
    return {form_.DLevelOrderIndex, form_.DLevelOrderPrev, form_.DLevelOrderNext, form_.DLevelOrderLastPage,
            form_.DMyLevelOrder};
}

void TRankingWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DLevelOrder, 236, 20},
        // No picture sizes its buttons: the close button in the top right corner, the groups on one
        // row, the board sets of the player and the hero on the same places of the next, 64 x 20 each,
        // 6 apart; the five paging buttons at the foot, 56 x 20 each, 6 apart.
        {f.DLevelOrderClose, 300, 8, 32, 20},
        {f.DIndividualOrder, 20, 40, 64, 20},
        {f.DHeroOrder, 90, 40, 64, 20},
        {f.DMasterOrder, 160, 40, 64, 20},
        {f.DColonyHeroOrder, 20, 64, 64, 20},
        {f.DWarriorOrder, 90, 64, 64, 20},
        {f.DWizerdOrder, 160, 64, 64, 20},
        {f.DTaoistOrder, 230, 64, 64, 20},
        {f.DHeroAllOrder, 20, 64, 64, 20},
        {f.DWarriorHeroOrder, 90, 64, 64, 20},
        {f.DWizerdHeroOrder, 160, 64, 64, 20},
        {f.DTaoistHeroOrder, 230, 64, 64, 20},
        {f.DLevelOrderIndex, 20, 400, 56, 20},
        {f.DLevelOrderPrev, 82, 400, 56, 20},
        {f.DLevelOrderNext, 144, 400, 56, 20},
        {f.DLevelOrderLastPage, 206, 400, 56, 20},
        {f.DMyLevelOrder, 268, 400, 56, 20},
    });
    // clang-format on
}

void TRankingWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DLevelOrder, P3, 420).IfPresent(),
    });
}

void TRankingWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* win = f.DLevelOrder;
    win->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DLevelOrderDirectPaint(); };
    win->OnClick = [this](engine::TEngDConTrol*, int x, int y) { DLevelOrderClick(x, y); };
    // The handler is copied into the button's callback because the callback outlives Bind. The
    // sender and the point are dropped; handlers that need them are set separately.
    const auto click = [](engine::TEngDButton* button, auto handler) {
        button->OnClick = [handler](engine::TEngDConTrol*, int, int) { handler(); };
    };
    click(f.DLevelOrderClose, [this] { DLevelOrderCloseClick(); });
    click(f.DIndividualOrder, [this] { DIndividualOrderClick(); });
    click(f.DHeroOrder, [this] { DHeroOrderClick(); });
    click(f.DMasterOrder, [this] { DMasterOrderClick(); });
    click(f.DLevelOrderIndex, [this] { DLevelOrderIndexClick(); });
    click(f.DLevelOrderPrev, [this] { DLevelOrderNextClick(false); });
    click(f.DLevelOrderNext, [this] { DLevelOrderNextClick(true); });
    click(f.DLevelOrderLastPage, [this] { DLevelOrderLastPageClick(); });
    click(f.DMyLevelOrder, [this] { DMyLevelOrderClick(); });
    f.DIndividualOrder->Tag = kPlayerBoards;
    f.DHeroOrder->Tag = kHeroBoards;
    f.DMasterOrder->Tag = TRankingState::kMasterGroup;
    for (const bool hero : {false, true}) {
        int32_t kind = 1;
        for (engine::TEngDButton* button : hero ? HeroBoardButtons() : PlayerBoardButtons()) {
            button->Tag = kind++;
            f.UsePressedFace({button});
            // The button is captured as well, because one handler serves its whole set and reads
            // the kind from the Tag when clicked.
            button->OnClick = [this, button, hero](engine::TEngDConTrol*, int, int) {
                if (hero) DHeroAllOrderClick(button);
                else DColonyHeroOrderClick(button);
            };
        }
    }
    for (engine::TEngDButton* button : PagingButtons()) f.UsePressedFace({button});
    // What each button does, for the plain face it shows without a picture.
    using Captioned = std::pair<engine::TEngDButton*, const char8_t*>;
    for (const auto& [button, caption] :
         {Captioned{f.DLevelOrderClose, u8"关闭"}, Captioned{f.DIndividualOrder, u8"人物"},
          Captioned{f.DHeroOrder, u8"英雄"}, Captioned{f.DMasterOrder, u8"师徒"},
          Captioned{f.DColonyHeroOrder, u8"综合"}, Captioned{f.DWarriorOrder, u8"战士"},
          Captioned{f.DWizerdOrder, u8"法师"}, Captioned{f.DTaoistOrder, u8"道士"},
          Captioned{f.DHeroAllOrder, u8"综合"}, Captioned{f.DWarriorHeroOrder, u8"战士"},
          Captioned{f.DWizerdHeroOrder, u8"法师"}, Captioned{f.DTaoistHeroOrder, u8"道士"},
          Captioned{f.DLevelOrderIndex, u8"首页"}, Captioned{f.DLevelOrderPrev, u8"上页"},
          Captioned{f.DLevelOrderNext, u8"下页"}, Captioned{f.DLevelOrderLastPage, u8"末页"},
          Captioned{f.DMyLevelOrder, u8"我的"}})
        button->Caption = GbkText(caption);
    f.UsePressedFace({f.DLevelOrderClose, f.DIndividualOrder, f.DHeroOrder, f.DMasterOrder});
}

void TRankingWindow::ResetForPlay() { form_.DLevelOrder->SetVisible(false); }

bool TRankingWindow::Shown() const { return form_.DLevelOrder->Visible; }

void TRankingWindow::Toggle() {
    form_.DLevelOrder->SetVisible(!form_.DLevelOrder->Visible);
    // Set before the reset, which chooses the buttons from it; a paged board left open earlier
    // would otherwise bring back its paging buttons.
    Feature.Ranking.LevelOrderMode = kPlayerBoards;
    ResetLevelOrderBoards();
    form_.DWMiniMap->SetVisible(!form_.DLevelOrder->Visible);
}

void TRankingWindow::ResetLevelOrderBoards() {
    TRankingState& r = Feature.Ranking;
    // Everything is hidden first because the player and hero board buttons stand on the same
    // places: two visible sets would lie on top of each other.
    for (const auto& set : {PlayerBoardButtons(), HeroBoardButtons(), PagingButtons()})
        for (engine::TEngDButton* button : set) button->Visible = false;
    r.ClearLists();
    const int32_t mode = r.LevelOrderMode;
    const std::vector<engine::TEngDButton*> shown = mode == kPlayerBoards ? PlayerBoardButtons()
                                                    : mode == kHeroBoards ? HeroBoardButtons()
                                                    : mode <= kMasterPaging ? PagingButtons()
                                                                            : std::vector<engine::TEngDButton*>{};
    for (engine::TEngDButton* button : shown) button->Visible = true;
}

void TRankingWindow::DLevelOrderDirectPaint() {
    const engine::TEngDWindow* win = form_.DLevelOrder;
    TRankingState& r = Feature.Ranking;
    const int32_t left = win->AbsoluteX(win->Left), top = win->AbsoluteY(win->Top);
    if (win->ImageLibrary) charwin::DrawPicture(win->ImageLibrary->ImageAt(win->ImageIndex), left, top);
    if (r.LevelOrderMode >= kPlayerPaging && r.LevelOrderMode <= kMasterPaging)
        charwin::DrawPicture(LibSlot::Prguse3, kFirstModePicture + r.LevelOrderMode - kPlayerPaging, left + kModePictureX,
                             top + kModePictureY);
    const std::vector<TRankingRecord>* list = r.CurrentList();
    // LevelOrderGroup picks the layout of the rows held, while LevelOrderBoardGroup is what
    // requests carry. With no list or an unknown group only the pictures appear.
    if (!list || !KnownGroup(r.LevelOrderGroup)) return;
    const Layout& layout = LayoutOf(r.LevelOrderGroup);
    for (size_t i = 0; i < list->size(); ++i) {
        const int32_t y = top + kRowsTop + kRowStep * int32_t(i);
        const uint32_t color = int32_t(i) == r.LevelOrderSelected ? kSelectedColor : kRowColor;
        for (const Column& column : layout.columns) canvas_->Text(left + column.x, y, FieldText((*list)[i], column), color);
    }
}

void TRankingWindow::DLevelOrderClick(int32_t x, int32_t y) {
    const engine::TEngDWindow* win = form_.DLevelOrder;
    TRankingState& r = Feature.Ranking;
    const int32_t rx = x - win->Left, ry = y - win->Top;
    const int32_t row = (ry - kClickTop) / kRowStep;
    const std::vector<TRankingRecord>* list = r.CurrentList();
    // The null test has to come before the size is read. A click outside the area or below the
    // last entry keeps the old selection and plays no sound.
    if (!KnownGroup(r.LevelOrderGroup) || rx < kClickLeft || rx > kClickRight || ry < kClickTop || ry > kClickBottom ||
        !list || row >= int32_t(list->size()))
        return;
    engine::PlaySound(kSelectSound);
    r.LevelOrderSelected = row;
}

void TRankingWindow::DLevelOrderCloseClick() { form_.DLevelOrder->SetVisible(false); }

// Only switches the button set and empties the rows: nothing is requested until a board button is
// pressed.
void TRankingWindow::DIndividualOrderClick() {
    Feature.Ranking.LevelOrderMode = kPlayerBoards;
    ResetLevelOrderBoards();
    Feature.Ranking.LevelOrderBoardGroup = 0;
}

void TRankingWindow::DHeroOrderClick() {
    Feature.Ranking.LevelOrderMode = kHeroBoards;
    ResetLevelOrderBoards();
    Feature.Ranking.LevelOrderBoardGroup = 1;
}

// Asks for page 0 of a board. The kind is passed on but not stored here, so callers with a choice
// of kinds store it themselves for later paging.
void TRankingWindow::ChooseBoard(int32_t mode, int32_t group, int32_t kind) {
    TRankingState& r = Feature.Ranking;
    r.LevelOrderMode = mode;
    // The paging buttons ask for the board on display, also after the window was reopened.
    r.LevelOrderBoardGroup = group;
    ResetLevelOrderBoards();
    if (frmMain) frmMain->FeatureArea().SendRankingQuery(0, group, kind);
}

// Serves all four player board buttons. The kind is kept because AskPage repeats it: a button with
// Tag 3 sends page 0, group 0, kind 3, and later pages use the same group and kind.
void TRankingWindow::DColonyHeroOrderClick(const engine::TEngDButton* sender) {
    Feature.Ranking.LevelOrderBoardKind = sender->Tag;
    ChooseBoard(kPlayerPaging, 0, sender->Tag);
}

void TRankingWindow::DHeroAllOrderClick(const engine::TEngDButton* sender) {
    Feature.Ranking.LevelOrderBoardKind = sender->Tag;
    ChooseBoard(kHeroPaging, 1, sender->Tag);
}

// The master group has no set of board buttons, so its group button asks for the first page at
// once.
void TRankingWindow::DMasterOrderClick() {
    ChooseBoard(kMasterPaging, TRankingState::kMasterGroup, 0);
}

// Asks for another page of the board whose group and kind are in the shared state. The old rows go
// at once, so the list stays empty until new ones are stored.
void TRankingWindow::AskPage(int32_t page) {
    ResetLevelOrderBoards();
    const TRankingState& r = Feature.Ranking;
    if (frmMain) frmMain->FeatureArea().SendRankingQuery(page, r.LevelOrderBoardGroup, r.LevelOrderBoardKind);
}

void TRankingWindow::DLevelOrderIndexClick() { AskPage(0); }

// Pages count from 0: with 3 pages, next works on pages 0 and 1 and does nothing on 2. At either
// end no request goes out and the rows stay.
void TRankingWindow::DLevelOrderNextClick(bool next) {
    const TRankingState& r = Feature.Ranking;
    if (next && r.LevelOrderPage < r.LevelOrderPageCount - 1) AskPage(r.LevelOrderPage + 1);
    if (!next && r.LevelOrderPage > 0) AskPage(r.LevelOrderPage - 1);
}

void TRankingWindow::DLevelOrderLastPageClick() { AskPage(Feature.Ranking.LevelOrderPageCount - 1); }

void TRankingWindow::DMyLevelOrderClick() {
    Feature.Ranking.LevelOrderSelected = 0;
    AskPage(kOwnEntryPage);
}

}  // namespace vq
