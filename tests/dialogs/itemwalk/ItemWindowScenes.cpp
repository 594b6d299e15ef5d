// The item window's scene: bag items put in and taken out, the window's OK and its close, each answered
// late or refused.
#include "dialogs/itemwalk/ItemWalk.h"
#include "dialogs/market/ExchangeWindow.h"

namespace vq::test::itemwalk {
namespace {

Action ItemWindowCell(int cell) {
    return {"click item window cell " + std::to_string(cell), [cell](LedgerWorld& w) {
                if (w.Dlg().Exchange().Shown()) w.Dlg().Exchange().DWinMGridGridSelect(cell % 5, cell / 5);
            }};
}

// The server opens the item window with an item it made there; the bag holds two staves.
Scene ItemWindow() {
    return {"ItemWindow",
            TwoStaves(),
            [](LedgerWorld& w) {
                w.Msg(6075, 1, 100, 100, 0, "Title/Text");
                const int32_t gift = w.Model().Make("Gift", ServerPlace::ItemWindow);
                w.Msg(200, 0, 2, 0, 0, w.Model().ItemRecord(gift));
            },
            {ClickCell(0), ClickCell(1), ItemWindowCell(0), ItemWindowCell(1), Accept(), Refuse(), RightClickPlay(), ServerBag(),
             ServerTakes(201),
             {"click the item window's OK", [](LedgerWorld& w) {
                  if (w.Dlg().Exchange().Shown()) w.Dlg().Exchange().DbtDWinMOKClick();
              }},
             {"close the item window", [](LedgerWorld& w) {
                  if (w.Dlg().Exchange().Shown()) w.Dlg().Exchange().DbtCloseDWinMClick();
              }},
             {"the server opens the item window (6075)", [](LedgerWorld& w) { w.Msg(6075, 1, 100, 100, 0, "Title/Text"); }}},
            3,
            true};
}

// The item window with its gift, and the bag full: the item taken out comes back beyond the slots.
Scene ItemWindowFullBag() {
    std::vector<StartItem> items;
    for (size_t slot = 0; slot < 52; ++slot)
        items.push_back({StartItem::In::Bag, slot, "Stone" + std::to_string(slot), kStaffKind, int32_t(300 + slot)});
    return {"ItemWindowFullBag",
            items,
            [](LedgerWorld& w) {
                w.Msg(6075, 1, 100, 100, 0, "Title/Text");
                const int32_t gift = w.Model().Make("Gift", ServerPlace::ItemWindow);
                w.Msg(200, 0, 2, 0, 0, w.Model().ItemRecord(gift));
            },
            {ItemWindowCell(0), Accept(), Refuse(), RightClickPlay(), ServerBag(), ServerTakes(310),
             {"drop on the ground", [](LedgerWorld& w) { w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground); }}},
            3};
}

}  // namespace

std::vector<Scene> ItemWindowScenes() { return {ItemWindow(), ItemWindowFullBag()}; }

}  // namespace vq::test::itemwalk
