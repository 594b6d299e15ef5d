#include "dialogs/itemwalk/ItemWalk.h"

namespace vq::test::itemwalk {

std::vector<Scene> EquipmentScenes() { return {}; }

}  // namespace vq::test::itemwalk
