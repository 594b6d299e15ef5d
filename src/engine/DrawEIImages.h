#pragma once
// The drawing object every screen, actor, effect and dialog draws through: pictures at a point, cut
// by a source rectangle, scaled, tinted or with one of 29 effect kinds; text as cached text pictures
// or with the four glyph fonts; lines and rectangles; text measuring.
//
// Picture and text operations run under the object's lock (re-entrant); lines, rectangles and
// measuring take none. Picture operations change the caller's quad only for the time of the call,
// except where noted.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngDxFont.h"
#include "engine/EngEIImage.h"
#include "engine/GfxFont.h"
#include "platform/font/TextCanvas.h"
#include "platform/sys/Lock.h"

namespace vq::engine {

class TEiImageDraw {
public:
    // Font kinds of DrawFontText: 0 = (FontName, FontSize), 1 = the same in bold, 2 = (FontName,
    // FontSize + 16), 3 = ("宋体", 16, bold).
    static constexpr int kFontKinds = 4;
    static constexpr uint8_t kLastFxKind = 28;

    // Only makes the lock: set FontName and FontSize, then call InitFonts.
    TEiImageDraw() = default;
    TEiImageDraw(const TEiImageDraw&) = delete;
    TEiImageDraw& operator=(const TEiImageDraw&) = delete;

    // Takes the engine, makes the four glyph fonts, the measuring canvas (FontName at FontSize - 3
    // points) and an empty text cache.
    void InitFonts();

    // Pictures; a nil picture draws nothing. Colours are ARGB.
    void DrawImage(TEngEIImages* img, int32_t x, int32_t y, int32_t blendMode, uint8_t alpha);
    // The part srcRect of the picture; its right and bottom edges are cut to the picture's size.
    void DrawImageRect(TEngEIImages* img, int32_t x, int32_t y, TEngIntRect srcRect, int32_t blendMode,
                       uint8_t alpha);
    void DrawImageScaled(TEngEIImages* img, int32_t x, int32_t y, float scaleX, float scaleY, int32_t blendMode,
                         uint8_t alpha);
    // Tinted in one colour with mode 2, which the picture keeps.
    void DrawImageColored(TEngEIImages* img, int32_t x, int32_t y, uint32_t color);
    // One of the effect kinds 0..kLastFxKind (another draws nothing); most leave their draw mode in
    // the picture's quad.
    void DrawImageFx(TEngEIImages* img, int32_t x, int32_t y, uint8_t kind);

    // A line of GBK text rendered once into a cached picture and drawn with it. Colours are 0x00BBGGRR;
    // black is transparent. backColor and backFill play no part in the picture.
    void DrawCachedText(int32_t x, int32_t y, uint32_t textColor, uint32_t outlineColor, uint32_t backColor,
                        std::string_view text, int32_t backFill, bool outline, int32_t bkMode, uint8_t fontSize,
                        std::string_view fontName);
    // Text with a glyph font (fontKind 0..3; another draws no text), optionally on a box in
    // boxOrOutlineColor, with an outline in that colour (black when 0) and underlined. Colours are ARGB;
    // a textColor of 0 prints in the font's standing colour.
    void DrawFontText(std::u16string_view text, int32_t x, int32_t y, bool boxFlag, uint32_t boxOrOutlineColor,
                      bool outline, uint32_t textColor, bool underline, uint8_t fontKind);

    void DrawLine(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2, uint32_t color);
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color, bool filled);
    // Text measured with the measuring canvas.
    int MeasureWidth(std::u16string_view text);
    int MeasureHeight(std::u16string_view text);

    TGfxFont* Font(int kind) const { return kind >= 0 && kind < kFontKinds ? fonts_[size_t(kind)].get() : nullptr; }
    TDXFontsManager* TextCache() const { return textCache_.get(); }

    std::u16string FontName;
    uint8_t FontSize = 0;

private:
    // Draws the picture's quad with the corners at (x, y) of w x h.
    void DrawPlaced(TEngQuad& quad, int32_t x, int32_t y, float w, float h);

    // Declared so that the text pictures and the fonts go before the engine reference.
    sys::Lock lock_;
    Ref<IEng> engine_;
    font::TextCanvas canvas_;
    std::array<std::unique_ptr<TGfxFont>, kFontKinds> fonts_;
    std::unique_ptr<TDXFontsManager> textCache_;
};

}  // namespace vq::engine
