#include "dialogs/npc/NpcMarkup.h"

#include <algorithm>

#include "core/HUtil32.h"
#include "dialogs/TextColours.h"
#include "platform/text/Gbk.h"

namespace vq {
namespace {

constexpr uint32_t kAnimStepMs = 100;
// The mouse is over a caption from its line's top to kHoverDepth pixels below; a hint shows to
// before kHintDepth pixels below; the box opens kHintOffset pixels past the mouse.
constexpr int32_t kHoverDepth = 11, kHintDepth = 14, kHintOffset = 10;
// A link caption's area reaches kLinkDepth pixels below its line's top.
constexpr int32_t kLinkDepth = 14;
// A text drawn at a line's top stays within this many pixels below it.
constexpr int32_t kTextDepth = 32;
// The widest text piece: wider runs are drawn as several pieces side by side.
constexpr int32_t kMaxPieceWidth = 2048;
// The tail of a line and a run before a brace block must leave this much room when they wrap.
constexpr int32_t kWrapSlack = 30;

size_t CharLength(std::string_view text, size_t at) {
    return text::IsGbkLeadByte(static_cast<uint8_t>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameTextStart(text, prefix, static_cast<int>(prefix.size()));
}

// The lines of a say text: the parts between runs of "\"; a text ending in two or more "\" has one
// last line " ".
std::vector<std::string_view> SayLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0, trailingBreaks = 0;
    while (at < text.size() && lines.size() < size_t(kNpcMaxLines)) {
        trailingBreaks = 0;
        while (at < text.size() && text[at] == '\\') {
            ++at;
            ++trailingBreaks;
        }
        if (at == text.size()) break;
        const size_t next = text::GbkFind(text, '\\', at);
        const size_t end = next == std::string_view::npos ? text.size() : next;
        lines.push_back(text.substr(at, end - at));
        at = end;
        trailingBreaks = 0;
    }
    if (trailingBreaks >= 2) lines.push_back(" ");
    return lines;
}

// The numbers of an "Img" caption after "Img": first, frames, library, dx, dy; a field that is not a
// number reads as 0. `count` tells how many were given.
struct ImgFields {
    int32_t value[5] = {};
    int count = 0;
};
enum ImgField { kFirst, kFrames, kLibrary, kDx, kDy };
// A picture's offsets (digits only, never negative) are held to this many pixels: farther is off every
// screen, and the places stay far from the 32-bit limits.
constexpr int32_t kMaxPictureShift = 1 << 16;

ImgFields ReadImgFields(std::string_view caption) {
    ImgFields fields;
    std::string_view rest = caption.substr(3);
    while (!rest.empty() && rest.front() == ':' && fields.count < 5) {
        rest.remove_prefix(1);
        const size_t end = std::min(rest.find(':'), rest.size());
        const std::string_view field = rest.substr(0, end);
        fields.value[fields.count++] = IsAllDigits(field) && !field.empty() ? StrToIntSafe(field, 0) : 0;
        rest.remove_prefix(end);
    }
    return fields;
}

// The picture an animated picture shows at the counter: its first + counter mod frames (held to the
// 32-bit range, where no library has a picture); the first of one that is not animated.
int32_t ShownPicture(const TNpcPiece& piece, int32_t counter) {
    return piece.frames >= 1 ? ClampToInt32(int64_t{piece.first} + counter % piece.frames) : piece.first;
}

// Lays a text out into its pieces, recording the links while the text asks for it.
class Layout {
public:
    Layout(TNpcText& text, const TNpcLayoutFrame& frame, TNpcTextCanvas& canvas)
        : t_(text), f_(frame), canvas_(canvas) {}

    void Run() {
        t_.AnimAdded = 0;
        t_.Pieces.clear();
        for (std::string_view line : SayLines(t_.Text)) {
            if (stopped_) break;
            cx_ = 0;
            Line(line);
        }
        t_.Relayout = false;
        t_.LaidOutFor = f_.Key();
        t_.LaidOut = true;
    }

private:
    enum class Slack : bool { BeforeTag, Wide };

