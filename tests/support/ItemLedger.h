#pragma once
// The item ledger: every place where the client shows or holds one of the player's items, read at
// once. Each window of the dialog form's registry is listed with the places it shows, or declared
// free of the player's items; a window class the table lacks fails the registry check, so a new window
// that holds items cannot be added without naming its places here. Beside the windows: the carried
// item and the waiting marks, where an item waits for the server's answer.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/ItemServerModel.h"
#include "world/MShareItems.h"

namespace vq {
class TFrmDlg;
class TDialogWindow;
}

namespace vq::test {

// Whose store an item belongs to: the player's own, or a storage the server keeps (its items reach the
// player only through the server).
enum class ItemStore : uint8_t { Player, GuildStorage, NpcStorage };
const char* StoreName(ItemStore store);

// How a place holds an item: shown where the player sees it, waiting for an answer (released only by
// the answer or by leaving play), waiting until a close or a time-out at the latest, or held in a
// place no window shows now.
enum class Holding : uint8_t { Shown, Waiting, WaitingUntilSettled, Hidden };

// The place of the bag's items kept beyond its 52 slots: held, and shown by no cell.
inline constexpr const char* kBeyondBagSlots = "beyond the bag's slots";

// One item as the ledger finds it.
struct ItemSighting {
    std::string place;
    Holding holding;
    ItemStore store;
    TClientItem item;
};

class ItemLedger {
public:
    explicit ItemLedger(const TFrmDlg& form) : form_(form) {}

    // Every item the client shows or holds now (gold on the mouse and empty slots left out).
    std::vector<ItemSighting> Sightings() const;
    // The sightings by serial.
    std::map<int32_t, std::vector<ItemSighting>> BySerial() const;
    // The window classes of the form's registry that the table neither lists with their places nor
    // declares free of the player's items, and the table's entries no window of the registry has.
    std::vector<std::string> UnlistedWindows() const;
    // Whether the table lists the window with places that hold the player's items.
    static bool HoldsItems(const TDialogWindow& window);
    std::vector<std::string> StaleEntries() const;
    // The item fields of the shared game records, each with the place the ledger reads it as, or why it
    // holds no item of the player's (a copy for a hint, another character's items, the server's goods).
    struct Field {
        const char* name;
        const char* role;
    };
    static const std::vector<Field>& Fields();

private:
    const TFrmDlg& form_;
};

// When the ledger looks: in play; in play after the windows closed and every time-out passed, so no
// item may be left in a wait that a close or a time-out ends; or after the player left play, when the
// client holds none of the player's items (the server sends the bag anew on entering play) and only
// copies of the storages the server keeps may still show.
enum class LedgerMoment : uint8_t { InPlay, Settled, LeftPlay };

// The faults of one look against the server's model: each item the server holds for the player that
// is not seen exactly once (where the server holds it, on the mouse, or waiting for a request not yet
// answered), or that a window not shown holds; a storage's item seen elsewhere than in its storage; an
// item the server took that still shows; any item the server does not know.
std::vector<std::string> LedgerFaults(const ItemServerModel& model, const std::vector<ItemSighting>& sightings,
                                      LedgerMoment moment);

// The 元宝 (game gold) the bag and the shop show when the player is in play: "" when both show the same.
std::string GameGoldFault();

// The drinking contest's won throw that can neither pick a jar nor throw again while the server owes
// it nothing (no throw or drinker waits for its answer): "" when the contest can go on.
std::string DrinkContestFault(const TFrmDlg& form, const ItemServerModel& model);

// A crafting window's hold on what its waiting request sent (its slots take no click and it sends
// nothing more) lasts only while the window shows, and for a request the server may turn down in
// silence only while it may still be answered: "" when no window holds past that.
std::string CraftHoldFault(const TFrmDlg& form);

}  // namespace vq::test
