// The meridian page: one meridian at a time with its body picture, acupoints and state; the buttons
// that choose the meridian, open the next acupoint (request 26002) and train the meridian (26001).
#include <array>
#include <initializer_list>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"

namespace vq {
namespace {

using charwin::DrawPicture;
using charwin::DrawText;

// The least time between two changes of the blink. The change happens while painting, so a slow
// frame makes a phase longer.
constexpr uint32_t kBlinkMs = 200;
constexpr int kPointSize = 10;

struct Acupoint {
    const char8_t* name;
    int32_t mx, my;  // marker, from the page's corner (L + 38, T + 52)
    int32_t nx, ny;  // name
};
// The outer index is SelectedMeridian, the inner one the acupoint's place in the opening order.
// Both match the button tags set in BindMeridianPage, so reordering entries changes which acupoint
// a button stands for.
constexpr std::array<std::array<Acupoint, 5>, 4> kAcupoints{{
    {{{u8"幽门", 38, 30, 83, 35}, {u8"通谷", 36, 57, 81, 62}, {u8"商曲", 38, 83, 2, 88},
      {u8"四满", 46, 105, 6, 110}, {u8"横骨", 52, 87, 87, 92}}},
    {{{u8"晴明", 50, 24, 5, 29}, {u8"盘缺", 49, 64, 4, 69}, {u8"交信", 55, 104, 91, 109},
      {u8"照海", 62, 142, 22, 147}, {u8"然骨", 66, 184, 26, 189}}},
    {{{u8"廉泉", 47, 37, 2, 42}, {u8"期门", 41, 67, 86, 72}, {u8"府舍", 40, 106, 0, 111},
      {u8"冲门", 36, 139, 76, 144}, {u8"筑宾", 32, 174, 67, 179}}},
    {{{u8"承浆", 48, 20, 3, 25}, {u8"天突", 49, 40, 94, 45}, {u8"鸠尾", 50, 61, 3, 66},
      {u8"气海", 48, 85, 93, 90}, {u8"曲骨", 50, 109, 3, 114}}},
}};

struct Meridian {
    const char8_t* button;
    const char8_t* training;
};
// Indexed like kAcupoints, by the tag of the meridian buttons and by SelectedMeridian.
constexpr std::array<Meridian, 4> kMeridians{{
    {u8"冲脉", u8"修炼冲脉"}, {u8"阴硗", u8"修炼阴跷"}, {u8"阴维", u8"修炼阴维"}, {u8"任脉", u8"修炼任脉"}}};

constexpr std::array<const char8_t*, 5> kStageDigits{u8"一", u8"二", u8"三", u8"四", u8"五"};

// The four state characters of a meridian; none for a stage above 5.
std::array<const char8_t*, 4> StateCharacters(uint8_t open, uint8_t stage) {
    // The open count is tested first: until all five acupoints are open, the stage has no effect
    // on the text. With five open, stage 0 gives the "opened" text and stage 3 starts with the
    // third digit.
    if (open <= 4) return {u8"经", u8"络", u8"未", u8"通"};
    if (stage == 0) return {u8"经", u8"络", u8"已", u8"通"};
    if (stage <= 5) return {kStageDigits[stage - 1], u8"重", u8"经", u8"络"};
    return {nullptr, nullptr, nullptr, nullptr};
}

}  // namespace

void TFrmDlg::BindMeridianPage() {
    int32_t tag = 0;
    // The tag becomes SelectedMeridian on a click, so this order has to match the rows of
    // kAcupoints and kMeridians.
    for (engine::TEngDButton* b : {cmButt, yqButt, ywButt, rmButt}) {
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { cmButtClick(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { cmButtDirectPaint(sender); };
    }
    tag = 0;
    // The tag is the acupoint's index from 0. Comparing it with the number of open acupoints tells
    // whether the point is open, next or still out of reach.
    for (engine::TEngDButton* b : {OpenmaiButt1, OpenMaiButt2, OpenMaiButt3, OpenMaiButt4, OpenMaiButt5}) {
        b->Tag = tag++;
        b->OnDblClick = [this](engine::TEngDConTrol* sender) { OpenmaiButt1DblClick(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { OpenmaiButt1DirectPaint(sender); };
    }
    ButtChongmai->OnClick = [this](engine::TEngDConTrol*, int, int) { ButtChongmaiClick(); };
    ButtChongmai->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { ButtChongmaiDirectPaint(sender); };
}

void TFrmDlg::cmButtClick(engine::TEngDConTrol* sender) {
    SelectedMeridian = static_cast<uint8_t>(sender->Tag);
    // The same five acupoint buttons serve every meridian, so they have to be moved whenever the
    // selection changes.
    LayoutMeridianPoints();
}

// Puts the acupoint buttons over the markers of the selected meridian. It leaves them where they
// are when the selection is outside the table.
void TFrmDlg::LayoutMeridianPoints() {
    if (SelectedMeridian >= kAcupoints.size()) return;
    size_t k = 0;
    for (engine::TEngDButton* b : {OpenmaiButt1, OpenMaiButt2, OpenMaiButt3, OpenMaiButt4, OpenMaiButt5}) {
        const Acupoint& point = kAcupoints[SelectedMeridian][k++];
        // The button stands 5 pixels right of and below its marker's offset. For the first point
        // of meridian 0 the marker is at 38 + 38 = 76 and the button at 81; the blink painter
        // takes the 5 off again.
        b->Left = 43 + point.mx;
        b->Top = 57 + point.my;
        b->Width = kPointSize;
        b->Height = kPointSize;
    }
}

// Acupoints open strictly in order. With two open, tags 0 and 1 report "already open", tags 3 and
// 4 ask for the earlier one first, and tag 2 sends the request.
void TFrmDlg::OpenmaiButt1DblClick(engine::TEngDConTrol* sender) {
    if (SelectedMeridian >= kAcupoints.size()) return;
    const int32_t open = Character.OpenAcupoints(SelectedMeridian), k = sender->Tag;
    if (open > 0 && open > k) {
        OpenNpcDialog(0, 0, 0, "", GbkText(u8"当前穴位早已打通！！！"));
    } else if (open < k) {
        OpenNpcDialog(0, 0, 0, "", GbkText(u8"您需要先打通上一级筋脉！！！"));
    } else if (frmMain) {
        // The request counts acupoints from 1: with two open it asks for number 3.
        frmMain->SendOpenPulseQuery(SelectedMeridian, open + 1);
    }
}

void TFrmDlg::ButtChongmaiClick() {
    if (SelectedMeridian >= kAcupoints.size() || !frmMain) return;
    // Asks for the stage after the current one, so a meridian at stage 2 sends 3. The local stage
    // is not touched here.
    frmMain->SendRushPulse(SelectedMeridian, Character.MeridianStage(SelectedMeridian) + 1);
}

void TFrmDlg::PaintMeridianPage(int L, int T) {
    const TCharacterState& c = Character;
    // Each later meridian's button appears once all five acupoints of the one before it are open.
    // This is worked out at every paint, so it follows the character's state without a separate
    // update.
    yqButt->Visible = c.OpenAcupoints(0) > 4;
    ywButt->Visible = c.OpenAcupoints(1) > 4;
    rmButt->Visible = c.OpenAcupoints(2) > 4;
    DrawPicture(LibSlot::Prguse, 804, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 2, true);
    const size_t m = SelectedMeridian;
    // The background and the tab labels are already drawn; everything below indexes the tables by
    // m.
    if (m >= kAcupoints.size()) return;
    const int F = L + 38, G = T + 52;
    const uint8_t open = c.OpenAcupoints(m), stage = c.MeridianStage(m);
    const bool male = Actors.PlayerActor->Sex == 0;
    // Meridian 0 has body pictures of its own, 821 and 823; the other three share 820 and 822.
    const int32_t body = m == 0 ? (male ? 821 : 823) : (male ? 820 : 822);
    DrawPicture(LibSlot::Prguse, body, F, G);
    DrawPicture(LibSlot::Prguse, 830 + int32_t(m), F + 100, G);
    DrawPicture(LibSlot::Prguse, 840 + int32_t(m), F, G);
    for (const Acupoint& point : kAcupoints[m]) DrawText(F + point.nx, G + point.ny, MeridianTextColor, GbkText(point.name));
    int y = G + 139;
    for (const char8_t* character : StateCharacters(open, stage)) {
        if (character) DrawText(F + 108, y, MeridianTextColor, GbkText(character));
        // The line advances even for a missing character, so each of the four keeps its own place,
        // 14 pixels apart.
        y += 14;
    }
    // Each meridian has a block of ten picture numbers, of which stages 0 to 5 are used: meridian
    // 2 at stage 3 draws 861 + 20 + 3 = 884.
    if (stage <= 5) DrawPicture(LibSlot::Prguse, 861 + 10 * int32_t(m) + stage, F, G);
    if (open > 5) return;
    // Acupoints below the open count get picture 851, the rest 852. The next one to open also gets
    // the blinking picture from its own button's painter.
    for (size_t k = 0; k < kAcupoints[m].size(); ++k)
        DrawPicture(LibSlot::Prguse, k < open ? 851 : 852, F + kAcupoints[m][k].mx, G + kAcupoints[m][k].my);
}

void TFrmDlg::cmButtDirectPaint(engine::TEngDConTrol* sender) {
    auto* button = static_cast<engine::TEngDButton*>(sender);
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    DrawPicture(LibSlot::Prguse, sender->Tag == SelectedMeridian ? 1178 : 1179, x, y);
    if (sender->Tag < 0 || sender->Tag >= int32_t(kMeridians.size())) return;
    // The caption moves one pixel right and down while the button is held, so it seems to sink
    // with it.
    const int shift = button->Pressed ? 1 : 0;
    charwin::DrawPlainText(x + 3 + shift, y + 5 + shift, charwin::kWhite, GbkText(kMeridians[size_t(sender->Tag)].button));
}

void TFrmDlg::OpenmaiButt1DirectPaint(engine::TEngDConTrol* sender) {
    // Only the next acupoint to open blinks. With all five open the count is 5, which matches none
    // of the tags 0 to 4, so the blinking stops.
    if (SelectedMeridian >= kAcupoints.size() || sender->Tag != Character.OpenAcupoints(SelectedMeridian)) return;
    TCharacterState& c = Character;
    const uint32_t now = sys::TickMs();
    // The phase and its time are kept in Character, not in the button. One button at most gets
    // past the test above, so the phase is not flipped twice in a frame.
    if (now - c.AcupointBlinkTick > kBlinkMs) {
        c.AcupointBlink = !c.AcupointBlink;
        c.AcupointBlinkTick = now;
    }
    if (c.AcupointBlink)
        DrawPicture(LibSlot::Prguse, 853, sender->AbsoluteX(sender->Left - 5), sender->AbsoluteY(sender->Top - 5),
                    charwin::kAdd);
}

void TFrmDlg::ButtChongmaiDirectPaint(engine::TEngDConTrol* sender) {
    const bool pressed = static_cast<engine::TEngDButton*>(sender)->Pressed;
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    DrawPicture(LibSlot::Prguse, pressed ? 902 : 901, x, y);
    // The face is drawn for any selection; the caption needs a row in kMeridians.
    if (SelectedMeridian >= kMeridians.size()) return;
    charwin::DrawPlainText(x + (pressed ? 2 : 1), y + (pressed ? 5 : 4), charwin::kWhite,
                           GbkText(kMeridians[SelectedMeridian].training));
}

}  // namespace vq
