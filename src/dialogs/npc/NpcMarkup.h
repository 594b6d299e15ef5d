#pragma once
// The NPC dialog markup: the say texts in which NPCs speak. Lines are cut
// at "\"; "<caption/command>" tags draw links (palette 251, 249 while pressed) with an optional hint
// after "|", "<text>" draws red, "<color=HEX text>" in that colour, "<C>" and "</C>" nothing; "{...}"
// blocks are skipped; "<Img:first:frames:lib:dx:dy/command>" draws a picture of a library, animated
// every 100 ms when frames > 0; a line beginning "@#" is the footer. The layout draws through a
// canvas, so that the NPC window, the quest window and the tests share it.
//
// A text is laid out once, into pieces placed relative to the window, when it arrives, when the wrap
// width changes and when a picture is drawn at another width than it was laid out with (a picture that
// arrived later, an animation frame of another width: the next paint lays out again). Each paint draws
// the pieces with what changes by the frame: the link under the mouse or pressed, hints, animation.
//
// Every step of the layout consumes at least one character of the text, and the lines and links of
// one text are capped, so that any text the server sends ends.
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vq {

// One link of a laid-out text: its area relative to the window and the command a click sends.
struct TClickPoint {
    int32_t tag = 0;  // the quest window's number; not read by the NPC window
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::string command;

    // Whether (x, y), relative to the window, lies in the area (every edge included).
    bool Holds(int32_t x, int32_t y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

// The size of a picture.
struct TPictureSize {
    int32_t width = 0;
    int32_t height = 0;
};

// Where the layout draws. Positions are in screen pixels, texts GBK, colours 0x00BBGGRR.
class TNpcTextCanvas {
public:
    virtual ~TNpcTextCanvas() = default;
    virtual int32_t TextWidth(std::string_view gbk) = 0;
    // Plain text in a colour.
    virtual void Text(int32_t x, int32_t y, std::string_view gbk, uint32_t color) = 0;
    // A link caption in a palette colour; `glyphFont`: with the glyph font, underlined.
    virtual void LinkText(int32_t x, int32_t y, std::string_view gbk, int32_t paletteIndex, bool glyphFont) = 0;
    // The size of picture `index` of the library whose id is `library`; nullopt when it is missing.
    virtual std::optional<TPictureSize> Picture(int32_t library, int32_t index) = 0;
    virtual void DrawPicture(int32_t library, int32_t index, int32_t x, int32_t y) = 0;
    // The plain hint box at (x, y).
    virtual void Hint(int32_t x, int32_t y, const std::string& gbk) = 0;
    // A palette index as a text colour (0x00BBGGRR); the quest pane's brace blocks choose colours so.
    virtual uint32_t PaletteColor(int32_t index) { return static_cast<uint32_t>(index); }
};

// One drawn piece of a laid-out text. Places are relative to the window; a caption's or picture's
// place is its line's top at its left edge (a picture's own offsets apart).
struct TNpcPiece {
    enum class Kind : uint8_t { Text, Link, Picture };
    Kind kind = Kind::Text;
    int32_t x = 0, y = 0;
    int32_t width = 0;   // text: its width; picture: the width it was laid out with, kNoPicture when missing
    uint32_t color = 0;  // text
    std::string text;    // the run or caption
    std::string command; // links and pictures
    std::string hint;
    // Pictures: the library, the first picture, the frame count (0: not animated) and the offsets.
    int32_t library = 0, first = 0, frames = 0, dx = 0, dy = 0;

    static constexpr int32_t kNoPicture = -1;
};

// What a layout depends on besides the text and the pictures' widths.
struct TNpcLayoutKey {
    int32_t wrapWidth = 0, textLeft = 0, textTop = 0, lineHeight = 0;
    bool questPane = false;
    bool operator==(const TNpcLayoutKey&) const = default;
};

// A text and its layout state. Whoever stores a new text calls SetText; the next paint lays it out and
// records the links, later paints draw its pieces.
struct TNpcText {
    std::string Text;
    std::vector<TClickPoint> Links;
    bool Relayout = false;  // record the links at the next layout
    std::vector<TNpcPiece> Pieces;
    TNpcLayoutKey LaidOutFor;
    bool LaidOut = false;   // Pieces hold the layout of Text for LaidOutFor
    std::string PressedCommand;  // the link pressed and not yet released
    // The animated pictures of the text: (first picture, frame count) in text order, built by the first
    // paint; how many the current paint added; the running frame counter and its last step.
    std::vector<std::pair<int32_t, int32_t>> AnimFrames;
    size_t AnimAdded = 0;
    int32_t AnimCounter = 0;
    uint32_t AnimTick = 0;

    void SetText(std::string text);
    // Clears the text, the links and the animation.
    void Clear();
};

inline constexpr int32_t kNpcTextLeft = 30, kNpcTextTop = 32, kNpcLineHeight = 16;

// What a paint needs besides the text: the window's screen position, the width at which lines wrap,
// the mouse in screen pixels, the time and whether link captions use the glyph font.
struct TNpcLayoutFrame {
    int32_t left = 0;
    int32_t top = 0;
    int32_t wrapWidth = 412;
    int32_t mouseX = -1;
    int32_t mouseY = -1;
    uint32_t now = 0;
    bool glyphFont = false;
    // Where the text starts inside the window and how far apart its lines are.
    int32_t textLeft = kNpcTextLeft;
    int32_t textTop = kNpcTextTop;
    int32_t lineHeight = kNpcLineHeight;
    // The quest window's description pane: the wrap width counts from textLeft and a wrapped rest
    // needs no slack; a brace block's palette colour (its 8th character on, 100 when that is no
    // number) holds for everything drawn after it, across lines, and replaces the red and "color="
    // captions; "<C>" is a caption like any other; no line is a footer.
    bool questPane = false;
    // The drawing area, in screen pixels: a text or link caption wholly outside it is not drawn.
    int32_t clipWidth = INT32_MAX;
    int32_t clipHeight = INT32_MAX;

    TNpcLayoutKey Key() const { return {wrapWidth, textLeft, textTop, lineHeight, questPane}; }
};

inline constexpr int32_t kNpcFooterX = 45, kNpcFooterY = 177;
// Lines drawn and links recorded per text at most.
inline constexpr int32_t kNpcMaxLines = 200;
inline constexpr size_t kNpcMaxLinks = 100;
inline constexpr int32_t kNpcLinkColor = 251, kNpcLinkHoverColor = 251, kNpcLinkPressedColor = 249;

// Draws the text, laying it out first when it is new or its layout is out of date; the layout records
// the links while text.Relayout is set and clears it.
void PaintNpcText(TNpcText& text, const TNpcLayoutFrame& frame, TNpcTextCanvas& canvas);

// The link whose area, placed at the window's position, holds the screen point; nullptr for none.
const TClickPoint* NpcLinkAt(const TNpcText& text, int32_t left, int32_t top, int32_t x, int32_t y);

// A text read as a hexadecimal number: trimmed, each character a digit (0-9, A-F in any case, any
// other character 0), in 32-bit arithmetic.
uint32_t HexToInt(std::string_view text);

// The canvas of the game: the drawing object's cached text ("宋体", 9) and glyph font, the libraries
// by id, the palette of the main form and the screen layer's hint box.
TNpcTextCanvas& GameNpcCanvas();

}  // namespace vq
