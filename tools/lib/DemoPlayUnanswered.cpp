// The requests the demo world takes no part in. Each that leaves one of the player's items waiting, on
// the mouse or in a window, is refused as a server refuses it, so that the item comes back and nothing
// waits; the chat board says that the demo does not do it. Any other request is let be, and the gate's
// log names each such kind once.
#include "core/ProtocolIds.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

struct Refusal {
    uint16_t request;
    const char* what;  // for the log
    uint16_t answer;
    int32_t param;  // the answer's Param
};

// The answers that give the waiting item back: the guild storage's keeping (Param 1: back into its
// cell), a donation's carried item back, the charm kept in the hero's bag, the item laid on the worn
// amulet kept, the wine not taken, the star work ended with nothing spent.
constexpr Refusal kRefusals[] = {
    {reqid::kGuildStoragePut, "a put into the guild storage", msgid::kGuildStored, 1},
    {reqid::kGuildStorageClaim, "a claim from the guild storage", msgid::kGuildStored, 1},
    {reqid::kGuildDonate, "a donation to the guild storage", msgid::kCarriedBackB, 0},
    {reqid::kHeroTalismanCharm, "a charm laid on the hero's talisman", msgid::kHeroCarriedBack, 0},
    {reqid::kItemCombine, "an item laid on the worn amulet", msgid::kHeroPendingClearedB, 0},
    {reqid::kItemOnEquipped, "an item laid on the worn amulet", msgid::kHeroPendingClearedB, 0},
    {reqid::kOfferWine, "an offered wine", msgid::kWineRefused, 0},
};

// The star window: an item laid in a slot (codes 1-3) or taken out (11-13) waits for no answer; its
// OK (20) is answered by the end of the star work, which gives the window's items back.
constexpr int32_t kStarOk = 20;
constexpr int32_t kStarPutFirst = 1, kStarTakeLast = 13;
// The query of the C key and the bottom bar's 查询 button, which the demo does not answer but on the
// chat board.
constexpr int32_t kQuery = 31;

}  // namespace

std::string DemoPlay::Unanswered(const GateHeader& request) {
    const std::string notOffered = BoardLine(GbkText(u8"演示世界不提供此项。"));
    if (request.ident == reqid::kAddstarItem && request.param >= kStarPutFirst && request.param <= kStarTakeLast) return {};
    if (request.ident == reqid::kAddstarItem && request.param == kStarOk) {
        Say("the star work is refused");
        return DemoTextFrame(DemoHeader(msgid::kAddstarClose), {}) + notOffered;
    }
    if (request.ident == reqid::kAddstarItem && request.param == kQuery) {
        Say("the query is not offered");
        return notOffered;
    }
    for (const Refusal& refusal : kRefusals) {
        if (refusal.request != request.ident) continue;
        Say(std::string(refusal.what) + " is refused");
        return DemoTextFrame(DemoHeader(refusal.answer, 0, refusal.param), {}) + notOffered;
    }
    if (unanswered_.insert(request.ident).second)
        Say("request " + std::to_string(request.ident) + " is not handled in the demo (logged once)");
    return {};
}

}  // namespace vq::tools