    void Line(std::string_view line) {
        constexpr size_t npos = std::string_view::npos;
        while (!stopped_) {
            const size_t lt = text::GbkFind(line, '<'), lb = text::GbkFind(line, '{');
            const bool tags = lt != npos && text::GbkFind(line, '>') != npos;
            const bool braces = lb != npos && text::GbkFind(line, '}') != npos;
            if (!tags && !braces) break;
            hint_.clear();
            if (!f_.questPane) color_ = bgr::kWhite;
            if (lt != npos && (lb == npos || lt < lb)) {
                const size_t close = text::GbkFind(line, '>', lt + 1);
                // A "<" without its ">" is text, and so is the rest of its line.
                if (close == npos) break;
                DrawRun(line.substr(0, lt), Slack::BeforeTag);
                const std::string_view content = line.substr(lt + 1, close - lt - 1);
                line.remove_prefix(close + 1);
                if (!content.empty()) TagContent(content);
            } else {
                DrawRun(line.substr(0, lb), Slack::Wide);
                line.remove_prefix(lb + 1);
                const size_t close = text::GbkFind(line, '}');
                if (close != npos) {
                    if (f_.questPane) BraceColour(line.substr(0, close));
                    line.remove_prefix(close + 1);
                }
            }
        }
        if (stopped_) return;
        if (!f_.questPane) color_ = bgr::kWhite;
        Tail(line);
    }

    void Tail(std::string_view tail) {
        if (!f_.questPane && tail.substr(0, 2) == "@#" && Fits(canvas_.TextWidth(tail))) {
            AddText(kNpcFooterX, kNpcFooterY, tail.substr(2), bgr::kWhite, 0);
            return;
        }
        DrawRun(tail, Slack::Wide);
        NewLine();
    }

    bool Fits(int32_t width) const { return (f_.questPane ? 0 : f_.textLeft) + cx_ + width <= f_.wrapWidth; }

    // A brace block of the quest pane: the palette colour of its characters from the 8th on.
    void BraceColour(std::string_view block) {
        constexpr size_t kColourAt = 7;
        constexpr int32_t kDefaultColour = 100;
        const std::string_view digits = block.size() > kColourAt ? block.substr(kColourAt) : std::string_view();
        color_ = canvas_.PaletteColor(StrToIntSafe(digits, kDefaultColour));
    }

    void NewLine() {
        y_ += f_.lineHeight;
        cx_ = 0;
        if (++lines_ >= kNpcMaxLines) stopped_ = true;
    }

    TNpcPiece& Add(TNpcPiece::Kind kind, int32_t x, int32_t y, int32_t width) {
        TNpcPiece& piece = t_.Pieces.emplace_back();
        piece.kind = kind;
        piece.x = x;
        piece.y = y;
        piece.width = width;
        return piece;
    }

    TNpcPiece& AddText(int32_t x, int32_t y, std::string_view text, uint32_t color, int32_t width) {
        TNpcPiece& piece = Add(TNpcPiece::Kind::Text, x, y, width);
        piece.text = text;
        piece.color = color;
        return piece;
    }

    // A run measured character by character: where each character starts (and the end), and its width.
    struct MeasuredRun {
        std::string_view text;
        std::vector<size_t> starts;
        std::vector<int32_t> widths;
    };

    MeasuredRun Measure(std::string_view run) {
        MeasuredRun measured{run, {}, {}};
        for (size_t at = 0; at < run.size();) {
            const size_t length = CharLength(run, at);
            measured.starts.push_back(at);
            measured.widths.push_back(canvas_.TextWidth(run.substr(at, length)));
            at += length;
        }
        measured.starts.push_back(run.size());
        return measured;
    }

    // Characters [first, last) of a measured run at the current place, as pieces of at most
    // kMaxPieceWidth (a wider text makes no picture, and no screen shows it whole).
    void Draw(const MeasuredRun& run, size_t first, size_t last) {
        for (int32_t x = f_.textLeft + cx_; first < last;) {
            size_t next = first;
            int32_t width = 0;
            while (next < last && (next == first || width + run.widths[next] <= kMaxPieceWidth)) width += run.widths[next++];
            AddText(x, y_, run.text.substr(run.starts[first], run.starts[next] - run.starts[first]), color_, width);
            x += width;
            first = next;
        }
    }

    // A plain run at the current place, wrapped at the wrap width between whole characters; a
    // character wider than a whole line takes a line of its own.
    void DrawRun(std::string_view run, Slack slack) {
        if (run.empty()) return;
        const int32_t whole = canvas_.TextWidth(run);
        if (Fits(whole) && whole <= kMaxPieceWidth) {
            AddText(f_.textLeft + cx_, y_, run, color_, whole);
            cx_ += whole;
            return;
        }
        const MeasuredRun measured = Measure(run);
        const std::vector<int32_t>& widths = measured.widths;
        int32_t restWidth = 0;
        for (int32_t w : widths) restWidth += w;
        size_t first = 0;
        while (first < widths.size() && !stopped_) {
            int32_t taken = 0;
            size_t next = first;
            while (next < widths.size() && Fits(taken + widths[next])) taken += widths[next++];
            if (next == widths.size()) {
                Draw(measured, first, next);
                cx_ += taken;
                return;
            }
            if (next == first && cx_ == 0) taken += widths[next++];
            Draw(measured, first, next);
            NewLine();
            restWidth -= taken;
            first = next;
            if (first == widths.size()) return;
            const int32_t room = slack == Slack::BeforeTag || f_.questPane ? 0 : kWrapSlack;
            if (!stopped_ && restWidth + room <= f_.wrapWidth) {
                Draw(measured, first, widths.size());
                cx_ = restWidth;
                return;
            }
        }
    }

