// The demo elder's wine and stars: a drinking contest in which the player wins every hand and the
// elder drinks each jar the player gives him, an invitation to drink with him (two jars of wine: one
// for him, one for the player), a brewing desk for which he hands over grain, yeast, water and a jar
// (the brewed ingredients leave the bag and two jars of wine come into it), and the star window.
#include <algorithm>
#include <string>

#include "core/HUtil32.h"
#include "core/ProtocolIds.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int32_t kContestWindow = 1, kInvitationWindow = 2, kUpperText = 1, kLowerText = 2;
constexpr int32_t kJarStrength = 35, kDrunk = 100;
constexpr int kBrewedJars = 2;  // as many as the invitation to drink takes
constexpr int kIngredients[] = {kDemoGrainItem, kDemoYeastItem, kDemoWaterItem, kDemoJarItem,
                                kDemoGrainItem, kDemoGrainItem, kDemoGrainItem};

}  // namespace

std::string DemoPlay::DrinkChoice(const std::string& command) {
    if (command == "@drink") {
        elderDrunk_ = playerDrunk_ = 0;
        Say("the elder opens a drinking contest");
        return DemoPlainFrame(DemoHeader(msgid::kDrinkWindow, 0, 0, kContestWindow, 0), npc_.name) +
               DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kUpperText), GbkText(u8"来，陪老夫喝几坛！")) +
               DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kLowerText),
                             GbkText(u8"先出拳，赢的人挑一坛酒。  <不喝了/@leave>"));
    }
    if (command == "@invite") {
        Say("the elder opens a drinking invitation");
        return DemoPlainFrame(DemoHeader(msgid::kDrinkWindow, 0, 0, kInvitationWindow, 0), npc_.name) +
               DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kUpperText), GbkText(u8"请老夫喝酒？先把酒摆上桌。")) +
               DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kLowerText),
                             GbkText(u8"一坛给老夫，一坛给自己。  <不喝了/@leave>"));
    }
    if (command == "@leave") return DemoTextFrame(DemoHeader(msgid::kDrinkEnd), {});
    if (command == "@addstar") {
        Say("the elder opens the star window");
        return DemoTextFrame(DemoHeader(msgid::kAddstarOpen), {});
    }
    if (command != "@brew") return {};
    std::string out;
    if (!ingredientsGiven_) {
        ingredientsGiven_ = true;
        for (int stdIndex : kIngredients) {
            out += IntoBag({nextSerial_++, stdIndex});
        }
    }
    Say("the elder opens his brewing desk");
    return out + DemoPlainFrame(DemoHeader(msgid::kBrewOpen, 0, 0), npc_.name);
}

std::string DemoPlay::Drink(const GateHeader& request, const std::string& body) {
    switch (request.ident) {
        case reqid::kPlayFist: {
            // Fist beats scissors, scissors cloth, cloth fist: the elder throws the one that loses.
            const int32_t hand = std::clamp(request.param, 0, 2), elder = (hand + 1) % 3;
            Say("the player wins a hand");
            return DemoTextFrame(DemoHeader(msgid::kFistOutcome, hand, 0, elder, 0), {});
        }
        case reqid::kDrinkTarget: {
            const bool elderDrinks = request.param == 1;
            int32_t& drunk = elderDrinks ? elderDrunk_ : playerDrunk_;
            drunk = std::min(kDrunk, drunk + kJarStrength);
            Say(elderDrinks ? "the elder drinks a jar" : "the player drinks a jar");
            const int32_t over = elderDrunk_ >= kDrunk || playerDrunk_ >= kDrunk ? 1 : 0;
            // Both texts change: the lower one still asks who drinks the jar until it is replaced.
            return DemoTextFrame(DemoHeader(msgid::kDrinkTurn, elderDrinks ? 1 : 0, over, elderDrunk_, playerDrunk_), {}) +
                   DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kUpperText),
                                 GbkText(over ? u8"喝不动了，改日再喝！  <告辞/@leave>" : u8"好酒！再来一局？  <不喝了/@leave>")) +
                   DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kLowerText),
                                 GbkText(over ? u8"胜负已分。" : u8"再出一拳，赢的人挑下一坛。"));
        }
        case reqid::kPleaseDrink: return PleaseDrink(body);
        default: return Brew(request.series, body);
    }
}

// The brew is done: the desk closes with the ingredients spent, and the wine comes into the bag.
std::string DemoPlay::Brew(int32_t mode, const std::string& body) {
    for (const std::string& serial : SplitAllFields(body, "/"))
        std::erase_if(bag_, [&](const BagItem& item) { return item.serial == StrToIntSafe(serial, -1); });
    Say("the player brews with " + body);
    std::string out = DemoTextFrame(DemoHeader(msgid::kBrewDone, 0, mode), {});
    for (int i = 0; i < kBrewedJars; ++i) {
        out += IntoBag({nextSerial_++, kDemoWineItem});
    }
    const std::string wine = GbkText(DemoItems()[size_t(kDemoWineItem) - 1].name);
    return out + BoardLine(GbkText(u8"酿酒成功，两坛") + wine + GbkText(u8"已放进你的背包。"));
}

// The invitation's two jars ("NPC id/serial/serial"): the elder drinks when both are wine in the bag.
std::string DemoPlay::PleaseDrink(const std::string& body) {
    const std::vector<std::string> fields = SplitAllFields(body, "/");
    std::vector<int32_t> jars;
    for (size_t i = 1; i < fields.size(); ++i) {
        const int32_t serial = StrToIntSafe(fields[i], -1);
        const auto jar = FindBagItem(serial);
        if (jar == bag_.end() || jar->stdIndex != kDemoWineItem || std::ranges::count(jars, serial) > 0) break;
        jars.push_back(serial);
    }
    if (fields.size() != 3 || jars.size() != 2) {
        Say("the elder is offered no wine");
        return DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kUpperText), GbkText(u8"你给我的酒在哪呢？"));
    }
    std::erase_if(bag_, [&](const BagItem& item) { return std::ranges::count(jars, item.serial) > 0; });
    Say("the elder drinks the player's wine");
    return DemoTextFrame(DemoHeader(msgid::kDrinkInvitationAccepted), {}) +
           DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kUpperText), GbkText(u8"好酒！老夫先干为敬。")) +
           DemoTextFrame(DemoHeader(msgid::kDrinkText, npc_.id, kLowerText), GbkText(u8"多谢款待。  <告辞/@leave>"));
}

}  // namespace vq::tools
