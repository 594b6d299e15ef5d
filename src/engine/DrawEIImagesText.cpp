// The drawing object's text: cached text pictures and glyph-font text.
#include <cstdio>

#include "engine/DrawEIImages.h"
#include "platform/font/FontCache.h"
#include "platform/sys/Clock.h"

namespace vq::engine {
namespace {

// Everything that changes the picture is part of the key, so that a text drawn in another size,
// face, outline or background mode gets a picture of its own. The face name's length keeps the
// face and the text apart.
std::string CachedTextKey(uint32_t textColor, bool outline, uint32_t outlineColor, int32_t bkMode, uint8_t fontSize,
                          std::string_view fontName, std::string_view text) {
    // Enough for the longest head: two colours of 8 digits, a flag, a mode of 11 characters, a
    // size of 3, a length of 20, six slashes and the end mark make 58.
    char head[96];
    // Without an outline its colour is written as 0, so calls that differ in that unused colour
    // share one picture. Red text 0x0000FF, no outline, mode 1, size 9, face Arial and text Hi
    // give the key 255/0/0/1/9/5/ArialHi.
    std::snprintf(head, sizeof head, "%u/%d/%u/%d/%u/%zu/", textColor & 0xFFFFFFu, outline ? 1 : 0,
                  outline ? outlineColor & 0xFFFFFFu : 0u, bkMode, unsigned(fontSize), fontName.size());
    std::string key = head;
    key.append(fontName).append(text);
    return key;
}

// The text written into a black bitmap, outlined by four prints around its own print.
std::unique_ptr<TEngEIImages> RenderTextPicture(uint32_t textColor, uint32_t outlineColor, std::string_view text,
                                                bool outline, int32_t bkMode, uint8_t fontSize,
                                                std::string_view fontName) {
    font::TextCanvas canvas;
    canvas.SetFont(font::OpenFont(fontName, font::PointsToPixels(fontSize)));
    font::TextExtent extent = canvas.MeasureText(text);
    int w = extent.width, h = extent.height;
    // An outline needs one pixel on each side: a text of 30 x 12 gets a bitmap of 32 x 14.
    if (outline) w += 2, h += 2;
    if (bkMode == font::kOpaqueBackground) w += 1, h += 1;
    // A missing font or a refused size ends in null. The caller then stores nothing, so the same
    // text is tried again at its next draw.
    if (!canvas.Font() || !canvas.SetSize(w, h)) return nullptr;
    canvas.SetBkMode(bkMode);
    canvas.SetBkColor(0);
    if (outline) {
        canvas.SetTextColor(outlineColor);
        // The four prints lie left, right, above and below (1, 1). The text itself must come last,
        // or the outline would cover it.
        canvas.TextOut(0, 1, text);
        canvas.TextOut(2, 1, text);
        canvas.TextOut(1, 0, text);
        canvas.TextOut(1, 2, text);
        canvas.SetTextColor(textColor);
        canvas.TextOut(1, 1, text);
    } else {
        canvas.SetTextColor(textColor);
        canvas.TextOut(0, 0, text);
    }
    auto picture = std::make_unique<TEngEIImages>();
    picture->LoadFromBitmap(canvas.Width(), canvas.Height(), canvas.Pixels(), true);
    if (!picture->Texture) return nullptr;
    return picture;
}

}  // namespace

// Looks the text up by its key, renders it on a miss, and draws the stored picture through
// DrawImage, which takes the same lock again and so relies on its being re-entrant.
void TEiImageDraw::DrawCachedText(int32_t x, int32_t y, uint32_t textColor, uint32_t outlineColor,
                                  uint32_t /*backColor*/, std::string_view text, int32_t /*backFill*/, bool outline,
                                  int32_t bkMode, uint8_t fontSize, std::string_view fontName) {
    sys::LockGuard guard(lock_);
    if (!textCache_) return;
    const uint32_t now = sys::TickMs();
    // Purging comes before the lookup, so the entry found below cannot be dropped before it is
    // drawn. It also runs for an empty text.
    textCache_->Purge(now);
    if (text.empty()) return;

    const std::string key = CachedTextKey(textColor, outline, outlineColor, bkMode, fontSize, fontName, text);
    TDXFont* entry = textCache_->Find(key);
    if (entry) {
        entry->LastUse = now;
    } else {
        auto picture = RenderTextPicture(textColor, outlineColor, text, outline, bkMode, fontSize, fontName);
        if (!picture) return;
        entry = &textCache_->Add(key, TDXFont{textColor, std::string(text), now, std::move(picture)});
    }
    // In an outlined picture the text starts at (1, 1). Drawing it one pixel up and left keeps the
    // letters in place: for x = 100 the picture goes to 99 and the text still begins at 100.
    const int32_t shift = outline ? 1 : 0;
    DrawImage(entry->Picture.get(), x - shift, y - shift, kModeBlend, 255);
}

void TEiImageDraw::DrawFontText(std::u16string_view text, int32_t x, int32_t y, bool boxFlag,
                                uint32_t boxOrOutlineColor, bool outline, uint32_t textColor, bool underline,
                                uint8_t fontKind) {
    sys::LockGuard guard(lock_);
    if (!engine_ || !fonts_[0]) return;
    const uint32_t savedColor = fonts_[0]->ReadColor(0);
    if (boxFlag) {
        // The box starts one pixel left of and above the text. It is drawn before the font kind is
        // checked, so an unknown kind still shows its box.
        DrawRect(x - 1, y - 1, fonts_[0]->MeasureText(text).width + 1, MeasureHeight(text) + 1, boxOrOutlineColor,
                 true);
    }
    const uint32_t outlineColor = boxOrOutlineColor == 0 ? 0xFF000000u : boxOrOutlineColor;
    TGfxFont* font = Font(fontKind);
    if (!font) return;

    const float fx = float(x), fy = float(y);
    // Prints three times one pixel to the right: below, level and above. It leaves the font in the
    // outline colour, so whoever calls it must assign a colour before printing the text.
    auto printOutline = [&] {
        font->AssignColor(outlineColor, -1);
        font->Render(text, underline, fx + 1, fy + 1);
        font->Render(text, underline, fx + 1, fy);
        font->Render(text, underline, fx + 1, fy - 1);
    };
    if (textColor != 0) {
        if (outline) printOutline();
        font->AssignColor(textColor, -1);
        font->Render(text, underline, fx, fy);
        font->AssignColor(savedColor, -1);
    } else if (outline) {
        printOutline();
        // The colour has to go back before the text is printed here, as no text colour replaces
        // the outline's.
        font->AssignColor(savedColor, -1);
        font->Render(text, underline, fx, fy);
    } else {
        font->Render(text, underline, fx, fy);
    }
}

}  // namespace vq::engine
