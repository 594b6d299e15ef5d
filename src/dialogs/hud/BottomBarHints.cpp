// The hints of the bottom bar: each button's name with its hot key, the health and mana values, the
// job and level, experience and weight figures of the bar, the chat links over the bar, the drinking
// gauges, and the acupoint buttons of the meridian pages.
#include "dialogs/hud/BottomBarWindow.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareUserState.h"

namespace vq {

namespace {

using argb::kRed;
using argb::kWhite;
using argb::kYellow;
// Label hints and the health and mana hint open this many pixels right of and below the mouse,
// after its place has been turned into screen coordinates.
constexpr int kLabelOffset = 10;
constexpr int kFigureOffset = 5;
// Added back after the label's measured width is taken off the gauge's left edge: a label 60
// pixels wide starts 24 pixels left of the gauge.
constexpr int kDrunkLabelShift = 36;

// A pointer to member names the button without a form, so the table can be a constant; form_
// supplies the object when an entry is used.
struct ButtonLabel {
    engine::TEngDButton* TFrmDlg::*button;
    const char8_t* label;
};
// One row here gives a button both its mouse handler, in BindBarHints, and its text, in
// BarButtonLabel. The combo button is absent because its text depends on Bar.ComboReady.
const ButtonLabel kButtonLabels[] = {
    {&TFrmDlg::DBotMiniMap, u8"小地图(V)"},       {&TFrmDlg::DBotTrade, u8"交易(T)"},
    {&TFrmDlg::DBotGuild, u8"行会(G)"},           {&TFrmDlg::DBotGroup, u8"编组(P)"},
    {&TFrmDlg::DBotPlusAbil, u8"属性点"},         {&TFrmDlg::DBotLogout, u8"更换角色\\(Alt+X)"},
    {&TFrmDlg::DBotExit, u8"退出游戏\\(Alt+Q)"},  {&TFrmDlg::DBotMemo, u8"商铺(B)"},
    {&TFrmDlg::DMyState, u8"装备(F10)"},          {&TFrmDlg::DMyBag, u8"背包(F9)"},
    {&TFrmDlg::DMyMagic, u8"技能(F11)"},          {&TFrmDlg::DOption, u8"摆摊(D)"},
    {&TFrmDlg::RefusePublicChat, u8"拒绝所有公聊信息"}, {&TFrmDlg::RefuseWHISPER, u8"拒绝所有私聊信息"},
    {&TFrmDlg::Refuseguild, u8"拒绝行会聊天信息"}, {&TFrmDlg::AutoCRY, u8"情感(F)"},
    {&TFrmDlg::DInternet, u8"任务"},              {&TFrmDlg::DSayRecord, u8"查询(C)"},
    {&TFrmDlg::DCallFHero, u8"召唤副将英雄"},     {&TFrmDlg::DHelp, u8"摆摊(D)"},
    {&TFrmDlg::DItemsUpBut, u8"装备加星"},        {&TFrmDlg::DbtMessage, u8"坐骑(H)"},
    {&TFrmDlg::CallHero, u8"召唤英雄"},           {&TFrmDlg::HeroState, u8"英雄状态信息"},
    {&TFrmDlg::HeroPackage, u8"英雄包裹"},        {&TFrmDlg::RelationSystem, u8"关系系统"},
    {&TFrmDlg::Challenge, u8"选项(F12)"},         {&TFrmDlg::CharacterSranking, u8"人物排行"},
};

// The acupoints' names by point (row) and meridian (column).
constexpr const char8_t* kAcupointNames[5][4] = {
    {u8"幽门穴", u8"晴阴穴", u8"廉泉穴", u8"承浆穴"}, {u8"通谷穴", u8"盘缺穴", u8"期门穴", u8"天突穴"},
    {u8"商曲穴", u8"交信穴", u8"府舍穴", u8"鸠尾穴"}, {u8"四满穴", u8"照海穴", u8"冲门穴", u8"气海穴"},
    {u8"横骨穴", u8"然谷穴", u8"筑宾穴", u8"曲骨穴"},
};

// A share in per cent, 0 without a capacity.
int Percent(int32_t part, int32_t whole) { return whole > 0 ? IntMax(0, part * 100 / whole) : 0; }

// The arguments must match the format's specifiers in type and number, as the compiler can't check
// a format built at run time. Text arguments must already be GBK, as JobName's result is.
template <class... Args>
std::string Format(const char8_t* gbkFormat, Args... args) {
    // Converting before formatting is harmless to the specifiers: the second byte of a GBK
    // character is never a per cent sign.
    const std::string format = GbkText(gbkFormat);
    // Holds 255 bytes and the terminator; snprintf cuts a longer text there.
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), args...);
    return text;
}

