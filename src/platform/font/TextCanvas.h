#pragma once
// A 32-bit picture that text is written into, with the state a text-drawing surface keeps: font,
// text colour, background colour and background mode. Colours are 0x00BBGGRR (the high byte is
// ignored) and every pixel reads back as such a colour. Text is drawn in one bit per pixel, so each
// pixel is exactly the text colour or untouched: nothing blends with the background.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/font/FontFace.h"

namespace vq::font {

enum BackgroundMode : int {
    kTransparentBackground = 1,  // only the glyphs' pixels are written
    kOpaqueBackground = 2,       // the text's cell is filled with the background colour first
};

class TextCanvas {
public:
    static constexpr uint32_t kInvalidColour = 0xFFFFFFFF;  // a pixel read outside the picture
    static constexpr size_t kMaxPixels = size_t(1) << 26;

    TextCanvas() = default;

    // New contents are black. False (and an empty picture) for a size beyond kMaxPixels.
    bool SetSize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }  // rows top first
    uint32_t Pixel(int x, int y) const;
    void Fill(uint32_t colour);

    void SetFont(std::shared_ptr<FontFace> font) { font_ = std::move(font); }
    const std::shared_ptr<FontFace>& Font() const { return font_; }
    void SetTextColor(uint32_t colour) { textColour_ = colour & 0xFFFFFF; }
    void SetBkColor(uint32_t colour) { backColour_ = colour & 0xFFFFFF; }
    // Returns the former mode; a value other than the two modes is refused (returns 0, mode kept).
    int SetBkMode(int mode);
    int BkMode() const { return mode_; }

    // The text's cell has its top-left corner at (x, y); its baseline is the font's ascent below.
    // Without a font nothing is drawn and the extent is 0 x 0.
    void TextOut(int x, int y, std::string_view gbk);
    TextExtent MeasureText(std::string_view gbk) const;

private:
    void FillRect(long long left, long long top, long long right, long long bottom, uint32_t colour);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    std::shared_ptr<FontFace> font_;
    uint32_t textColour_ = 0x000000;
    uint32_t backColour_ = 0xFFFFFF;
    int mode_ = kOpaqueBackground;
};

}  // namespace vq::font
