#include "dialogs/itemwalk/ItemWalk.h"

namespace vq::test::itemwalk {

std::vector<Scene> TradeScenes() { return {}; }

}  // namespace vq::test::itemwalk
