/*
 * One bit per kind in World lets the first report through and drops later ones.
 */
#include "world/BadInput.h"

#include "core/DebugLog.h"
#include "world/MSharePlay.h"

namespace vq {

void ReportBadInput(BadInput kind, std::string_view what) {
    const size_t bit = static_cast<size_t>(kind);
    if (World.BadInputLogged.test(bit)) return;
    World.BadInputLogged.set(bit);
    WriteDebugLog(what);
}

}  // namespace vq
