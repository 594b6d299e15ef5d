/*
 * Resolves table rows against the current drawing area, horizontal values by its width and
 * vertical ones by its height, and writes them into the controls.
 */
#include "dialogs/ControlTables.h"

#include "engine/EngVorn3WinCtl.h"
#include "world/MShare.h"

namespace vq {

void ApplyPlace(const ControlPlace& p) {
    p.control->Left = p.left.Value(Screen.ScreenWidth);
    p.control->Top = p.top.Value(Screen.ScreenHeight);
    // A kept size must not be written: Value would return 0.
    if (p.width.Given()) p.control->Width = p.width.Value(Screen.ScreenWidth);
    if (p.height.Given()) p.control->Height = p.height.Value(Screen.ScreenHeight);
}

void ApplyPlaces(std::initializer_list<ControlPlace> places) {
    for (const ControlPlace& p : places) ApplyPlace(p);
}

}  // namespace vq
