// The equipment's scenes: put-ons, take-offs and drops on the ground wait for the server's answers, and
// an amulet the client supplies for a spell while the player holds the old one on the mouse.
#include <array>
#include <string>
#include <vector>

#include "core/ClMainInput.h"
#include "dialogs/itemwalk/ItemWalk.h"
#include "dialogs/state/StateWindow.h"
#include "platform/text/Gbk.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"

namespace vq::test::itemwalk {
namespace {

Action ClickWeaponSlot() {
    return {"click the weapon slot", [](LedgerWorld& w) { w.Dlg().StateWindow().DSWWeaponClick(w.Dlg().DSWWeapon); }};
}
Action ClickStateWindow() {
    return {"click the state window", [](LedgerWorld& w) { w.Dlg().StateWindow().DStateWinClick(); }};
}
// The server takes an item wherever it holds it, worn or named by a waiting request (202, or 709).
Action ServerTakesAnywhere(int32_t serial, bool asList) {
    return {"the server takes #" + std::to_string(serial) + (asList ? " (709)" : " (202)"),
            [serial, asList](LedgerWorld& w) { w.Send(w.Model().Take(serial, asList)); }};
}
Action CastAmuletSpell();

Action DropOnGround() {
    return {"drop on the ground", [](LedgerWorld& w) { w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground); }};
}

// The equipment and the ground: put-ons and drops wait for the server's answers; the server may take
// the dropped item from the bag before the drop reaches it.
Scene EquipmentAndGround() {
    return {"EquipmentAndGround",
            TwoStaves(),
            [](LedgerWorld&) {},
            {ClickCell(0), RightClickCell(1), ClickCell(9),
             ClickWeaponSlot(), Accept(), Refuse(), DropOnGround(), RightClickPlay(), ServerBag(), ServerTakes(201),
             {"the server takes #201 while its drop waits (202)",
              [](LedgerWorld& w) { w.Send(w.Model().TakeFromBag(201, true)); }}},
            3,
            true};
}

// The magic that wants an amulet worn in equipment slot 9.
TClientMagic AmuletMagic() {
    std::array<uint8_t, TClientMagic::kSize> bytes{};
    bytes[0] = '1';
    bytes[8] = 13;
    return TClientMagic::FromBytes(bytes);
}

Action CastAmuletSpell() {
    return {"cast a spell that wants an amulet",
            [](LedgerWorld& w) { w.Form().PlayerInput().EnsureSpellSupply(AmuletMagic()); }};
}

// An amulet worn in slot 9 and a new one in the bag: the player holds the worn one on the mouse when a
// spell has the client put the new one on (1003); the server puts it on (615) and the old one is then
// the bag's, while the player gives it back by a click.
Scene AmuletForSpell() {
    using In = StartItem::In;
    const std::string amulet = GbkText(u8"护身符");
    return {"AmuletForSpell",
            {{In::Equipment, 9, amulet + "A", kAmuletKind, 601}, {In::Bag, 6, amulet + "B", kAmuletKind, 602}},
            [](LedgerWorld&) {},
            {{"click the amulet slot", [](LedgerWorld& w) { w.Dlg().StateWindow().DSWWeaponClick(w.Dlg().DSWBujuk); }},
             CastAmuletSpell(), Accept(), Refuse(), LeftClickPlay(), RightClickPlay(), ServerEquipment()},
            4};
}

// The same with the bag sent in play (201) while the put-on waits.
Scene AmuletBagList() {
    Scene scene = AmuletForSpell();
    scene.name = "AmuletBagList";
    scene.actions = {scene.actions[0], scene.actions[1], ServerBag(), Accept(), LeftClickPlay()};
    return scene;
}

// A staff worn and one in the bag: the server takes either while the worn one is on the mouse or a
// put-on or take-off names it; the player then gives it back by a click or the request is refused.
Scene WornItemTaken() {
    using In = StartItem::In;
    return {"WornItemTaken",
            {{In::Equipment, 1, "Rod", kStaffKind, 601}, {In::Bag, 6, "Blade", kStaffKind, 602}},
            [](LedgerWorld&) {},
            {ClickWeaponSlot(), ClickCell(0), RightClickCell(0), ClickStateWindow(), RightClickPlay(), Refuse(),
             ServerTakesAnywhere(601, false), ServerTakesAnywhere(601, true), ServerTakesAnywhere(602, false)},
            3};
}

// The equipment list (621) comes while a take-off or a put-on waits.
Scene EquipmentListWhileWaiting() {
    using In = StartItem::In;
    return {"EquipmentListWhileWaiting",
            {{In::Equipment, 1, "Rod", kStaffKind, 601}, {In::Bag, 6, "Blade", kStaffKind, 602}},
            [](LedgerWorld&) {},
            {ClickWeaponSlot(), ClickCell(0), RightClickCell(0), ServerEquipment(), Accept(), Refuse()},
            4};
}

// The spell takes the charm of slot 5 off and puts the bag's amulet on in slot 9: the equipment list
// comes, or the server takes either item, while the two wait; then the spell is cast again.
Scene SpellTakeOff() {
    using In = StartItem::In;
    const std::string amulet = GbkText(u8"护身符");
    return {"SpellTakeOff",
            {{In::Equipment, 5, amulet + "A", kAmuletKind, 601}, {In::Bag, 6, amulet + "B", kAmuletKind, 602}},
            [](LedgerWorld&) {},
            {CastAmuletSpell(), ServerEquipment(), Accept(), Refuse(), ServerTakesAnywhere(601, false),
             ServerTakesAnywhere(602, true)},
            4};
}

// A full bag: the belt's potion laid in the cell a put-on emptied, the put-on is then answered; or the
// worn staff taken off while an equipment list fills its slot.
Scene FullBag() {
    using In = StartItem::In;
    std::vector<StartItem> items = {{In::Equipment, 1, "Rod", kStaffKind, 601}, {In::Bag, 0, "Tonic", 0, 650}};
    for (size_t slot = 6; slot < kBagSlotCount; ++slot)
        items.push_back({In::Bag, slot, "Stick" + std::to_string(slot), kStaffKind, int32_t(700 + slot)});
    return {"FullBag", items, [](LedgerWorld&) {},
            {RightClickCell(0), BeltClick(0, false), ClickCell(0), Accept(), Refuse()}, 4};
}

// A put-on waits as the player leaves play.
Scene PutOnAcrossPlay() {
    std::vector<Action> actions = {RightClickCell(0), Accept()};
    for (Action& action : PlayActions()) actions.push_back(std::move(action));
    return {"PutOnAcrossPlay", TwoStaves(), [](LedgerWorld&) {}, actions, 3};
}

}  // namespace

std::vector<Scene> EquipmentScenes() {
    return {EquipmentAndGround(), AmuletForSpell(), AmuletBagList(), WornItemTaken(),
            EquipmentListWhileWaiting(), SpellTakeOff(), FullBag(), PutOnAcrossPlay()};
}

}  // namespace vq::test::itemwalk
