/*
 * Runs the group window: nearby players who can be invited on the left, the group's members on the
 * right, and the buttons that invite, remove or refuse. Each paint rebuilds the nearby list from
 * the scene's actors, and clicks only store row numbers that the buttons later turn into names.
 * Row 0 of the nearby list is a fixed entry that leads to a prompt for a typed name. Membership
 * and the allow flag live in GroupGuild, whose member list is read in steps of three strings, the
 * name first.
 */
#include "dialogs/social/GroupWindow.h"

#include <algorithm>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainGroupGuild.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/TextColours.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/options/OptionsWindow.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/TickGuard.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

using charwin::DrawPlainText;

using argb::kRed;
using argb::kWhite;
using argb::kYellow;
constexpr int kRowHeight = 16, kListTop = 56, kListBottom = 240;
constexpr int kNearbyX = 26, kNearbyRight = 137, kMemberX = 172, kMemberRight = 284;
// The list area is 240 - 56 = 184 pixels high, room for 11 full rows of 16. A scroll step of 10
// keeps one row of the previous view in sight.
constexpr int32_t kNearbyRows = 11, kScrollStep = 10, kNearRows = 9;
constexpr uint32_t kAllowLockMs = 5000;

std::string ManualRow() { return GbkText(u8"手动招收成员"); }

bool IsMember(const std::string& name) {
    const std::vector<std::string>& members = GroupGuild.GroupMembers;
    return std::any_of(members.begin(), members.end(),
                       [&](const std::string& m) { return text::SameTextNoCase(m, name); });
}

// The name shown for a creature: its name before the first "*<".
std::string ListedName(const std::string& name) { return name.substr(0, name.find("*<")); }

}  // namespace

void TGroupWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DGroupDlg, 232, 145},
        {f.DGrpAllowGroup, 20, 18},
        {f.DGrpDlgClose, 250, 8},
        {f.DGrpCreate, 21, 202, 50, 22},
        {f.DGrpAddMem, 74, 202, 50, 22},
        {f.DGrpDelMem, 127, 202, 50, 22},
        // Each list's up and down buttons stand at its right: the nearby list's between the lists.
        {f.DBGroupUp, 143, 60},
        {f.DBGroupDown, 143, 170},
        {f.DBGroupUp1, 230, 60},
        {f.DBGroupDown1, 230, 170},
    });
    // clang-format on
}

void TGroupWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DGroupDlg, P, 120).IfPresent(),
        ImageOf(f.DBGroupUp, P, 297),
        ImageOf(f.DBGroupUp1, P, 297),
        ImageOf(f.DBGroupDown, P, 298),
        ImageOf(f.DBGroupDown1, P, 298),
        ImageOf(f.DGroupDlg, S, 120).IfPresent(),
        ImageOf(f.DGrpDlgClose, S, 109),
        // The allow box's mark is the options window's: the two boxes show the one permission alike.
        ImageOf(f.DGrpAllowGroup, S, kCheckMarkPicture).IfPresent(),
    });
}

void TGroupWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* window = f.DGroupDlg;
    window->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DGroupDlgDirectPaint(); };
    window->OnClick = [this, window](engine::TEngDConTrol*, int x, int y) {
        DGroupDlgClick(x - window->Left, y - window->Top);
    };
    f.DGrpAllowGroup->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DGrpAllowGroupDirectPaint(); };
    // The mark shows only while grouping is allowed: the whole box takes the click, ticked or not.
    f.DGrpAllowGroup->OnInRealArea = [](engine::TEngDConTrol*, int, int, bool& real) { real = true; };
    const std::pair<engine::TEngDButton*, void (TGroupWindow::*)()> clicks[] = {
        {f.DGrpAllowGroup, &TGroupWindow::DGrpAllowGroupClick}, {f.DGrpCreate, &TGroupWindow::DGrpCreateClick},
        {f.DGrpAddMem, &TGroupWindow::DGrpAddMemClick},         {f.DGrpDelMem, &TGroupWindow::DGrpDelMemClick},
        {f.DBGroupUp, &TGroupWindow::DBGroupUpClick},           {f.DBGroupDown, &TGroupWindow::DBGroupDownClick},
        {f.DBGroupUp1, &TGroupWindow::DBGroupUp1Click},         {f.DBGroupDown1, &TGroupWindow::DBGroupDown1Click},
        {f.DGrpDlgClose, &TGroupWindow::DGrpDlgCloseClick},
    };
    // The method pointer is copied into each callback, because the table is local to Bind and the
    // callbacks outlive it.
    for (const auto& [button, click] : clicks)
        button->OnClick = [this, handler = click](engine::TEngDConTrol*, int, int) { (this->*handler)(); };
    f.UsePressedFace({f.DBGroupUp, f.DBGroupDown, f.DBGroupUp1, f.DBGroupDown1});
    f.UsePressedFace({{f.DGrpCreate, u8"创建"}, {f.DGrpAddMem, u8"拒绝"}, {f.DGrpDelMem, u8"删除"},
                      {f.DGrpDlgClose, u8"X"}});
}