// A job above 2 gives an empty name, so the level hint still appears with its job left blank.
std::string JobName(uint8_t job) {
    static const char8_t* const kJobs[] = {u8"战士", u8"法师", u8"道士"};
    return job < std::size(kJobs) ? GbkText(kJobs[job]) : std::string();
}

}  // namespace

void TBottomBarWindow::BindBarHints() {
    TFrmDlg& f = form_;
    const auto move = [this](engine::TEngDConTrol* sender, engine::ShiftState, int x, int y) {
        DBotMouseMove(sender, x, y);
    };
    // The member is dereferenced without a test, so each button in the table must exist before
    // this runs.
    for (const ButtonLabel& entry : kButtonLabels) (f.*entry.button)->OnMouseMove = move;
    // These have no row in the table. ShowBarHint has no text for DBotFriend, RefuseCRY and
    // EngDButton3, so moving over them just clears the previous hint.
    for (engine::TEngDConTrol* control : std::initializer_list<engine::TEngDConTrol*>{
             f.DBottom, f.DBotFriend, f.DButtonHP, f.DButtonMP, f.DDrunkScale, f.buttUseBatter, f.RefuseCRY,
             f.EngDButton3, f.DLiquorProgress, f.DHeroLiquorProgress})
        control->OnMouseMove = move;
}

// An empty result tells ShowBarHint that the control has no label and that it should try the
// gauges, globes and bar instead.
std::string TBottomBarWindow::BarButtonLabel(const engine::TEngDConTrol* sender) const {
    const TFrmDlg& f = form_;
    if (sender == f.buttUseBatter) {
        return GbkText(Bar.ComboReady ? u8"当前可以释放连击(CTRL+D)！" : u8"当前不可以释放连击！");
    }
    for (const ButtonLabel& entry : kButtonLabels) {
        if (f.*entry.button == sender) return GbkText(entry.label);
    }
    return {};
}

// Points open in order, and opened counts those done. With opened at 2, tags 0 and 1 are open, tag
// 2 is next and tags 3 and 4 are still locked. A meridian or tag outside the name table gives an
// empty hint.
TBottomBarWindow::AcupointHint TBottomBarWindow::AcupointHintFor(int meridian, int tag, int opened, int needLevel, int level) {
    if (meridian < 0 || meridian > 3 || tag < 0 || tag > 4) return {};
    const int point = tag + 1;
    const std::string name = GbkText(kAcupointNames[tag][meridian]);
    if (opened >= point) return {name + GbkText(u8"：已打通"), kYellow};
    if (opened == point - 1) {
        // Reaching the level is enough: with needLevel 10, level 9 shows red and level 10 yellow.
        return {name + GbkText(u8"：待打通\\") + Format(u8"需要内功等级%d级", needLevel), level < needLevel ? kRed : kYellow};
    }
    return {name + GbkText(u8"：当前不可打通"), kRed};
}

void TBottomBarWindow::DBotMouseMove(engine::TEngDConTrol* sender, int x, int y) {
    if (frmMain) ShowBarHint(sender, x, y, frmMain->DrawScreen());
}

