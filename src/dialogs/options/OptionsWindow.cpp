/*
 * Runs the options window from one table, kBoxes, which gives each check box its bounds, its
 * action and its mark. A click is made relative to the window, BoxAt finds the box, and the switch
 * in DWinVqLeiguaClick carries out its action on the player's option bytes, the group permission
 * or the sound. Painting walks the same table and asks BoxOn which marks to draw, so a click shows
 * up on the next paint without further notice. The file is written only on closing, not after each
 * click.
 */
#include "dialogs/options/OptionsWindow.h"

#include <string_view>

#include "core/ClMain.h"
#include "core/ClMainChat.h"
#include "core/ClMainGroupGuild.h"
#include "core/OptionsFile.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"

namespace vq {

namespace {

using O = TActor::Options;

constexpr int32_t kCheckMark = kCheckMarkPicture, kNameMark = 1060;
constexpr int kColumnA = 24, kColumnB = 140, kBoxWidth = 15;

// What a click on a box does.
enum class Action {
    Toggle,        // the flag flips
    SixItemBelt,   // the flag flips, then the belt rule for a ShowSixItem click
    ZnBelt,        // the flag flips, then the belt rule for a ZnShowSixItem click
    Exclusive,     // the flag flips; when now on, `other` goes off
    Command,       // the flag flips, then the command goes out
    CommandOnly,   // the command goes out; the flag waits for the server
    LockPassword,  // clears or sets the lock password by command; the flag waits for the server
    Group,         // the group permission flips and goes out
    Sound,         // the sound goes off or on
};

// One check box: its column's left bound and its row's bounds (all excluded), what it shows and does,
// and where its mark goes relative to the window.
struct CheckBox {
    // With the bounds excluded, a box at left 24 and top 55 with bottom 70 takes x from 25 to 38
    // and y from 56 to 69.
    int left, top, bottom;
    Action action;
    uint8_t O::*flag = nullptr;
    std::u8string_view command = {};
    uint8_t O::*other = nullptr;
    int32_t mark = kCheckMark;
    // These defaults read left and top, so those two must stay declared before them: members are
    // initialised in order of declaration.
    int markX = left, markY = top;
};

// The rows of one column do not overlap, so a point hits one box at most and the order of entries
// does not matter. An entry's action decides which fields it must fill: all actions but Group and
// Sound need a flag, Exclusive also needs other, and Command and CommandOnly need a command.
const CheckBox kBoxes[] = {
    {kColumnA, 55, 70, Action::Toggle, &O::AutoPickup},
    {kColumnA, 77, 92, Action::Toggle, &O::NoShift},
    {kColumnA, 121, 136, Action::SixItemBelt, &O::ShowSixItem},
    {kColumnA, 143, 158, Action::ZnBelt, &O::ZnShowSixItem},
    {kColumnA, 171, 186, Action::Group},
    {kColumnA, 193, 208, Action::Command, &O::AllowGuildJoin, u8"@加入行会"},
    {kColumnA, 215, 230, Action::Command, &O::AllowWhisper, u8"@拒绝私聊"},
    {kColumnA, 237, 252, Action::Command, &O::AllowGuildChat, u8"@拒绝行会聊天"},
    {kColumnA, 259, 274, Action::Command, &O::AllowGroupChat, u8"@拒绝组队聊天"},
    {kColumnA, 287, 302, Action::LockPassword, &O::HasLockPassword},
    {kColumnA, 309, 324, Action::CommandOnly, &O::LoginLockOn, u8"@登陆锁"},
    {kColumnB, 55, 70, Action::Toggle, &O::ShowNpcName},
    {kColumnB, 77, 92, Action::Toggle, &O::ShowMonName},
    {kColumnB, 99, 111, Action::Toggle, &O::ShowItemName},
    {kColumnB, 121, 136, Action::Exclusive, &O::ShowSimName, {}, &O::ShowTotName, kNameMark, 143, 124},
    {kColumnB, 143, 158, Action::Exclusive, &O::ShowTotName, {}, &O::ShowSimName, kNameMark, 143, 146},
    {kColumnB, 171, 186, Action::Command, &O::AllowTrade, u8"@拒绝交易"},
    {kColumnB, 193, 208, Action::Command, &O::AllowUnion, u8"@允许天地合一"},
    {kColumnB, 215, 230, Action::Command, &O::AllowGuildUnion, u8"@允许行会合一"},
    {kColumnB, 237, 252, Action::Command, &O::AllowSpouseTeleport, u8"@允许夫妻传送"},
    {kColumnB, 259, 274, Action::Command, &O::AllowMentorTeleport, u8"@允许师徒传送"},
    {kColumnB, 287, 302, Action::Sound},
    {kColumnB, 305, 320, Action::Toggle, &O::ShowBlood, {}, nullptr, kCheckMark, kColumnB, 309},
};

const CheckBox* BoxAt(int x, int y) {
    for (const CheckBox& box : kBoxes) {
        if (x > box.left && x < box.left + kBoxWidth && y > box.top && y < box.bottom) return &box;
    }
    return nullptr;
}

bool BoxOn(const CheckBox& box, const O& options) {
    switch (box.action) {
        // Group and Sound entries have a null flag, so they must be answered before the default
        // case, which dereferences it. A new action without a flag needs its own case here too.
        case Action::Group: return GroupGuild.AllowGroup;
        // The box is marked while the sound is off, not while it is on.
        case Action::Sound: return engine::Sound.SoundVolume == kSoundOffVolume;
        default: return options.*box.flag != 0;
    }
}

// -5000 turns the sound on (0), any other volume turns it off; the music takes the same volume.
void ToggleSound() {
    engine::TSoundState& sound = engine::Sound;
    // SoundOff is worked out from the old volume, so it must come before the volume is
    // overwritten. A volume of -300 counts as on and becomes -5000; the next click gives 0, as the
    // -300 is not remembered.
    sound.SoundOff = sound.SoundVolume != kSoundOffVolume;
    sound.SoundVolume = sound.SoundOff ? kSoundOffVolume : 0;
    sound.MusicVolume = sound.SoundVolume;
}

void SendCommand(std::u8string_view command) {
    if (frmMain) frmMain->ChatArea().SendChatLine(GbkText(command));
}

void Flip(uint8_t& flag) { flag = flag ? 0 : 1; }

void DrawLibraryPicture(const engine::TEngDConTrol& window, int32_t index, int x, int y) {
    if (engine::TEngEIImages* picture = window.ImageLibrary ? window.ImageLibrary->ImageAt(index) : nullptr)
        ImageDraw->DrawImage(picture, x, y, 2, 255);
}

}  // namespace

// Combinations that match no branch leave the belt window as it is. For example, switching
// ShowSixItem off while ZnShowSixItem stays on changes nothing, and neither does a ZnShowSixItem
// click that ends with both on.
void ApplyBeltRule(const TActor::Options& options, bool sixItemClicked) {
    if (!FrmDlg) return;
    const bool six = options.ShowSixItem, zn = options.ZnShowSixItem;
    if (six && !zn) FrmDlg->DBeltDlg->SetVisible(true);
    else if (!six && !zn) FrmDlg->DBeltDlg->SetVisible(false);
    else if (sixItemClicked && six && zn && !FrmDlg->DTalkFull->Visible) FrmDlg->DBeltDlg->SetVisible(true);
}

void TOptionsWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWinVqLeigua, 150, Centred(487)},
        {f.DbtVqLeiguaClose, 244, 18},
    });
    // clang-format on
}

void TOptionsWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DWinVqLeigua, S, 1051),
        ImageOf(f.DbtVqLeiguaClose, S, 109),
    });
}

void TOptionsWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* window = f.DWinVqLeigua;
    window->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWinVqLeiguaDirectPaint(); };
    // The table's bounds are relative to the window, so its position is taken off before the
    // lookup.
    window->OnClick = [this, window](engine::TEngDConTrol*, int x, int y) {
        DWinVqLeiguaClick(x - window->Left, y - window->Top);
    };
    f.DbtVqLeiguaClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtVqLeiguaCloseClick(); };
    f.UsePressedFace({f.DbtVqLeiguaClose});
    for (engine::TEngDButton* toggle : {f.Challenge, f.dbtWar})
        toggle->OnClick = [this](engine::TEngDConTrol*, int, int) { ChallengeClick(); };
}

bool TOptionsWindow::Shown() const { return form_.DWinVqLeigua->Visible; }

void TOptionsWindow::ChallengeClick() {
    form_.ToggleWindow(form_.DWinVqLeigua);
    // The toggle itself writes no file. When it has just hidden the window, the close handler runs
    // as well, so both ways of closing save the options; its second SetVisible(false) finds the
    // window already hidden.
    if (!Shown()) DbtVqLeiguaCloseClick();
}

