#pragma once
// What the game's markup canvases share: text widths of the drawing object, pictures of the libraries
// a window names by its own codes, and the screen layer's plain hint box. Each canvas draws its texts
// in its own way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/npc/NpcMarkup.h"

namespace vq {

namespace engine {
class TEngZvImages;
}

class TGamePictureCanvas : public TNpcTextCanvas {
public:
    int32_t TextWidth(std::string_view gbk) override;
    std::optional<TPictureSize> Picture(int32_t library, int32_t index) override;
    void DrawPicture(int32_t library, int32_t index, int32_t x, int32_t y) override;
    void Hint(int32_t x, int32_t y, const std::string& gbk) override;

protected:
    // The library of a code of the window's markup; nullptr for none.
    virtual engine::TEngZvImages* Library(int32_t code) = 0;
};

}  // namespace vq
