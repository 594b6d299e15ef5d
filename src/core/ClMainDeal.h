#pragma once
// The message area of trade between two players: the requests to trade and to wager, the opening and
// end of a deal, the answers to the own offer's changes and the other player's changes; and the deal's
// requests.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
class TClientItem;
struct TDealState;
struct SlotTables;
struct PlayGuards;

class TDealArea : public TMessageArea {
public:
    TDealArea(const AreaContext& context, TDealState& deal, SlotTables& slots, PlayGuards& guards)
        : TMessageArea(context), deal_(deal), slots_(slots), guards_(guards) {}

    // Also the requests to trade (6045) and to wager (6046) of another player.
    void ClientDealMessage(const TMessageHeader& msg, const std::string& body);
    // Accepting another player's request to trade (1057) or to wager (1059): the asking player's name.
    void SendDealAccept(const std::string& name);
    void SendChallengeAccept(const std::string& name);
    // The own offer: an item added (1026) or withdrawn (1027), the deal cancelled (1028), the new gold
    // total on the table (1029), the offer confirmed (1030).
    void SendDealAddItem(const TClientItem& item);
    void SendDealRemoveItem(const TClientItem& item);
    void SendDealCancel();
    void SendDealGold(int32_t amount);
    void SendDealConfirm();

private:
    TDealState& deal_;
    SlotTables& slots_;
    PlayGuards& guards_;
};

}  // namespace vq