void TOptionsWindow::DbtVqLeiguaCloseClick() {
    form_.DWinVqLeigua->SetVisible(false);
    // Without a player there are no option bytes to save, so the window just closes.
    if (const TActor* player = Actors.PlayerActor) WriteOptionsFile(player->Option, engine::Sound.SoundVolume);
}

void TOptionsWindow::DWinVqLeiguaClick(int x, int y) {
    TActor* player = Actors.PlayerActor;
    const CheckBox* box = BoxAt(x, y);
    if (!player || !box) return;
    O& options = player->Option;
    switch (box->action) {
        case Action::Toggle: Flip(options.*box->flag); break;
        case Action::SixItemBelt:
        case Action::ZnBelt:
            Flip(options.*box->flag);
            ApplyBeltRule(options, box->action == Action::SixItemBelt);
            break;
        case Action::Exclusive:
            Flip(options.*box->flag);
            // Only switching on clears the partner. With ShowSimName on, a click on ShowTotName
            // leaves 0 and 1; a second click on it leaves both at 0, so the two may be off
            // together.
            if (options.*box->flag) options.*box->other = 0;
            break;
        case Action::Command:
            // The byte changes at once and the mark follows on the next paint, without waiting for
            // an answer to the command.
            Flip(options.*box->flag);
            SendCommand(box->command);
            break;
        case Action::CommandOnly: SendCommand(box->command); break;
        // The command is chosen from the byte as it stands now. The byte is not changed here, so
        // until it is updated elsewhere a second click sends the same command again.
        case Action::LockPassword: SendCommand(options.HasLockPassword ? u8"@清除密码" : u8"@设置密码"); break;
        case Action::Group:
            GroupGuild.AllowGroup = !GroupGuild.AllowGroup;
            // The new value is sent, so the flip has to come first.
            if (frmMain) frmMain->GroupGuildArea().SendGroupAllow(GroupGuild.AllowGroup);
            break;
        case Action::Sound: ToggleSound(); break;
    }
}

void TOptionsWindow::DWinVqLeiguaDirectPaint() {
    const engine::TEngDWindow& window = *form_.DWinVqLeigua;
    // DrawLibraryPicture uses ImageDraw without a check and relies on this one.
    if (!ImageDraw) return;
    const int left = window.AbsoluteX(window.Left), top = window.AbsoluteY(window.Top);
    // The sheet goes first, since the marks lie on top of it. Without a player it is drawn bare.
    DrawLibraryPicture(window, window.ImageIndex, left, top);
    const TActor* player = Actors.PlayerActor;
    if (!player) return;
    for (const CheckBox& box : kBoxes) {
        // Mark positions are relative to the window: the ShowSimName box begins at 140, 121, but
        // its mark goes to 143, 124.
        if (BoxOn(box, player->Option)) DrawLibraryPicture(window, box.mark, left + box.markX, top + box.markY);
    }
}

}  // namespace vq
