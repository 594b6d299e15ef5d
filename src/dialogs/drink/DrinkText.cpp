/*
 * Holds the two texts of the drinking windows and turns their markup into drawn lines and
 * clickable areas. SetDrinkText stores a text and drops the links; the next DrawDrinkText cuts it
 * into lines, and DrinkLayout draws each line's runs from left to right while recording the links
 * anew. LinkAt then finds a link by screen point, so a freshly set text answers no click until it
 * has been drawn once.
 */
#include "dialogs/drink/DrinkText.h"

#include <string_view>
#include <utility>

#include "core/HUtil32.h"
#include "platform/text/Gbk.h"

namespace vq {
namespace {

// Colours of the canvas, 0x00BBGGRR.
constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 0x00FFFF, kRed = 0x0000FF;
constexpr int32_t kLineHeight = 16, kLinkDepth = 14;

class DrinkLayout {
public:
    DrinkLayout(TDrinkTexts& texts, TDrinkText& text, int32_t left, int32_t top, TNpcTextCanvas& canvas)
        : texts_(texts), text_(text), left_(left), top_(top), canvas_(canvas) {}

    // One line at (originX, y); false when an empty tag hides the window.
    bool Line(std::string line, int32_t originX, int32_t y) {
        int32_t x = 0;
        // A line such as "a>b<c" passes this test but has no '>' after its '<'; the break then
        // leaves it to be drawn as plain text.
        while (text::GbkFind(line, '<') != std::string::npos && text::GbkFind(line, '>') != std::string::npos) {
            const size_t lt = text::GbkFind(line, '<');
            const size_t gt = text::GbkFind(line, '>', lt + 1);
            if (gt == std::string::npos) break;
            Plain(line.substr(0, lt), originX, x, y);
            const std::string tag = line.substr(lt + 1, gt - lt - 1);
            line.erase(0, gt + 1);
            if (tag.empty()) return false;
            if (text::SameTextNoCase(tag, "C") || text::SameTextNoCase(tag, "/C")) continue;
            Link(tag, originX, x, y);
        }
        Plain(line, originX, x, y);
        return true;
    }

private:
    void Plain(std::string_view run, int32_t originX, int32_t& x, int32_t y) {
        if (run.empty()) return;
        canvas_.Text(left_ + originX + x, top_ + y, run, kWhite);
        x += canvas_.TextWidth(run);
    }

    void Link(const std::string& tag, int32_t originX, int32_t& x, int32_t y) {
        const size_t slash = text::GbkFind(tag, '/');
        const std::string caption = tag.substr(0, slash);
        const std::string command = slash == std::string::npos ? std::string() : tag.substr(slash + 1);
        const size_t equals = command.find('=');
        // With "Yes/@go=5" the caption is Yes, the colour is 5 and the command keeps its "=5";
        // without "=" the colour is 0, which draws yellow.
        const int32_t colour = equals == std::string::npos ? 0 : StrToIntSafe(std::string_view(command).substr(equals + 1), 0);
        const int32_t width = canvas_.TextWidth(caption);
        // The areas are relative to the window, so moving it needs no new layout; links past
        // kNpcMaxLinks are drawn but cannot be clicked.
        if (text_.Relayout && texts_.DrinkLinks.size() < kNpcMaxLinks)
            texts_.DrinkLinks.push_back({0, originX + x, y, originX + x + width, y + kLinkDepth, command});
        const int32_t at = left_ + originX + x;
        if (command == texts_.PressedLinkCommand) canvas_.Text(at, top_ + y, caption, kRed);
        else if (colour != 0) canvas_.LinkText(at, top_ + y, caption, colour, false);
        else canvas_.Text(at, top_ + y, caption, kYellow);
        x += width;
    }

    TDrinkTexts& texts_;
    TDrinkText& text_;
    int32_t left_, top_;
    TNpcTextCanvas& canvas_;
};

}  // namespace

void TDrinkTexts::SetDrinkText(int32_t kind, std::string text) {
    TDrinkText* target = kind == 1 ? &Upper : kind == 2 ? &Lower : nullptr;
    if (target) target->Text = std::move(text);
    DrinkLinks.clear();
    if (target) target->Relayout = true;
}

const TClickPoint* TDrinkTexts::LinkAt(int32_t left, int32_t top, int32_t x, int32_t y) const {
    for (const TClickPoint& link : DrinkLinks)
        if (link.Holds(x - left, y - top)) return &link;
    return nullptr;
}

bool DrawDrinkText(TDrinkTexts& texts, TDrinkText& text, int32_t left, int32_t top, int32_t originX, int32_t firstY,
                   TNpcTextCanvas& canvas) {
    DrinkLayout layout(texts, text, left, top, canvas);
    std::string rest = text.Text, line;
    int32_t y = firstY;
    bool shown = true;
    for (int32_t lines = 0; !rest.empty() && lines < kNpcMaxLines && shown; ++lines) {
        SplitNextField(rest, "\\", line, rest);
        if (!line.empty()) shown = layout.Line(line, originX, y);
        // An empty field draws nothing but still moves the next line down 16 pixels.
        y += kLineHeight;
    }
    // Cleared even when an empty tag stopped the drawing, so the links are recorded once per set
    // text and not again each frame.
    text.Relayout = false;
    return shown;
}

}  // namespace vq