void TBottomBarWindow::ShowBarHint(engine::TEngDConTrol* sender, int x, int y, TDrawScreen& screen) {
    const TFrmDlg& f = form_;
    // Done before the player test, so an old hint goes even when there is no player to describe.
    screen.HideHintBox();
    TActor* player = Actors.PlayerActor;
    if (!player) return;
    const TActorAbility& a = player->Abil;
    // Places relative to the sender's parent, on the screen.
    const int screenX = sender->AbsoluteX(x), screenY = sender->AbsoluteY(y);
    if (const std::string label = BarButtonLabel(sender); !label.empty()) {
        screen.ShowHintBox(screenX + kLabelOffset, screenY + kLabelOffset, label, kYellow, false);
        return;
    }
    if (sender == f.DDrunkScale) {
        const engine::TEngDButton* gauge = f.DDrunkScale;
        // Measures the unfilled format, so the hint doesn't shift sideways as the number gains
        // digits. Without ImageDraw the width counts as 0 and the hint still opens, further right.
        const int width = ImageDraw ? ImageDraw->MeasureWidth(engine::WideFromGbk(GbkText(u8"醉酒度: %d"))) : 0;
        // Anchored to the gauge's bottom edge, not to the mouse. A drunkenness of 30 with a
        // capacity of 200 reads 15%.
        screen.ShowHintBox(gauge->AbsoluteX(gauge->Left) - width + kDrunkLabelShift,
                           gauge->AbsoluteY(gauge->Top) + gauge->Height,
                           Format(u8"醉酒度: %d", Percent(a.Drunkenness, a.LiquorCapacity)) + "%", kWhite, false);
    } else if (sender == f.DLiquorProgress || sender == f.DHeroLiquorProgress) {
        // The second gauge belongs to the companion, which may be absent; then no hint opens.
        const TActor* owner = sender == f.DLiquorProgress ? player : Actors.CompanionActor;
        if (!owner) return;
        screen.ShowHintBox(sender->AbsoluteX(sender->Left), sender->AbsoluteY(sender->Top) + sender->Height,
                           Format(u8"酒量提升进度%d", Percent(owner->Abil.LiquorProgress, owner->Abil.LiquorCapacity)) +
                               "%",
                           kWhite, false);
    } else if (sender == f.DButtonHP || sender == f.DButtonMP) {
        // Both globes give the same text, with health and mana together.
        screen.ShowHintBox(screenX + kLabelOffset, screenY + kLabelOffset,
                           Format(u8"生命值:%d/%d\\魔法值:%d/%d", a.HP, a.MaxHP, a.MP, a.MaxMP), kWhite, false);
    } else if (sender == f.DBottom) {
        // The other character's view loses its line highlight once the mouse is over the bar. A chat link
        // under the mouse becomes the hover item. The figures lie beside the chat rows, so their hint comes
        // after the link's and stays.
        UserStateView.Hover = UserStateLine::None;
        form_.ChatLinkHover(x, y);
        ShowBarFigureHint(x, y, screen);
    }
}

// Needs a player, which ShowBarHint has checked, and takes x and y as screen coordinates, since
// they are compared with the screen height directly.
void TBottomBarWindow::ShowBarFigureHint(int x, int y, TDrawScreen& screen) {
    const TActor& player = *Actors.PlayerActor;
    const TActorAbility& a = player.Abil;
    const int h = Screen.ScreenHeight;
    std::string text;
    // On a screen 600 high, the level area starts at y 570, experience covers 572 to 580 and
    // weight 586 to 594; the gap between the last two gives no hint.
    if (x > 149 && x < 176 && y >= h - 30) {
        // The temporary name lives until the whole statement ends, so its c_str() stays valid
        // during formatting.
        text = Format(u8"职业:%s 等级: %d", JobName(player.Job).c_str(), int(a.Level));
    } else if (x > 693 && y >= h - 28 && y <= h - 20) {
        text = Format(u8"经验值:%u/%u", unsigned(a.Exp), unsigned(a.MaxExp));
    } else if (x > 693 && y >= h - 14 && y <= h - 6) {
        text = Format(u8"背包重量:%d/%d", int(a.Weight), int(a.MaxWeight));
    }
    if (!text.empty()) screen.ShowHintBox(x + kFigureOffset, y + kFigureOffset, text, kWhite, true);
}

}  // namespace vq
