// The play screen's map layers: the large and small tiles, the flat objects, and the tall objects of
// one row.
#include "actors/Actor.h"
#include "engine/DrawEIImages.h"
#include "engine/Eng.h"
#include "engine/EngVorn3QIL.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// Large tiles are drawn when their corner lies in this band around the screen.
constexpr int32_t kTileLeft = -96, kTileRight = 800, kTileTop = -64, kTileBottom = 500;
// Large tile numbers above this come from the extended tile library when the map uses it.
constexpr int32_t kLastPlainTile = 10293;
// Where the tile walk starts, left of and above the view.
constexpr int32_t kTileFirstX = -162, kTileFirstY = -128;
// Blended objects are placed by their drawing offsets, shifted by these.
constexpr int32_t kBlendShiftX = -2, kBlendShiftY = -68;

// A picture of a fixed library; none when the library does not exist.
engine::TEngEIImages* PictureOf(LibSlot slot, int32_t index) {
    engine::TEngZvImages* library = ImageLibrary(slot);
    return library ? library->ImageAt(index) : nullptr;
}

// The second library wins over the extended one, and each counts only when the map's own flag
// allows it. The index here is already one below the cell's number: cell number 10294 gives index
// 10293 and stays in Tiles, 10295 is the first to go to VqTiles.
engine::TEngEIImages* LargeTilePicture(const TMapCell& cell, int32_t index) {
    if (Map->WideCells && cell.SecondTileLibrary != 0) return PictureOf(LibSlot::Tiles2, index);
    if (Map->ExtendedTiles && index > kLastPlainTile) return PictureOf(LibSlot::VqTiles, index);
    return PictureOf(LibSlot::Tiles, index);
}

// Either of the cell's two library fields selects the second small tile library, but only on maps
// with wide cells.
engine::TEngEIImages* SmallTilePicture(const TMapCell& cell, int32_t index) {
    const bool second = Map->WideCells && (cell.SecondTileLibrary != 0 || cell.SecondSmallLibrary != 0);
    return PictureOf(second ? LibSlot::SmTiles2 : LibSlot::SmTiles, index);
}

}  // namespace

// Subtracts in 64 bits so that extreme coordinates cannot overflow. The layer loops run past the
// view's edges and ask this before each CellAt.
bool TPlayScene::InMapWindow(int32_t x, int32_t y) {
    const int64_t column = int64_t{x} - Map->OriginX;
    const int64_t row = int64_t{y} - Map->OriginY;
    return column >= 0 && row >= 0 && column < kMapWindowSide && row < kMapWindowSide;
}

// Runs inside FollowPlayer, before DrawScene refreshes ViewX and ViewY, so positions are built
// from the player's current shift instead of ColumnX and RowY. It also precedes DrawScene's own
// ImageDraw check, hence the test here. Two full passes keep every small tile above the large
// ones.
void TPlayScene::DrawTileLayers() {
    if (!Map || !ImageDraw || !Actors.PlayerActor) return;
    const TActor& p = *Actors.PlayerActor;
    const TViewRect& view = Map->ViewRect;
    for (bool large : {true, false}) {
        int32_t y = kTileFirstY - p.ShiftY;
        // Both positions advance in the loop headers, so a skipped cell still moves the grid on.
        for (int32_t row = view.Top - 1; row <= view.Bottom + 4; ++row, y += kCellHeight) {
            int32_t x = kTileFirstX - p.ShiftX;
            for (int32_t col = view.Left - 2; col <= view.Right + 3; ++col, x += kCellWidth) {
                if (!InMapWindow(col, row)) continue;
                const TMapCell cell = Map->CellAt(col, row);
                if (large) {
                    const int32_t number = cell.BackgroundImage();
                    // Numbers count from 1, with 0 for no tile; large tiles are taken only from
                    // cells whose column and row are both even.
                    if (number <= 0 || col % 2 != 0 || row % 2 != 0) continue;
                    engine::TEngEIImages* picture = LargeTilePicture(cell, number - 1);
                    if (x >= kTileLeft && x < kTileRight && y >= kTileTop && y < kTileBottom) {
                        ImageDraw->DrawImage(picture, x, y, engine::kModeBlend, 255);
                    }
                } else if (cell.Middle > 0) {
                    ImageDraw->DrawImage(SmallTilePicture(cell, cell.Middle - 1), x, y, engine::kModeBlend, 255);
                }
            }
        }
    }
}

// Turns the cell's front number, counted from 1, into a picture index counted from 0. With front
// number 101, 4 frames, pace field 2 and AnimCounter 17, each frame lasts 3 ticks: 17 % 12 = 5, 5
// / 3 = 1, so the result is 101.
int32_t TPlayScene::ObjectIndex(const TMapCell& cell) const {
    int32_t index = cell.FrontImage();
    const int32_t frames = cell.FrameCount();
    if (frames > 0) {
        const int32_t pace = cell.AnimationPace + 1;
        index += AnimCounter % (frames * pace) / pace;
    }
    if (cell.DoorOpen() && cell.DoorNumber() != 0) index += cell.DoorState & kLowBits;
    return index - 1;
}

// Draws just the pictures of exactly one cell. DrawScene finishes this for all rows before the
// first DrawRow, so these lie beneath creatures and tall objects.
void TPlayScene::DrawFlatObjects(int32_t row) {
    const TViewRect& view = Map->ViewRect;
    const int32_t y = RowY(row);
    if (y >= Screen.ScreenHeight) return;
    for (int32_t col = view.Left - 2; col <= view.Right + 2; ++col) {
        if (!InMapWindow(col, row)) continue;
        const TMapCell cell = Map->CellAt(col, row);
        if (cell.FrontImage() == 0) continue;
        engine::TEngEIImages* picture = MapObjectImage(cell.Area, ObjectIndex(cell), Map->ExtendedTiles);
        if (picture && picture->Width == kCellWidth && picture->Height == kCellHeight) {
            ImageDraw->DrawImage(picture, ColumnX(col), y, engine::kModeBlend, 255);
        }
    }
}

// DrawRow calls this ahead of the row's items and creatures, so they cover objects of their own
// row and are covered by those of later rows.
void TPlayScene::DrawTallObjects(int32_t row) {
    const TViewRect& view = Map->ViewRect;
    for (int32_t col = view.Left - 2; col <= view.Right + 2; ++col) {
        if (!InMapWindow(col, row)) continue;
        const TMapCell cell = Map->CellAt(col, row);
        if (cell.FrontImage() == 0) continue;
        const int32_t index = ObjectIndex(cell);
        if (cell.Blended()) {
            int dx = 0, dy = 0;
            engine::TEngEIImages* picture = MapObjectImageXY(cell.Area, index, dx, dy);
            const int32_t y = RowY(row) + dy + kBlendShiftY;
            if (picture && y < Screen.ScreenHeight) {
                ImageDraw->DrawImage(picture, ColumnX(col) + dx + kBlendShiftX, y, engine::kModeAdditive, 255);
            }
            continue;
        }
        engine::TEngEIImages* picture = MapObjectImage(cell.Area, index, Map->ExtendedTiles);
        // Pictures of one cell were already drawn by DrawFlatObjects.
        if (!picture || (picture->Width == kCellWidth && picture->Height == kCellHeight)) continue;
        // The picture stands on the bottom edge of its cell: one three cells high starts two cells
        // above its row, which is how rows below the view can still show.
        const int32_t y = RowY(row) + kCellHeight - picture->Height;
        if (y < Screen.ScreenHeight) ImageDraw->DrawImage(picture, ColumnX(col), y, engine::kModeBlend, 255);
    }
}

}  // namespace vq
