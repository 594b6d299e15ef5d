#pragma once
// The state windows area: the server messages that open the small state windows of the play screen
// (another character's state view, the revive question, the progress window of a timed action), and
// the requests of the revive and check-number windows.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TUserStateView;
struct TWorldInfo;

class TStateWindowsArea : public TMessageArea {
public:
    TStateWindowsArea(const AreaContext& context, TUserStateView& view, TWorldInfo& world)
        : TMessageArea(context), view_(view), world_(world) {}

    // Messages 751 (another character's state view), 6047 (the revive window) and 6065 (the progress
    // window).
    void ClientStateWindowMessage(const TMessageHeader& msg, const std::string& body);
    // Request 1060: revive on the spot (1) or in the city (2).
    void SendRevive(uint8_t place);
    // Request 20099: the check-number window's request.
    void SendChangeCheckNum();

private:
    TUserStateView& view_;
    TWorldInfo& world_;
};

}  // namespace vq