    void TagContent(std::string_view content) {
        if (!f_.questPane && (text::SameTextNoCase(content, "C") || text::SameTextNoCase(content, "/C"))) return;
        std::string caption, command;
        SplitNextField(content, "/", caption, command);
        if (command.empty() && !f_.questPane) {
            if (StartsNoCase(caption, "color=")) {
                const size_t blank = caption.find(' ');
                color_ = HexToInt(std::string_view(caption).substr(6, blank == std::string::npos ? blank : blank - 6));
                caption = blank == std::string::npos ? std::string() : caption.substr(blank + 1);
            } else {
                color_ = bgr::kRed;
            }
        }
        if (caption.empty()) return;
        const size_t bar = text::GbkFind(caption, '|');
        if (bar != std::string::npos) {
            hint_ = caption.substr(bar + 1);
            caption.resize(bar);
        }
        if (StartsNoCase(caption, "Img")) {
            Picture(ReadImgFields(caption), command);
        } else {
            Caption(caption, command);
        }
    }

    void AddLink(const TClickPoint& link) {
        if (t_.Relayout && t_.Links.size() < kNpcMaxLinks) t_.Links.push_back(link);
    }

    void Caption(const std::string& caption, const std::string& command) {
        const int32_t x = f_.textLeft + cx_, width = canvas_.TextWidth(caption);
        if (!command.empty()) AddLink({0, x, y_, x + width, y_ + kLinkDepth, command});
        TNpcPiece& piece = command.starts_with('@') ? Add(TNpcPiece::Kind::Link, x, y_, width)
                                                    : AddText(x, y_, {}, color_, width);
        piece.text = caption;
        piece.command = command;
        piece.hint = hint_;
        cx_ += width;
    }

    // The frame count of an animated picture: its pair's, appended by the paint that builds the list.
    int32_t AnimFramesOf(int32_t first, int32_t frames) {
        if (t_.AnimAdded >= t_.AnimFrames.size() && t_.AnimFrames.size() < kNpcMaxLinks) {
            t_.AnimFrames.emplace_back(first, frames);
            ++t_.AnimAdded;
        }
        for (const auto& [picture, count] : t_.AnimFrames)
            if (picture == first) return count;
        return frames;
    }

    void Picture(const ImgFields& img, const std::string& command) {
        if (img.count > kLibrary) library_ = img.value[kLibrary];
        if (!library_) return;
        const int32_t first = img.value[kFirst], frames = img.value[kFrames];
        const int32_t dx = std::min(img.value[kDx], kMaxPictureShift), dy = std::min(img.value[kDy], kMaxPictureShift);
        const int32_t x = f_.textLeft + cx_;
        if (!command.empty()) {
            if (const std::optional<TPictureSize> size = canvas_.Picture(*library_, first))
                AddLink({0, x + dx, y_ + dy, x + dx + size->width, y_ + dy + size->height, command});
        }
        TNpcPiece& piece = Add(TNpcPiece::Kind::Picture, x, y_, TNpcPiece::kNoPicture);
        piece.command = command;
        piece.hint = hint_;
        piece.library = *library_;
        piece.first = first;
        piece.frames = frames >= 1 ? AnimFramesOf(first, frames) : 0;
        piece.dx = dx;
        piece.dy = dy;
        if (const std::optional<TPictureSize> size = canvas_.Picture(*library_, ShownPicture(piece, t_.AnimCounter))) {
            piece.width = size->width;
            cx_ += size->width;
        }
    }

    TNpcText& t_;
    const TNpcLayoutFrame& f_;
    TNpcTextCanvas& canvas_;
    int32_t y_ = f_.textTop;
    int32_t cx_ = 0;
    int32_t lines_ = 0;
    bool stopped_ = false;
    uint32_t color_ = bgr::kWhite;
    std::string hint_;
    std::optional<int32_t> library_;
};

// Draws the pieces of a laid-out text for one frame: links pressed or under the mouse, hints,
// animated pictures and their counter. A picture drawn at another width than it was laid out with
// asks for a new layout.
class Painter {
public:
    Painter(TNpcText& text, const TNpcLayoutFrame& frame, TNpcTextCanvas& canvas)
        : t_(text), f_(frame), canvas_(canvas) {}

