// The places and pictures of the bottom bar and of its buttons and indicators.
#include <utility>

#include "dialogs/FState.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "world/MShare.h"

namespace vq {

void TBottomBarWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // The buttons' shared first places; the table below places them again.
    const std::pair<engine::TEngDButton*, TBottomButtonPlace> firstPlaces[] = {
        {f.DBotMiniMap, BottomButtonLayout.MiniMap}, {f.DBotTrade, BottomButtonLayout.Trade},
        {f.DBotGuild, BottomButtonLayout.Guild},     {f.DBotGroup, BottomButtonLayout.Group},
        {f.DBotPlusAbil, BottomButtonLayout.PlusAbil}, {f.DBotMemo, BottomButtonLayout.Memo},
        {f.DBotExit, BottomButtonLayout.Exit},       {f.DBotLogout, BottomButtonLayout.Logout},
    };
    for (const auto& [button, place] : firstPlaces) {
        button->Left = place.left;
        button->Top = place.top;
    }
    // clang-format off
    ApplyPlaces({
        {f.DBottom, 0, FromEnd(137)},
        {f.DMyState, 706, 52},
        {f.DMyBag, 705, 81},
        {f.DMyMagic, 733, 70},
        {f.DOption, 653, 49},
        {f.DBotGroup, 706, 32},
        {f.DBotTrade, 681, 34},
        {f.DBotMiniMap, 652, 18},
        {f.DBotLogout, 150, 73},
        {f.DBotExit, 11, 73},
        {f.DBotGuild, 731, 34},
        {f.DBotPlusAbil, 623, 111},
        {f.DBotFriend, 619, 22},
        {f.DBotMemo, 771, 18},
        // the globes' buttons, which no picture sizes: over the globes, clear of the combo button
        {f.DButtonHP, 40, 22, 48, 24},
        {f.DButtonMP, 104, 22, 36, 24},
        {f.AutoCRY, 652, 80},
        // the hero buttons, which no picture sizes: a column that ends before the buttons at x 619
        {f.CallHero, 584, 22, 32, 24},
        {f.HeroState, 584, 50, 32, 24},
        {f.HeroPackage, 584, 78, 32, 24},
        // the stall's second button and the relations button, which no picture sizes: the size of their
        // neighbours, clear of the trade and emote buttons beside them
        {f.DHelp, 619, 51, 24, 18},
        {f.RelationSystem, 619, 80, 24, 18},
        {f.Challenge, 770, 79},
        {f.DHeroSpleen, 607, 7},
        {f.DInternet, 771, 109, 28, 24},
        {f.DDrunkScale, 566, 22},
        // the combo-ready button: beside the globes, clear of the chat rows and the hero column
        {f.buttUseBatter, 145, 24},
        {f.DSayRecord, 771, 49},
        {f.DCallFHero, 584, 106, 32, 24},
        {f.DbtMessage, 681, 71},
        {f.RefuseCRY, 195, 118, 40, 16},
        {f.RefuseWHISPER, 175, 160},
        {f.Refuseguild, 175, 180},
        {f.RefusePublicChat, 175, 140},
        {f.CharacterSranking, 740, 109},
        // the glory badge: above the chat rows' left end, clear of the attack-mode text at (694, 4)
        {f.DGlory, 190, 0},
        // DHeroSpleen
        {f.DButton3, 0, 0},
    });
    // clang-format on
}

void TBottomBarWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        // the standard libraries
        ImageOf(f.DMyState, P, 8), ImageOf(f.DMyBag, P, 9), ImageOf(f.DMyMagic, P, 10), ImageOf(f.DOption, P, 11),
        ImageOf(f.DBotMiniMap, P, BottomButtonLayout.MiniMap.picture),
        ImageOf(f.DBotTrade, P, BottomButtonLayout.Trade.picture),
        ImageOf(f.DBotGuild, P, BottomButtonLayout.Guild.picture),
        ImageOf(f.DBotGroup, P, BottomButtonLayout.Group.picture),
        ImageOf(f.DBotPlusAbil, P, BottomButtonLayout.PlusAbil.picture),
        ImageOf(f.DBotExit, P, BottomButtonLayout.Exit.picture),
        ImageOf(f.DBotLogout, P, BottomButtonLayout.Logout.picture),
        ImageOf(f.DBotMemo, P3, BottomButtonLayout.Memo.picture),
        ImageOf(f.DbtMessage, G, 34), ImageOf(f.DSayRecord, G, 32), ImageOf(f.DBotFriend, P3, 34),
        ImageOf(f.AutoCRY, P3, 288), ImageOf(f.Challenge, P3, 36),
        ImageOf(f.buttUseBatter, P, 1120),
        ImageOf(f.DGlory, G, 1),
        // the skin
        ImageOf(f.DBottom, S, 0),
        ImageOf(f.DMyState, S, 26), ImageOf(f.DMyBag, S, 25), ImageOf(f.DMyMagic, S, 20), ImageOf(f.DOption, S, 15),
        ImageOf(f.DBotMiniMap, S, 14), ImageOf(f.DBotTrade, S, 22), ImageOf(f.DBotGuild, S, 23),
        ImageOf(f.DBotGroup, S, 24), ImageOf(f.DBotPlusAbil, S, 95),
        ImageOf(f.DBotExit, S, 12), ImageOf(f.DBotLogout, S, 13), ImageOf(f.DBotMemo, S, 17),
        ImageOf(f.DbtMessage, S, 21), ImageOf(f.DSayRecord, S, 16), ImageOf(f.DBotFriend, S, 11),
        ImageOf(f.AutoCRY, S, 18), ImageOf(f.Challenge, S, 19),
    });
}

}  // namespace vq
