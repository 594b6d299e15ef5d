// The 元宝 (game gold) the bag and the shop show: whatever message changes it, both read the same
// amount.
#include <gtest/gtest.h>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "support/ItemLedger.h"

namespace vq::test {
namespace {

constexpr int32_t kMoneyPlayer = 31;

class GameGoldShownTest : public MainFormGate {};

TEST_F(GameGoldShownTest, TheBagAndTheShopShowTheSameGameGold) {
    TfrmMain& form = MakeForm({}, 0);
    form.DecodePacket(Payload({50, kMoneyPlayer, 10, 10, 4}, Record({0, 0, 0, 0})));
    ASSERT_NE(Actors.PlayerActor, nullptr);
    struct Case {
        const char* what;
        std::string payload;
    };
    const Case cases[] = {
        {"currency amounts (55)", Payload({55, 600, 2, 3, 4}, "A\rB\rC\rD")},
        {"ability values (52)", Payload({52, 1000, 0, 777, 0}, std::string(TActorAbility::kSize, '\0'))},
        {"gold changed (653)", Payload({653, 1200, 5, 1})},
        {"currency amounts again (55)", Payload({55, 900, 2, 3, 4}, "A\rB\rC\rD")},
    };
    for (const Case& c : cases) {
        form.DecodePacket(c.payload);
        EXPECT_EQ(GameGoldFault(), "") << c.what;
    }
}

}  // namespace
}  // namespace vq::test