void TGroupWindow::ResetForPlay() {
    Close();
    GroupNearbyNames.clear();
    GroupNearbyTop = GroupMemberTop = GroupNearbySelected = GroupMemberSelected = 0;
}

void TGroupWindow::Close() { form_.DGroupDlg->SetVisible(false); }

// Row 0 is always the manual entry, even without a player, so DGrpCreateClick can take selection 0
// as a request for typed input.
void TGroupWindow::RebuildNearbyNames(const TActorList& actors) {
    GroupNearbyNames.assign(1, ManualRow());
    const TActor* player = Actors.PlayerActor;
    if (!player) return;
    for (const std::unique_ptr<TActor>& actor : actors) {
        if (actor->Dead || actor->Race != 0 || actor.get() == player) continue;
        // Only the vertical distance counts: with the player at row 100, rows 92 to 108 are near,
        // since the difference must stay below 9.
        if (std::abs(actor->CellY - player->CellY) >= kNearRows) continue;
        // Cut before the membership test, so the test sees the same name that the list shows and
        // an invitation sends.
        std::string name = ListedName(actor->UserName);
        if (!IsMember(name)) GroupNearbyNames.push_back(std::move(name));
    }
}

void TGroupWindow::DGroupDlgDirectPaint() {
    const engine::TEngDWindow* window = form_.DGroupDlg;
    DrawControlPicture(*window);
    // Rebuilt before the rows are counted and drawn. While no scene has been made, only the manual
    // entry is offered.
    if (TPlayScene* scene = frmMain ? frmMain->PlaySceneIfMade() : nullptr) RebuildNearbyNames(scene->ActorList);
    else GroupNearbyNames.assign(1, ManualRow());
    const int L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    const auto count = static_cast<int32_t>(GroupNearbyNames.size());
    // The offset is tested against the current count because the list may have shrunk since the
    // last scroll.
    for (int32_t i = GroupNearbyTop; i >= 0 && i < count && i < GroupNearbyTop + kNearbyRows; ++i) {
        const uint32_t color = i == GroupNearbySelected ? kRed : i == 0 ? kYellow : kWhite;
        DrawPlainText(L + kNearbyX, T + kListTop + (i - GroupNearbyTop) * kRowHeight, color,
                      GroupNearbyNames[static_cast<size_t>(i)]);
    }
    DrawPlainText(L + kMemberX, T + 34, kRed, GbkText(GroupGuild.AllowGroup ? u8"允许" : u8"禁止"));
    const std::vector<std::string>& members = GroupGuild.GroupMembers;
    // n counts members and n * 3 is the place of the name: member 2 is read from entry 6.
    for (size_t n = 0; n * 3 < members.size(); ++n) {
        const uint32_t color = static_cast<int32_t>(n) == GroupMemberSelected ? kRed : kWhite;
        DrawPlainText(L + kMemberX, T + kListTop + static_cast<int>(n) * kRowHeight, color, members[n * 3]);
    }
}

