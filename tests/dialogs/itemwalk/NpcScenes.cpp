// The NPC's scenes: the goods menu's sale and storage, the sell window's sale and repair, the storage
// window with its list (704) and late answers, and items handed over that the player moves on before
// the answer.
#include "core/BodyCodec.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/itemwalk/ItemWalk.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/window/WindowEvent.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

Action LeaveNpc() {
    return {"the player leaves the NPC", [](LedgerWorld& w) { w.Form().CloseNpcDialogs(); }};
}
Action ClickSellSpot() {
    return {"click the sell spot", [](LedgerWorld& w) {
                if (w.Dlg().DSellDlg->Visible) w.Dlg().SellWindow().DSellDlgSpotClick();
            }};
}
Action ClickSellOk() {
    return {"click OK", [](LedgerWorld& w) {
                if (w.Dlg().DSellDlg->Visible) w.Dlg().SellWindow().DSellDlgOkClick();
            }};
}
Action StorageOpens() {
    return {"the storage opens (700)", [](LedgerWorld& w) { w.Msg(700, kNpc); }};
}
Action StorageList() {
    return {"the server sends the storage (704)", [](LedgerWorld& w) { w.Send(w.Model().StorageList(kNpc)); }};
}
Action ClickStorageCell(int cell) {
    return {"click storage cell " + std::to_string(cell), [cell](LedgerWorld& w) {
                if (w.Dlg().DStorage->Visible) w.Dlg().Storage().DStorageGridGridSelect(cell % 7, cell / 7);
            }};
}

// The NPC's goods menu open: right clicks sell, and the storage stores.
Scene NpcTrade() {
    return {"NpcTrade",
            TwoStaves(),
            [](LedgerWorld& w) {
                TStandardItem goods;
                goods.SetName("Blade");
                w.Plain(645, kNpc, 0, 1, 0, EncodeBodyBytes(goods.Bytes()) + "/");
            },
            {RightClickCell(0), RightClickCell(1), ClickCell(0), ClickCell(1), ClickCell(9), RightClickPlay(), Accept(),
             Refuse(), StorageOpens(), LeaveNpc(), Wait(6000)},
            3,
            true};
}

// The sell window open: an item laid on its spot is sold with OK.
Scene SellSpot() {
    return {"SellSpot",
            TwoStaves(),
            [](LedgerWorld& w) { w.Msg(646, kNpc); },
            {ClickCell(0), ClickCell(1), ClickSellSpot(), ClickSellOk(), Accept(), Refuse(), LeaveNpc(), RightClickPlay(),
             Wait(6000), ServerBag(), ServerTakes(201)},
            3,
            true};
}

// The sell window in repair mode: the repair answered late, after the window closed or the time-out.
Scene Repair() {
    return {"Repair",
            TwoStaves(),
            [](LedgerWorld& w) { w.Msg(668, kNpc); },
            {ClickCell(0), ClickSellSpot(), ClickSellOk(), Accept(), Refuse(), LeaveNpc(), Wait(6000),
             {"the repair window opens again (668)", [](LedgerWorld& w) { w.Msg(668, kNpc); }}},
            3};
}

// The storage window with a stored item: items stored and taken back, answered late, past the NPC
// text's close and the time-out, and the list (704) coming between.
Scene NpcStorage() {
    std::vector<StartItem> items = TwoStaves();
    items.push_back({StartItem::In::NpcStorage, 0, "Relic", kStaffKind, 301});
    return {"NpcStorage",
            items,
            [](LedgerWorld& w) { w.Send(w.Model().StorageList(kNpc)); },
            {ClickCell(0), ClickStorageCell(0), ClickStorageCell(1), RightClickCell(1), Accept(), Refuse(), StorageList(),
             StorageOpens(), LeaveNpc(), Wait(6000)},
            3,
            true};
}

