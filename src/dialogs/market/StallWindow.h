#pragma once
// The stall window DwinSell: the player's own stall (set up beside the bag, bag items offered at a
// price, named and opened, closed) or, when the server sends one, another player's stall whose items
// are bought by a click.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDGrid;
struct TEngIntRect;
}

class TStallWindow : public TDialogWindow {
public:
    // Not bound to an NPC: another player's stall is hidden only when the player walks away from it.
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    // Leaving play ends the own stall: its goods and an offer still waiting come back with the bag the
    // server sends on entering play.
    void ResetForPlay() override;
    void Hide();
    bool Shown() const;

    // The server's answers: the own stall set up beside the bag, closed, and another player's stall.
    void OpenOwnStall();
    void CloseOwnStall();
    void ShowOtherStall();
    // Another player's stall leaves the window (an empty 5067, its x): the own stall shows again.
    void EndOtherStall();
    // The own stall closed, with its request (5069): its x, or the server's 5066 with Recog other than 1.
    void CloseOwnStallAndSend();

    void DwinSellDirectPaint();
    void DSellGridGridSelect(int col, int row);
    void DSellGridGridMouseMove(int col, int row);
    void DSellGridGridPaint(const engine::TEngDGrid& grid, int col, int row, const engine::TEngIntRect& rect) const;
    void DbtBuyOkClick();
    void DbtDwinSellCloseClick();

    // A typed price: digits only, 1..2147483647; nothing otherwise.
    static std::optional<int32_t> StallPrice(std::string_view typed);
    // The name given to a stall named with an empty text: the player's name and " 的摊位", whole (only
    // a typed name is held to 16 bytes).
    static std::string DefaultStallName(const std::string& playerName);

private:
    void OfferCarried();
    void BuyAt(int32_t cell);
    // Asks for the stall's name until it fits; nothing when the player gives up.
    std::optional<std::string> AskStallName();
};

}  // namespace vq