    void Run() {
        for (const TNpcPiece& piece : t_.Pieces) {
            switch (piece.kind) {
                case TNpcPiece::Kind::Text: Text(piece); break;
                case TNpcPiece::Kind::Link: Link(piece); break;
                case TNpcPiece::Kind::Picture: Picture(piece); break;
            }
        }
    }

private:
    bool Over(int32_t x, int32_t y, int32_t width, int32_t depth) const {
        return f_.mouseX >= f_.left + x && f_.mouseX < f_.left + x + width && f_.mouseY >= f_.top + y &&
               f_.mouseY < f_.top + y + depth;
    }

    // Whether a text of the width at (x, y), or one pixel further, reaches into the drawing area.
    bool Shows(int32_t x, int32_t y, int32_t width) const {
        const int64_t left = int64_t{f_.left} + x, top = int64_t{f_.top} + y;
        return left < f_.clipWidth && left + width + 1 >= 0 && top < f_.clipHeight && top + kTextDepth >= 0;
    }

    void ShowHint(const TNpcPiece& piece, int32_t x, int32_t y, int32_t width, int32_t height) {
        if (!piece.hint.empty() && Over(x, y, width, height))
            canvas_.Hint(f_.mouseX + kHintOffset, f_.mouseY + kHintOffset, piece.hint);
    }

    void Text(const TNpcPiece& piece) {
        if (Shows(piece.x, piece.y, piece.width)) canvas_.Text(f_.left + piece.x, f_.top + piece.y, piece.text, piece.color);
        ShowHint(piece, piece.x, piece.y, piece.width, kHintDepth);
    }

    void Link(const TNpcPiece& piece) {
        const bool pressed = piece.command == t_.PressedCommand;
        const bool hovered = !pressed && Over(piece.x, piece.y, piece.width, kHoverDepth + 1);
        const int32_t shift = pressed || hovered ? 1 : 0;
        const int32_t colour = pressed ? kNpcLinkPressedColor : hovered ? kNpcLinkHoverColor : kNpcLinkColor;
        if (Shows(piece.x, piece.y, piece.width))
            canvas_.LinkText(f_.left + piece.x + shift, f_.top + piece.y + shift, piece.text, colour, f_.glyphFont);
        ShowHint(piece, piece.x, piece.y, piece.width, kHintDepth);
    }

    void Picture(const TNpcPiece& piece) {
        const int32_t index = ShownPicture(piece, t_.AnimCounter);
        const std::optional<TPictureSize> size = canvas_.Picture(piece.library, index);
        if ((size ? size->width : TNpcPiece::kNoPicture) != piece.width) t_.LaidOut = false;
        if (!size) return;
        const int32_t x = piece.x + piece.dx, y = piece.y + piece.dy;
        canvas_.DrawPicture(piece.library, index, f_.left + x, f_.top + y);
        ShowHint(piece, x, y, size->width, size->height);
        if (piece.frames < 1) return;
        if (f_.now - t_.AnimTick > kAnimStepMs) {
            ++t_.AnimCounter;
            t_.AnimTick = f_.now;
        }
        const bool resting = piece.command.starts_with('@') && piece.command != t_.PressedCommand &&
                             !Over(piece.x, piece.y, size->width, kHoverDepth + 1);
        if (resting && t_.AnimCounter > piece.frames) t_.AnimCounter = 0;
    }

    TNpcText& t_;
    const TNpcLayoutFrame& f_;
    TNpcTextCanvas& canvas_;
};

}  // namespace

void TNpcText::SetText(std::string text) {
    Text = std::move(text);
    Links.clear();
    AnimFrames.clear();
    Pieces.clear();
    Relayout = true;
    LaidOut = false;
}

void TNpcText::Clear() {
    Text.clear();
    Links.clear();
    AnimFrames.clear();
    Pieces.clear();
    LaidOut = false;
    AnimCounter = 0;
    PressedCommand.clear();
}

void PaintNpcText(TNpcText& text, const TNpcLayoutFrame& frame, TNpcTextCanvas& canvas) {
    if (text.Relayout || !text.LaidOut || text.LaidOutFor != frame.Key()) Layout(text, frame, canvas).Run();
    Painter(text, frame, canvas).Run();
}

const TClickPoint* NpcLinkAt(const TNpcText& text, int32_t left, int32_t top, int32_t x, int32_t y) {
    for (const TClickPoint& link : text.Links)
        if (link.Holds(x - left, y - top)) return &link;
    return nullptr;
}

uint32_t HexToInt(std::string_view text) {
    while (!text.empty() && static_cast<uint8_t>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<uint8_t>(text.back()) <= ' ') text.remove_suffix(1);
    uint32_t value = 0;
    for (char c : text) {
        const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        const uint32_t digit = u >= '0' && u <= '9' ? uint32_t(u - '0') : u >= 'A' && u <= 'F' ? uint32_t(u - 'A' + 10) : 0;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace vq
