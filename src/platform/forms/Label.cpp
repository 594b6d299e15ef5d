/*
 * Cuts a caption into lines and paints them downwards, one font height apart. PaintedLines splits
 * at "\n" and passes each non-empty line through Wrap when wrapping is on and there is a font;
 * Paint asks for the lines afresh each time, so a new caption or width needs no other update.
 */
#include "platform/forms/Label.h"

#include "platform/text/Gbk.h"

namespace vq::forms {

namespace {

// A lead byte at the very end counts as one byte, so the step never passes the end.
size_t CharLength(const std::string& s, size_t pos) {
    return text::IsGbkLeadByte(static_cast<uint8_t>(s[pos])) && pos + 1 < s.size() ? 2 : 1;
}

// Breaks one line to `width` pixels: after the last blank that fits, else before the character that
// does not fit (double-byte text has no blanks); a line always keeps at least one character.
void Wrap(const std::string& line, font::FontFace& face, int width, std::vector<std::string>& out) {
    size_t start = 0;
    while (start < line.size()) {
        size_t end = start;
        size_t lastBlank = std::string::npos;
        int x = 0;
        while (end < line.size()) {
            const size_t n = CharLength(line, end);
            const int advance = face.MeasureText(std::string_view(line).substr(end, n)).width;
            if (x + advance > width && end > start) break;
            if (line[end] == ' ') lastBlank = end;
            x += advance;
            end += n;
        }
        // The blank stays on the line it ends: with room for five equal characters, "aa bbb"
        // becomes "aa " and "bbb".
        if (end < line.size() && lastBlank != std::string::npos && lastBlank > start) end = lastBlank + 1;
        out.push_back(line.substr(start, end - start));
        start = end;
    }
}

}  // namespace

Label::Label(Form& owner) : Control(owner) { SetTabStop(false); }

std::vector<std::string> Label::PaintedLines() {
    std::vector<std::string> lines;
    font::FontFace* face = Face();
    size_t start = 0;
    // The <= yields a last empty line: "a\n" gives "a" and "", and an empty caption gives one
    // empty line.
    while (start <= caption_.size()) {
        size_t end = caption_.find('\n', start);
        if (end == std::string::npos) end = caption_.size();
        std::string line = caption_.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (wordWrap_ && face && !line.empty()) Wrap(line, *face, Width(), lines);
        else lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

void Label::Paint(Canvas& canvas, const Rect& area) {
    if (!transparent_) canvas.FillRect(area, Color());
    font::FontFace* face = Face();
    if (!face) return;
    int y = area.top;
    for (const std::string& line : PaintedLines()) {
        const int width = face->MeasureText(std::string_view(line)).width;
        int x = area.left;
        if (alignment_ == Alignment::Center) x += (area.Width() - width) / 2;
        if (alignment_ == Alignment::Right) x = area.right - width;
        canvas.Text(x, y, line, face, FontColor());
        y += face->Height();
    }
}

}  // namespace vq::forms
