// The drawn grid: cells of a fixed size, a press remembered per cell, a selection on release in the
// same cell, and painting cell by cell through the owner's handler.
#include "engine/EngVorn3WinCtl.h"

namespace vq::engine {

// Cells are counted from the grid's own corner: with Left 10 and ColWidth 36, x = 85 gives 75 / 36
// = column 2. Sizes of zero or less are refused before the division.
bool TEngDGrid::CellAt(int x, int y, int& col, int& row) {
    if (!HitTest(x, y) || ColWidth <= 0 || RowHeight <= 0) return false;
    col = (x - Left) / ColWidth;
    row = (y - Top) / RowHeight;
    return true;
}

bool TEngDGrid::HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) {
    int col = 0, row = 0;
    if (!CellAt(x, y, col, row)) return false;
    PressCol = col;
    PressRow = row;
    DoublePress = (shift & window::kDouble) != 0;
    PressX = x;
    PressY = y;
    // With the capture held, the window manager sends the release here even when it happens
    // outside the grid.
    if (button == MouseButton::Left) CaptureControl(this);
    return true;
}

bool TEngDGrid::HandleMouseMove(ShiftState shift, int x, int y) {
    int col = 0, row = 0;
    if (!CellAt(x, y, col, row)) return false;
    if (OnGridMouseMove) OnGridMouseMove(this, col, row, shift);
    return true;
}

bool TEngDGrid::HandleMouseUp(MouseButton button, ShiftState shift, int x, int y) {
    int col = 0, row = 0;
    if (!CellAt(x, y, col, row)) {
        // A release off the grid selects nothing but must still give the capture back.
        ReleaseControlCapture();
        return false;
    }
    if (col == PressCol && row == PressRow) {
        SelectedCol = col;
        SelectedRow = row;
        // For the right button the handler gets kRightButton in place of the real shift state. The
        // capture is still held while it runs.
        if (OnGridSelect) OnGridSelect(this, col, row, button == MouseButton::Right ? ShiftState(window::kRightButton) : shift);
    }
    ReleaseControlCapture();
    return true;
}

bool TEngDGrid::HandleClick(int, int) { return false; }

void TEngDGrid::PaintTree(int32_t blendMode) {
    if (!OnGridPaint) return;
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            // Far edges are inclusive: at Left 0 and width 36, column 0 spans 0 to 35 and column 1
            // starts at 36.
            const TEngIntRect rect{Left + col * ColWidth, Top + row * RowHeight, Left + (col + 1) * ColWidth - 1,
                                   Top + (row + 1) * RowHeight - 1};
            // The mark follows the press, so it moves before a release selects the cell.
            const TGridDrawState state = col == PressCol && row == PressRow ? gdSelected : gdNone;
            OnGridPaint(this, col, row, rect, state, blendMode);
        }
}

}  // namespace vq::engine
