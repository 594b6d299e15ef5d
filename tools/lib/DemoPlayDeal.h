#pragma once
// The other player of the demo world: a travelling trader who asks the player to trade some time after
// the player has entered (and every minute until a deal is done), accepts the player's own request to
// trade, answers every change of the player's offer, puts up a sword of his own a few seconds after the
// deal opens, and agrees to the deal whenever the player confirms it; when the deal is done he asks for
// a wager, takes the player's stakes and then calls the wager off. Time comes in from the caller; every
// answer is the text of wire frames to send.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lib/GateCodec.h"

namespace vq::tools {

class DemoTrader {
public:
    using Log = std::function<void(const std::string& line)>;
    // The frame of a line (GBK) on the player's chat board.
    using Board = std::function<std::string(const std::string& gbkLine)>;

    // The player's gold, the world's one count of it, which the deal and the wager change; `now` the
    // world's time at the player's entry. A done deal and the wager's end are told on the chat board.
    DemoTrader(int32_t& gold, uint32_t now, Log log, Board board);

    // Whether the request is one of the deal's or the wager's.
    static bool Serves(uint16_t ident);
    std::string Request(const GateHeader& request, const std::string& body);
    // The trader's request to trade, or his sword put up in an open deal, when it is due.
    std::string Tick(uint32_t now);

    static std::string Name();

    // What a done deal moved: the player's items given to the trader and the trader's sword (serial 0
    // when he had not put it up), once, after the request that closed the deal.
    struct Settled {
        std::vector<int32_t> given;
        int32_t receivedSerial = 0;
    };
    std::optional<Settled> TakeSettled();

private:
    std::string DealRequest(const GateHeader& request, const std::string& body);
    std::string WagerRequest(const GateHeader& request, const std::string& body);
    // The player's new stake of gold on the table: accepted when the player has it; the answer carries
    // the stake and the player's remaining gold.
    std::string GoldStake(int32_t amount, int32_t& stake, uint16_t accepted, uint16_t refused);
    std::string OpenDeal();
    std::string EndDeal(bool done);
    // The wager ends with the line on the chat board.
    std::string EndWager(const std::string& line);
    void Say(const std::string& line) const;

    Log log_;
    Board board_;
    int32_t& gold_;
    int32_t dealGold_ = 0;
    int32_t wagerGold_ = 0;
    bool dealOpen_ = false;
    bool traderOffered_ = false;
    bool dealDone_ = false;
    std::vector<int32_t> offered_;  // the serials of the player's items in the open deal
    int32_t swordSerial_;           // the sword he puts up in the open deal (each deal's its own)
    std::optional<Settled> settled_;
    uint32_t nextAsk_;
    // When he puts up his sword in the open deal: set by the first tick after the deal opens.
    std::optional<uint32_t> offerAt_;
};

}  // namespace vq::tools
