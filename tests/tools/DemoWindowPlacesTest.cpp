// Where the windows open, through what opens them in play (a key, a bar button, or the server's
// messages from the wire, an NPC's say text first where the NPC opens them), with the demo's pictures
// giving every window its size: each at its own place with the windows placed against it at their
// offsets, moved together only as far as the screen's edge asks, whole on the screen, and in front of
// the windows already open. Neither a hero called on any side of the player nor the windows already
// open move them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/ClMainInput.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "platform/window/VirtualKey.h"
#include "tools/DemoDialogFixture.h"
#include "world/GameState.h"

namespace vq::test {
namespace {

using Member = engine::TEngDWindow* TFrmDlg::*;

constexpr int32_t kNpc = 77;
constexpr uint16_t kKeyF9 = window::kVkF1 + 8, kKeyF11 = window::kVkF1 + 10,
                   kKeyF12 = window::kVkF1 + 11;

// A window and where it has to stand once the opening is done.
struct Expected {
    Member window;
    int left, top;
};

std::string Text(const ScreenBox& b) {
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) + "x" +
           std::to_string(b.height);
}

class DemoWindowPlacesTest : public DemoDialogFixture {
protected:
    void TearDown() override {
        Actors.PlayerActor = Actors.CompanionActor = nullptr;
        DemoDialogFixture::TearDown();
    }

    // A dialog form of its own for each opening, laid out with the demo's pictures, the player in the
    // middle of the screen and, when `heroCells` is given, the hero that many cells beside it with its
    // icon shown.
    void NewPlay(std::optional<std::pair<int, int>> heroCells) {
        FrmDlg = nullptr;
        dlg = std::make_unique<TFrmDlg>();
        FrmDlg = dlg.get();
        ResetGameState();
        LayOut(*dlg);
        player_.CellX = player_.DisplayX = 100;
        player_.CellY = player_.DisplayY = 100;
        Actors.PlayerActor = &player_;
        dlg->DBottom->SetVisible(true);
        if (!heroCells) return;
        hero_.CellX = hero_.DisplayX = 100 + heroCells->first;
        hero_.CellY = hero_.DisplayY = 100 + heroCells->second;
        Actors.CompanionActor = &hero_;
        dlg->HeroIcon().Show();
    }

    void Wire(uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0, const std::string& body = {}) {
        mainForm->DecodePacket(Payload({ident, recog, param, tag}, body));
    }
    void Say() { Wire(msgid::kNpcSay, kNpc, 0, 0, "Elder/hello"); }
    void Key(uint16_t key) { mainForm->PlayerInput().PlayKeyDown(key, 0); }
    void Press(engine::TEngDButton* button) { button->OnClick(button, 0, 0); }

    // Windows a player may have open before, over the middle of the screen: the group window (its bar
    // button) and the options (F12).
    void OpenAFewWindows() {
        Press(dlg->DBotGroup);
        Key(kKeyF12);
    }

    TActor player_, hero_;
};

// Each opened window at its place, whole on the screen, and no shown floating window of the others
// drawn over it.
void ExpectOpened(const TFrmDlg& dlg, const std::vector<Expected>& group) {
    std::vector<const engine::TEngDConTrol*> ours;
    for (const Expected& e : group) ours.push_back(dlg.*e.window);
    for (const Expected& e : group) {
        const engine::TEngDWindow& w = *(dlg.*e.window);
        ASSERT_TRUE(w.Visible);
        EXPECT_EQ(std::pair(w.Left, w.Top), std::pair(e.left, e.top));
        const ScreenBox box = CoveredBox(w);
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.left + box.width <= 800 && box.top + box.height <= 600)
            << Text(box);
        if (!w.Floating) continue;
        const auto& order = dlg.DBackground->ChildControls;
        for (auto it = std::find(order.begin(), order.end(), &w); it != order.end(); ++it) {
            const auto* other = dynamic_cast<const engine::TEngDWindow*>(*it);
            if (!other || !other->Visible || !other->Floating) continue;
            EXPECT_TRUE(std::find(ours.begin(), ours.end(), other) != ours.end() || !Overlap(CoveredBox(*other), box))
                << "a window opened before stands over it at " << Text(CoveredBox(*other));
        }
    }
}

