// The 元宝 (game gold) the bag and the shop show: the ability message 52, the gold message 653 and the
// currency message 55 all write the one amount, so in whatever order they come both windows show the
// amount of the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "support/DialogFormScope.h"
#include "world/MShareCharacter.h"

namespace vq::test {
namespace {

constexpr int32_t kMoneyPlayer = 31;
constexpr int kShopAmountsY = 332;

class GameGoldShownTest : public MainFormGate {};

struct GameGoldMessage {
    const char* what;
    std::string payload;
    const char* shown;  // the 元宝 it writes, as the windows show it
};

// The shop's 元宝 text (the first of its two amounts).
std::string ShopGameGoldText(TFrmDlg& dlg) {
    for (const TShopWindow::TDrawStep& step : dlg.ShopWindow().PaintSteps(0, 0)) {
        if (step.y == kShopAmountsY) return step.text;
    }
    return "(none)";
}

TEST_F(GameGoldShownTest, TheBagAndTheShopShowTheGameGoldOfTheLastOfTheThreeMessages) {
    const std::array<GameGoldMessage, 3> messages = {{
        {"ability values (52)", Payload({52, 1000, 0, 777, 0}, std::string(TActorAbility::kSize, '\0')), "777"},
        {"gold changed (653)", Payload({653, 1200, 5, 1}), "6,5541"},
        {"currency amounts (55)", Payload({55, 600, 2, 3, 4}, "A\rB\rC\rD"), "600"},
    }};
    TfrmMain& form = MakeForm({}, 0);
    DialogFormScope dialogs;
    form.DecodePacket(Payload({50, kMoneyPlayer, 10, 10, 4}, Record({0, 0, 0, 0})));
    ASSERT_NE(Actors.PlayerActor, nullptr);
    std::array<size_t, 3> order = {0, 1, 2};
    do {
        Character.CurrencyAmounts = {};
        std::string sequence;
        for (size_t i : order) {
            const GameGoldMessage& m = messages[i];
            sequence += std::string(sequence.empty() ? "" : ", ") + m.what;
            form.DecodePacket(m.payload);
            EXPECT_EQ(TItemBagWindow::AmountTexts(*Actors.PlayerActor)[1], m.shown) << "the bag after " << sequence;
            EXPECT_EQ(ShopGameGoldText(dialogs.dlg), m.shown) << "the shop after " << sequence;
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
}  // namespace vq::test
