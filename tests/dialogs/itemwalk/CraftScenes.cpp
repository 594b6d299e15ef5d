#include "dialogs/itemwalk/ItemWalk.h"

namespace vq::test::itemwalk {

std::vector<Scene> CraftScenes() { return {}; }

}  // namespace vq::test::itemwalk