// Hand-overs answered late: a sale and a store held back past the 5 s time-out and the next hand-over,
// each answer applying to its own request.
Scene NpcLateAnswers() {
    return {"NpcLateAnswers",
            TwoStaves(),
            [](LedgerWorld& w) {
                w.Msg(700, kNpc);
                w.Cell(0, window::kRightButton);
                w.ReadRequests();
            },
            {Wait(6000), RightClickCell(1), Accept(), Refuse(), LeaveNpc(), StorageList()},
            4};
}

Action RefineOpens() {
    return {"the refine window opens (20057)", [](LedgerWorld& w) { w.Msg(20057); }};
}
Action RefineSlot() {
    return {"click refine slot 1", [](LedgerWorld& w) {
                if (w.Dlg().ItemsUp().Shown()) w.Dlg().ItemsUp().DItemsUpBelt1Click(0);
            }};
}

// The goods menu's page with one goods line.
void GoodsMenuOpens(LedgerWorld& w) {
    TStandardItem goods;
    goods.SetName("Blade");
    w.Msg(645, kNpc, 0, 1, 0, EncodeBodyBytes(goods.Bytes()) + "/");
}

// A hand-over waiting for its answer when the player moves its item on: put on (a right click once the
// NPC's windows are gone), used, stored, dropped or laid in the refine window; the late answer takes the
// item from wherever it shows, and the player's later request finds it gone.
Scene HandedThenMoved(const char* name, std::vector<StartItem> items, std::function<void(LedgerWorld&)> handOver) {
    return {name,
            std::move(items),
            [handOver](LedgerWorld& w) {
                handOver(w);
                w.ReadRequests();
            },
            {LeaveNpc(), Wait(6000), StorageOpens(), RightClickCell(0), ClickCell(0), DoubleClickCell(0, false),
             LeftClickPlay(), RefineOpens(), RefineSlot(), Accept(), Refuse()},
            3};
}

// The goods menu's sale by right click: its item stays in the bag, where the player may move it.
Scene SoldByRightClick(const char* name, uint8_t kind) {
    return HandedThenMoved(name, {{StartItem::In::Bag, 6, "Blade", kind, 201}}, [](LedgerWorld& w) {
        GoodsMenuOpens(w);
        w.Cell(0, window::kRightButton);
    });
}

// The goods menu buys its first goods by a right click (1014): the goods come into the bag.
Scene GoodsBought() {
    return {"GoodsBought",
            TwoStaves(),
            GoodsMenuOpens,
            {{"right-click the first goods",
              [](LedgerWorld& w) {
                  if (!w.Dlg().DMenuDlg->Visible) return;
                  TGoodsMenuWindow& menu = w.Dlg().GoodsMenu();
                  menu.DMenuDlgMouseMove(w.Dlg().DMenuDlg->Left + 40, w.Dlg().DMenuDlg->Top + 61);
                  menu.DMenuDlgMouseDown(engine::MouseButton::Right);
              }},
             RightClickCell(0), Accept(), Refuse(), LeaveNpc()},
            3};
}

}  // namespace

std::vector<Scene> NpcScenes() {
    return {NpcTrade(),
            SellSpot(),
            Repair(),
            NpcStorage(),
            NpcLateAnswers(),
            GoodsBought(),
            SoldByRightClick("SoldThenMoved", kStaffKind),
            SoldByRightClick("SoldThenUsed", kDoubleClickUseKind),
            HandedThenMoved("StoredThenMoved", {{StartItem::In::Bag, 6, "Blade", kStaffKind, 201}},
                            [](LedgerWorld& w) {
                                w.Msg(700, kNpc);
                                w.Cell(0, window::kRightButton);
                            }),
            HandedThenMoved("SpotSoldThenMoved", {{StartItem::In::Bag, 6, "Blade", kStaffKind, 201}},
                            [](LedgerWorld& w) {
                                w.Msg(646, kNpc);
                                w.Pass(1);
                                w.Cell(0);
                                w.Dlg().SellWindow().DSellDlgSpotClick();
                                w.Dlg().SellWindow().DSellDlgOkClick();
                            })};
}

}  // namespace vq::test::itemwalk