TEST_F(DemoWindowPlacesTest, EveryWindowOpensAtItsPlaceWhereverTheHeroStandsAndWhateverIsOpen) {
    using Step = std::function<void()>;
    const Step say = [this] { Say(); };
    const auto wire = [this](uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0,
                             std::string body = {}) -> Step { return [=, this] { Wire(ident, recog, param, tag, body); }; };
    const auto key = [this](uint16_t k) -> Step { return [=, this] { Key(k); }; };
    const auto press = [this](engine::TEngDButton* TFrmDlg::*button) -> Step {
        return [=, this] { Press(dlg.get()->*button); };
    };
    struct Case {
        const char* what;
        bool needsHero;
        std::vector<Step> steps;
        std::vector<Expected> places;
    };
    using F = TFrmDlg;
    const Case cases[] = {
        {"the bag (F9)", false, {key(kKeyF9)}, {{&F::DItemBag, 0, 0}}},
        {"the character window (its bar button)", false, {press(&F::DMyState)}, {{&F::DStateWin, 424, 0}}},
        {"the skills window (F11)", false, {key(kKeyF11)}, {{&F::DWinMagic, 560, 0}}},
        {"the hero's state window (its bar button)", true, {press(&F::HeroState)}, {{&F::DStateHero, 477, 0}}},
        {"the hero's bag (its bar button)", true, {press(&F::HeroPackage)}, {{&F::DHeroItemBag, 0, 20}}},
        {"the own stall (D, then 5065)", false, {key('D'), wire(msgid::kStallOwnOpenedOrAdded, 1)},
         {{&F::DItemBag, 96, 68}, {&F::DwinSell, 452, 106}}},
        {"the storage (a say text, then 700)", false, {say, wire(msgid::kStorageOpen, kNpc)},
         {{&F::DItemBag, 62, 77}, {&F::DStorage, 415, 77}}},
        {"the storage with its list (a say text, then 704)", false, {say, wire(msgid::kStorageItems, kNpc)},
         {{&F::DItemBag, 62, 77}, {&F::DStorage, 415, 77}}},
        {"the goods menu (a say text, then 645)", false, {say, wire(msgid::kGoodsList, kNpc, 1, 1)},
         {{&F::DMenuDlg, 33, 19}, {&F::DItemBag, 414, 19}}},
        // The bag's place lies 25 px above the screen: the pair stands 25 px lower.
        {"the sell dialog (a say text, then 646)", false, {say, wire(msgid::kSellOpen, kNpc)},
         {{&F::DSellDlg, 260, 201}, {&F::DItemBag, 440, 0}}},
        {"the lost items (a say text, then 688)", false, {say, wire(msgid::kLostItems, kNpc, 1, 1)},
         {{&F::DLostItem, 33, 19}, {&F::DItemBag, 414, 19}}},
        {"the star window (a say text, the bag by F9, then 6035)", false,
         {say, key(kKeyF9), wire(msgid::kAddstarOpen)}, {{&F::DWinAddstar, 355, 194}, {&F::DItemBag, 0, 0}}},
        {"the brewing desk (a say text, the bag by F9, then 20103)", false,
         {say, key(kKeyF9), wire(msgid::kBrewOpen, 0, 0, 0, "Elder")},
         {{&F::DWMakeWineDesk, 380, 50}, {&F::DItemBag, 20, 0}}},
        {"the drink invitation (20079)", false, {wire(msgid::kDrinkWindow, 0, 0, 2, "Elder")},
         {{&F::DWPleaseDrink, 0, 0}, {&F::DItemBag, 425, 0}}},
        {"the attribute window (a say text, then 6040)", false, {say, wire(msgid::kItemOptionOpen)},
         {{&F::DItemBag, 0, 0}, {&F::DwinItemOpt, 276, 194}}},
        // The window's controls reach 310 px right of its place: it stands left enough for them to show.
        {"the consignment (a say text, then 23001)", false, {say, wire(msgid::kSellOffOpen, kNpc)},
         {{&F::DWSellOff, 490, 0}, {&F::DItemBag, 0, 0}}},
        {"the consignment list (a say text, then 23021)", false, {say, wire(msgid::kSellOffList, kNpc)},
         {{&F::DWSellOffList, 0, 176}, {&F::DItemBag, 440, 0}}},
        // The own offer 15 px up into the other's window, 180 high.
        {"the deal (673)", false, {wire(msgid::kDealOpened, 0, 0, 0, "Trader")},
         {{&F::DItemBag, 0, 3}, {&F::DDealRemoteDlg, 464, 3}, {&F::DDealDlg, 464, 165}}},
        // The bag's place lies 5 px left of the screen, and the pair is 805 px wide: the bag alone moves.
        {"the wager (20114)", false, {wire(msgid::kChallengeOpened, 0, 0, 0, "Trader")},
         {{&F::DItemBag, 0, 0}, {&F::DWChallenge, 544, 0}}},
    };
    // No hero, then the hero one and two cells left, right, above and below the player.
    std::vector<std::optional<std::pair<int, int>>> heroes{std::nullopt};
    for (const int cells : {1, 2})
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) heroes.emplace_back(std::pair{dx * cells, dy * cells});
    for (const Case& c : cases) {
        for (const auto& hero : heroes) {
            if (c.needsHero && !hero) continue;
            for (const bool othersOpen : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (hero ? ", the hero at " + std::to_string(hero->first) + "," +
                                                               std::to_string(hero->second)
                                                         : ", no hero") +
                             (othersOpen ? ", a few windows open" : ""));
                NewPlay(hero);
                if (othersOpen) OpenAFewWindows();
                for (const Step& step : c.steps) step();
                ExpectOpened(*dlg, c.places);
            }
        }
    }
}

}  // namespace
}  // namespace vq::test
