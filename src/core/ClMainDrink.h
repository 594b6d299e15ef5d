#pragma once
// The message area of the drinking game and brewing: wine handed to an NPC through the sell dialog,
// the contest and the invitation with their texts, hands and drinks, the brewing desk, and the
// drinking values of the player and the hero; and the requests of those windows.
#include <cstdint>
#include <vector>
#include <span>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TDrinkState;
struct TMerchantState;
struct TItemExtras;
struct TActorRefs;
class TClientItem;

class TDrinkArea : public TMessageArea {
public:
    TDrinkArea(const AreaContext& context, TDrinkState& drink, TMerchantState& merchant, TItemExtras& items,
               TActorRefs& actors)
        : TMessageArea(context), drink_(drink), merchant_(merchant), items_(items), actors_(actors) {}

    void ClientDrinkMessage(const TMessageHeader& msg, const std::string& body);
    // A link of the drinking texts (20077); "@@@对方" and "@@@自己" choose who drinks the picked jar.
    void SendDrinkChoice(int32_t npcId, const std::string& command);
    // Who drinks the jar (20083): side 1 the NPC, 0 the player; flag 1 the player chose, 0 the roulette.
    // Jar picking ends with it.
    void SendDrinkTarget(int32_t npcId, int32_t side, uint8_t flag);
    // The chosen hand thrown (20080).
    void SendPlayFist(int32_t npcId, uint8_t hand);
    // The server answers an invitation (20089) or a brewing (20106, 20108) within this time, or turns it
    // down by saying nothing. One of each waits at a time: a later one goes out only once the earlier
    // one's time has run out, and the earlier one's record then ends as turned down.
    static constexpr uint32_t kAnswerMs = 5000;
    // The two wines of the invitation (20088); their serials are kept until the answer (20089).
    void SendPleaseDrink();
    // The brewing desk's ingredients (20104); nothing while a required slot is empty or a brewing may
    // still be answered. The serials sent are kept until the answer (20106 or 20108).
    bool MayBrew() const;
    void SendMakeWineItems();
    // An invitation or a brewing whose time ran out unanswered was turned down: its window, open still,
    // lets go of what it sent (the items stay the player's) and takes clicks again (the form's receive
    // timer calls this).
    void EndTurnedDownHolds();
    // A text of the drinking windows set locally: the NPC it is for, kind 1 upper or 2 lower.
    void ShowDrinkText(int32_t npcId, int32_t kind, const std::string& text);

private:
    // The slots of the brewing mode the desk no longer shows give their items back to the bag.
    void ReturnHidden(std::span<TClientItem> slots);

    TDrinkState& drink_;
    TMerchantState& merchant_;
    TItemExtras& items_;
    TActorRefs& actors_;
};

}  // namespace vq
