#pragma once
// The message area of the star and attribute windows (6035..6040), and their request (20174).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/MessageArea.h"
#include "world/MShareItems.h"

namespace vq {

struct TMessageHeader;

class TCraftArea : public TMessageArea {
public:
    // The codes of the two OKs: they hold their window's items until the answer.
    static constexpr int32_t kStarOkCode = 20, kOptionOkCode = 23;

    TCraftArea(const AreaContext& context, TItemExtras& items) : TMessageArea(context), items_(items) {}

    void ClientCraftMessage(const TMessageHeader& msg, const std::string& body);
    // Request 20174 with a code; Recog the serial of the slot the code names (0 for the service codes)
    // (ClMainAddstar.cpp). An OK notes the items its window holds until the answer.
    void SendAddstarItem(int32_t code);
    // The star OK pressed while a placement could still be refused goes out once they are settled
    // (the form's receive timer calls this).
    void SendKeptStarOk();

private:
    // 6036: the server refuses the item in a slot, which goes back into the bag; a waiting request of
    // that window has its answer (ClMainCraft.cpp tells which).
    void ClearCraftSlot(int32_t code);
    void StarSlotRefused(size_t slot);
    void StarSlotEmptied(size_t slot);
    void StarOkRefused(size_t slot, const TStarRequests::TCounts& placed);
    // The star OK's answers (ClMainCraft.cpp): the answered OK's items, and what each answer does.
    std::optional<std::vector<TClientItem>> OkAnswered();
    void SpendStarItems(const std::vector<TClientItem>& sent, size_t last);
    void StarAnswered(int32_t value);
    void StarFailed();
    // Notes a star request sent (ClMainAddstar.cpp).
    void StarSent(int32_t code);

    TItemExtras& items_;
};

}  // namespace vq