// The point is relative to the window, as Bind has subtracted its position. With y = 90 the row is
// (90 - 56) / 16 = 2, and a nearby list scrolled to 10 then selects entry 12.
void TGroupWindow::DGroupDlgClick(int x, int y) {
    if (y <= kListTop || y >= kListBottom) return;
    if (x > kNearbyX && x < kNearbyRight) GroupNearbySelected = GroupNearbyTop + (y - kListTop) / kRowHeight;
    if (x > kMemberX && x < kMemberRight) GroupMemberSelected = (y - kListTop) / kRowHeight + GroupMemberTop;
}

void TGroupWindow::DGrpAllowGroupClick() {
    // A click that the guard refuses changes nothing. An accepted one flips the flag at once,
    // without waiting for an answer, and then reports the new value.
    if (!GroupGuild.GroupActionTick.Take(sys::TickMs(), kAllowLockMs)) return;
    GroupGuild.AllowGroup = !GroupGuild.AllowGroup;
    if (frmMain) frmMain->GroupGuildArea().SendGroupAllow(GroupGuild.AllowGroup);
}

void TGroupWindow::DGrpAllowGroupDirectPaint() {
    if (GroupGuild.AllowGroup) DrawControlPicture(*form_.DGrpAllowGroup);
}

void TGroupWindow::DGrpCreateClick() {
    if (!frmMain) return;
    // The mark goes out before a name is known, so it is sent even when no invitation follows.
    frmMain->GroupGuildArea().SendGroupCreateMark();
    std::string name;
    if (GroupNearbySelected != 0) {
        if (GroupNearbySelected > 0 && static_cast<size_t>(GroupNearbySelected) < GroupNearbyNames.size())
            name = GroupNearbyNames[static_cast<size_t>(GroupNearbySelected)];
    } else {
        form_.MessageBox().MsgDlgStyle = 1;
        // The input is read as soon as Show returns, so this relies on Show not returning before
        // the prompt is closed.
        form_.MessageBox().Show(GbkText(u8"请输入邀请加入小组的玩家名."), mbOK | mbInput);
        name = form_.MessageBox().MsgDlgInput;
    }
    name = Trim(name);
    if (name.empty()) return;
    // The first invitation creates the group; once there are members the same button adds to it.
    if (GroupGuild.GroupMembers.empty()) frmMain->GroupGuildArea().SendGroupCreate(name);
    else frmMain->GroupGuildArea().SendGroupAddMember(name);
}

// Adds no one, despite its name: the button is captioned as a refusal and tells the server that
// grouping is not allowed. Adding members is done by DGrpCreateClick.
void TGroupWindow::DGrpAddMemClick() {
    if (frmMain) frmMain->GroupGuildArea().SendGroupAllow(false);
}

void TGroupWindow::DGrpDelMemClick() {
    const std::vector<std::string>& members = GroupGuild.GroupMembers;
    const auto entry = static_cast<size_t>(GroupMemberSelected) * 3;
    // A negative selection would wrap to a huge value in the cast, so its sign is tested too.
    // Selection 2 means entry 6, which a list of 6 strings does not have.
    if (GroupMemberSelected < 0 || entry >= members.size() || !frmMain) return;
    frmMain->GroupGuildArea().SendGroupRemoveMember(Trim(members[entry]));
}

void TGroupWindow::DBGroupUpClick() { GroupNearbyTop = std::max(0, GroupNearbyTop - kScrollStep); }

void TGroupWindow::DBGroupDownClick() {
    // The offset may go as far as the last entry: with 15 entries two presses go from 0 to 10 and
    // then to 14, where just the last one shows.
    const auto last = static_cast<int32_t>(GroupNearbyNames.size()) - 1;
    GroupNearbyTop = std::min(GroupNearbyTop + kScrollStep, std::max(last, 0));
}

// The member list does not scroll: both buttons keep its offset at 0.
void TGroupWindow::DBGroupUp1Click() { GroupMemberTop = std::max(0, GroupMemberTop - kScrollStep); }
void TGroupWindow::DBGroupDown1Click() { GroupMemberTop = std::max(0, GroupMemberTop - 1); }

void TGroupWindow::DGrpDlgCloseClick() { Close(); }

}  // namespace vq
