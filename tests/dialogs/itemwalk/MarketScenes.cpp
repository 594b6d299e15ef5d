#include "dialogs/itemwalk/ItemWalk.h"

namespace vq::test::itemwalk {

std::vector<Scene> MarketScenes() { return {}; }

}  // namespace vq::test::itemwalk
