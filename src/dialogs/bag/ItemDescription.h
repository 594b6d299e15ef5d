#pragma once
// The item hint's four lines and usable flag, built from one item, the actor whose requirements it
// checks, and the shared lists and values the hint reads. TFrmDlg::BuildItemDescription fills the
// context from the game state and is the entry every item grid calls.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vq {

class TActor;
class TClientItem;
struct TItemDesc;

struct TItemHintContext {
    // The player's and the hero's actors; either may be absent, and every check that needs an absent
    // actor fails.
    const TActor* player = nullptr;
    const TActor* hero = nullptr;
    // Lines "name,code" of the magic name list, and the item descriptions (name and text).
    std::span<const std::string> magicNames;
    std::span<const TItemDesc> itemDescs;
    // Experience (in units of 10000) that the server last reported for the experience stores.
    uint16_t storedExpBonus = 0;
    // How many items a guild member may claim a day.
    int32_t guildDailyClaimLimit = 0;
};

// The hint of an item. Mode 1 checks the requirements against the player, 2 against the hero; any
// other mode fails the checks that go by the mode (the job checks always test the player). Rows are
// divided by "\" and the hint box drops empty ones. Answers false, leaving the lines and the flag as
// they were, for the ingot information item, which has a hint of its own.
bool DescribeItem(const TClientItem& item, int mode, const TItemHintContext& context,
                  std::array<std::string, 4>& lines, bool& usable);

// The four lines as one hint text, joined by "\".
std::string JoinItemHint(const std::array<std::string, 4>& lines);

// "a/b" with both divided by the scale and rounded to the nearest integer, halves to the even one.
std::string PairText(int64_t a, int64_t b, int32_t scale);
// A value divided by the scale, rounded to the nearest integer with halves to the even one.
int64_t RoundHalfEven(int64_t value, int32_t scale);

}  // namespace vq
