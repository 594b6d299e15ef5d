// The equipment's scenes: put-ons, take-offs and drops on the ground wait for the server's answers, and
// an amulet the client supplies for a spell while the player holds the old one on the mouse.
#include <array>

#include "core/ClMainInput.h"
#include "dialogs/itemwalk/ItemWalk.h"
#include "dialogs/state/StateWindow.h"
#include "platform/text/Gbk.h"
#include "world/MShareMagic.h"

namespace vq::test::itemwalk {
namespace {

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
             {"click the weapon slot", [](LedgerWorld& w) { w.Dlg().StateWindow().DSWWeaponClick(w.Dlg().DSWWeapon); }},
             Accept(), Refuse(), DropOnGround(), RightClickPlay(), ServerBag(), ServerTakes(201),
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
             {"cast a spell that wants an amulet", [](LedgerWorld& w) {
                  w.Form().PlayerInput().EnsureSpellSupply(AmuletMagic());
              }},
             Accept(), Refuse(), LeftClickPlay(), RightClickPlay(), ServerEquipment()},
            4};
}

// The same with the bag sent in play (201) while the put-on waits.
Scene AmuletBagList() {
    Scene scene = AmuletForSpell();
    scene.name = "AmuletBagList";
    scene.actions = {scene.actions[0], scene.actions[1], ServerBag(), Accept(), LeftClickPlay()};
    return scene;
}

}  // namespace

std::vector<Scene> EquipmentScenes() { return {EquipmentAndGround(), AmuletForSpell(), AmuletBagList()}; }

}  // namespace vq::test::itemwalk
