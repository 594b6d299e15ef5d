#pragma once
// The message area of wagers between two players: the opening and end of the wager window, the answers
// to the own stakes and the other side's stakes; and the wager's requests.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
class TClientItem;
struct TChallengeState;
struct TCharacterState;
struct SlotTables;
struct PlayGuards;

class TChallengeArea : public TMessageArea {
public:
    TChallengeArea(const AreaContext& context, TChallengeState& challenge, TCharacterState& character,
                   SlotTables& slots, PlayGuards& guards)
        : TMessageArea(context), challenge_(challenge), character_(character), slots_(slots), guards_(guards) {}

    void ClientChallengeMessage(const TMessageHeader& msg, const std::string& body);
    // An item staked (20116); an own stake carried onto the bag is withdrawn (20120).
    void SendAddChallengeItem(const TClientItem& item);
    void SendDelChallengeItem(const TClientItem& item);
    // The wager cancelled (20124), the new gold (20126) and diamond (20130) stakes, confirmed (20134).
    void SendCancelChallenge();
    void SendChangeChallengeGold(int32_t amount);
    void SendChangeChallengeDiamond(int32_t amount);
    void SendChallengeEnd();

private:
    TChallengeState& challenge_;
    TCharacterState& character_;
    SlotTables& slots_;
    PlayGuards& guards_;
};

}  // namespace vq
