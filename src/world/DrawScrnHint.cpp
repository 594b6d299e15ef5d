// The hint boxes of the screen layer: the plain hint of buttons and gauges, and the framed item hint
// with its set box or second item's box, its stars and its gem sockets.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Actor.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/MShareTables.h"
#include "world/MShareUserState.h"

namespace vq {
namespace {

// The location read-out: the map and the player's cell, and the cell under the mouse.
constexpr int32_t kLocationX = 10, kLocationY = 576, kMouseCellX = 110, kMouseCellY = 556;
// ARGB colours, as Palette gives them, so they mix freely with palette colours in DrawItemLines.
constexpr uint32_t kYellow = 0xFFFFFF00, kWhite = 0xFFFFFFFF, kGrey = 0xFF808080, kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00, kDarkGreen = 0xFF009400, kMagenta = 0xFFFF00FF, kBound = 0xFF7788FF;
// The leading byte is the alpha, so both backs let the scene show through: 0x96 is 150 of 255 for
// the plain hint, 0x78 is 120 for the item hint.
constexpr uint32_t kPlainBack = 0x96393900, kItemBack = 0x78393900;
// Row heights and the star pitch are shared by measuring and drawing: ShowItemHintBox reserves
// kGemRow for a socket and StarWidth counts in kStarStep, so change the drawing in DrawItemLines
// along with them.
constexpr int32_t kGemRow = 19, kStarRow = 17, kStarStep = 16;
constexpr uint32_t kStarFrameMs = 120;
constexpr size_t kGemSockets = 4;
// The lowest y the item hint may reach before ShowItemHintBox moves it up to the mouse.
constexpr int32_t kBottomLimit = 590;

// Pictures of the item hint's frame in "Vq\GamePlan.qil".
enum FramePicture : int {
    kSeparator = 176, kTopEdge = 177, kLeftEdge = 178, kTopRight = 179, kBottomRight = 180,
    kTopLeft = 181, kBottomLeft = 182, kBottomEdge = 183, kRightEdge = 184, kSocketFrame = 353,
};

std::u16string Wide(std::string_view gbk) { return engine::WideFromGbk(std::string(gbk)); }
// Without ImageDraw the width is 0 and TH falls back to 12, so the Show methods can still lay out
// a hint before drawing is possible.
int32_t W(std::string_view gbk) { return ImageDraw ? ImageDraw->MeasureWidth(Wide(gbk)) : 0; }
int32_t TH() { return ImageDraw ? ImageDraw->MeasureHeight(u"A") : 12; }

// substr stops at the text's end, so a text shorter than the head compares unequal instead of
// reading past it.
bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }
bool StartsWithU8(std::string_view text, const char8_t* head) { return StartsWith(text, GbkText(head)); }

// The pieces of a text between dividers, empty ones dropped. A divider byte that is the second byte
// of a double-byte character divides nothing.
std::vector<std::string> Cut(std::string_view text, char divider) {
    // "a\\b" cut at "\" gives "a" and "b", the empty middle being dropped. With no divider left,
    // end becomes the text's size and at becomes size + 1, which ends the loop; an empty text
    // gives no pieces.
    std::vector<std::string> pieces;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text::GbkFind(text, divider, at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) pieces.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return pieces;
}

void Text(std::string_view gbk, int32_t x, int32_t y, uint32_t color, bool outline, uint8_t fontKind = 0) {
    if (ImageDraw) ImageDraw->DrawFontText(Wide(gbk), x, y, false, 0, outline, color, false, fontKind);
}

engine::TEngEIImages* Picture(LibSlot slot, int32_t index) {
    // A missing library or a negative index gives null, which DrawPicture and DrawCut take as
    // nothing to draw.
    engine::TEngZvImages* lib = ImageLibrary(slot);
    return lib && index >= 0 ? lib->ImageAt(index) : nullptr;
}

void DrawPicture(engine::TEngEIImages* picture, int32_t x, int32_t y) {
    if (picture && ImageDraw) ImageDraw->DrawImage(picture, x, y, 2, 255);
}

// A picture cut to a width or a height.
void DrawCut(int index, int32_t x, int32_t y, int32_t w, int32_t h) {
    engine::TEngEIImages* picture = Picture(LibSlot::GamePlan, index);
    // DrawHintFrame passes w - 9 for its top and bottom edges, which is not positive for a very
    // narrow box; such an edge is left out. Callers pass 1000 for the side they do not mean to
    // cut.
    if (!picture || !ImageDraw || w <= 0 || h <= 0) return;
    ImageDraw->DrawImageRect(picture, x, y, engine::TEngIntRect{0, 0, w, h}, 2, 255);
}

// The gem labels of a socket's five bonus values, in value order.
const std::array<const char8_t*, 5> kGemLabels = {u8"攻击伤害增加:", u8"物理伤害减少:", u8"魔法伤害减少:",
                                                   u8"攻击伤害反弹:", u8"忽视目标防御:"};

// One socket as DrawItemLines needs it: whether a gem is in it, the gem's picture number and its
// non-zero bonuses as finished text.
struct Gem {
    bool set = false;
    int32_t picture = 0;
    std::vector<std::string> bonuses;  // label + percentage + "%"
};

Gem GemOf(const TClientItem& item, size_t socket) {
    // Byte 1 tells whether the socket is filled, a 32-bit picture number stands at byte 24 and
    // five 32-bit bonus values follow from byte 28, so the block must hold at least 48 bytes.
    const auto bytes = item.GemSocket(static_cast<int>(socket));
    Gem gem;
    gem.set = bytes[1] != 0;
    gem.picture = bytes::LoadI32(&bytes[24]);
    for (size_t k = 0; k < kGemLabels.size(); ++k) {
        // The percentage is the upper half of the value: 0x00050000 gives 5 and the text "5%". A
        // zero half adds no bonus, whatever the lower half holds.
        const uint16_t percent = static_cast<uint16_t>(bytes::LoadU32(&bytes[28 + 4 * k]) >> 16);
        if (percent) gem.bonuses.push_back(GbkText(kGemLabels[k]) + std::to_string(percent) + "%");
    }
    return gem;
}

// The sockets a "K" line names: its digit, never more than the item has.
size_t SocketsOf(std::string_view line) {
    // A single digit is read: "K2" gives 2, "K7" is held to 4, and "K" or "Kx" gives 0, which
    // DrawItemLines then draws as ordinary text.
    if (line.size() < 2 || line[1] < '0' || line[1] > '9') return 0;
    return std::min<size_t>(static_cast<size_t>(line[1] - '0'), kGemSockets);
}

bool IsGemLine(std::string_view line) { return !line.empty() && line[0] == 'K'; }

// The width a description line asks for; gem rows add their sockets to `gems`.
int32_t LineWidth(const std::string& line, const TClientItem& item, int32_t current, size_t& gems) {
    // A gem line is as wide as its widest single label. The 27 is the 25 pixels by which
    // DrawItemLines sets the label right of the socket picture, plus 2 at the end.
    if (IsGemLine(line)) {
        const size_t sockets = SocketsOf(line);
        gems += sockets;
        int32_t width = 0;
        for (size_t i = 0; i < sockets; ++i) {
            const Gem gem = GemOf(item, i);
            if (!gem.set) width = std::max(width, W(GbkText(u8"未镶嵌宝石")) + 27);
            for (const std::string& bonus : gem.bonuses) width = std::max(width, W(bonus) + 27);
        }
        return width;
    }
    // Before "^" stands a palette index that is not drawn, so the part after it alone is measured.
    // A result of 0 leaves the caller's running maximum as it is.
    const size_t caret = text::GbkFind(line, '^');
    if (caret == std::string::npos) return W(line) + 8;
    const int32_t after = W(std::string_view(line).substr(caret + 1));
    return after > current ? after + 8 : 0;
}

// Stars come in three values, 9, 3 and 1, and the fewest are used: 14 is one nine, one three and
// two ones, so 4 stars and 64 pixels. DrawItemLines splits the number the same way.
int32_t StarWidth(int32_t n) { return kStarStep * (n / 9 + (n % 9) / 3 + n % 3); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The bytes go through unsigned char because tolower is undefined for negative values, which
    // GBK bytes above 0x7F would be where char is signed.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // An empty part is found nowhere, so an item without a name matches no set.
    if (part.empty() || part.size() > text.size()) return false;
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsIgnoringCase(text.substr(i, part.size()), part)) return true;
    return false;
}

// The names worn by the set box's owner.
std::vector<std::string> OwnerEquipmentNames() {
    std::vector<std::string> names;
    auto add = [&](std::span<const TClientItem> slots) {
        // An empty slot still adds an entry, a blank one, so the list keeps the slots' order and
        // length.
        for (const TClientItem& item : slots) names.push_back(item.IsEmpty() ? std::string() : item.Std.Name());
    };
    // Owner 3 reads the hero's slots and owner 2 the names of the user state; other values mean
    // the player's own equipment.
    if (ItemExtras.ItemHintOwner == 3) add(Slots.HeroEquipSlots);
    else if (ItemExtras.ItemHintOwner == 2) names = UserStateEquipmentNames();
    else add(ItemTables.EquipSlots);
    return names;
}

}  // namespace

void TDrawScreen::HideHintBox() {
    // The draw methods test these lists and not the stored sizes, so clearing them is enough to
    // hide both boxes. SetList stays, since it is the table that later item hints are looked up
    // in.
    for (auto* lines : {&hints_.HeadLines, &hints_.TextLines, &hints_.FootLines, &hints_.MainLines, &hints_.SetLines,
                        &hints_.SecondLines})
        lines->clear();
}

void TDrawScreen::ShowHintBox(int32_t x, int32_t y, const std::string& text, uint32_t color, bool above,
                              const std::string& headText, const std::string& footText) {
    // Clearing first also drops an item hint, so the two kinds replace each other. Do not pass
    // texts by reference out of Hints(): they would be gone before they are read.
    HideHintBox();
    THintBoxes& h = hints_;
    h.X = x;
    h.Y = y;
    h.TextColor = color;
    h.Above = above;
    h.MainWidth = h.MainHeight = 0;
    // The text's last piece, which has no "\" left, is cut at "^".
    std::vector<std::string> pieces = Cut(text, '\\');
    // "a\b^c" gives the lines a, b and c, while "a\b^c\" keeps "b^c" whole because the text ends
    // in a divider. Having pieces proves that the text is not empty, which back() needs.
    if (!pieces.empty() && text.back() != '\\') {
        std::vector<std::string> tail = Cut(pieces.back(), '^');
        pieces.pop_back();
        pieces.insert(pieces.end(), tail.begin(), tail.end());
    }
    h.TextLines = pieces;
    h.HeadLines = Cut(headText, '\\');
    h.FootLines = Cut(footText, '\\');
    size_t count = 0;
    for (const auto* lines : {&h.HeadLines, &h.TextLines, &h.FootLines}) {
        // The 8 is a margin of 4 on both sides; DrawPlainHint starts its text at 4.
        for (const std::string& line : *lines) h.MainWidth = std::max(h.MainWidth, W(line) + 8);
        count += lines->size();
    }
    // A row takes TH() + 4, the 3 above and 1 below that DrawPlainHint steps by; both must change
    // together or the text leaves its back.
    h.MainHeight = static_cast<int32_t>(count) * (TH() + 4);
    // The height is known only now, so the asked y, which was the bottom edge, becomes the top
    // edge here.
    if (above) h.Y -= h.MainHeight;
}

void TDrawScreen::DrawHintBox() {
    if (!ImageDraw) return;
    // The read-out goes under the hint, which a bar button near it opens over it.
    DrawLocation();
    // The text lines decide: a hint that has head or foot lines alone is not drawn.
    if (!hints_.TextLines.empty()) DrawPlainHint();
}

void TDrawScreen::DrawLocation() {
    const TActor* p = Actors.PlayerActor;
    // Without a player there is no cell to show, and the mouse's cell is left out too.
    if (!p) return;
    Text(WorldInfo.MapTitle + " " + std::to_string(p->CellX) + ":" + std::to_string(p->CellY), kLocationX, kLocationY,
         kWhite, true);
    Text(std::to_string(Input.MouseCellX) + ":" + std::to_string(Input.MouseCellY), kMouseCellX, kMouseCellY, kWhite,
         true);
}

TDrawScreen::HintCorner TDrawScreen::PlainHintCorner() const {
    const THintBoxes& h = hints_;
    const int32_t screenWidth = Screen.ScreenWidth, screenHeight = Screen.ScreenHeight;
    // On a screen 800 wide, a box 100 wide asked at 780 moves to 700. A box larger than the screen
    // would get a negative corner, so the last step holds it at 0 and its beginning stays in view.
    const int32_t x = h.X + h.MainWidth > screenWidth ? screenWidth - h.MainWidth : h.X;
    const int32_t y = h.Y + h.MainHeight > screenHeight ? screenHeight - h.MainHeight : h.Y;
    return {std::max(0, x), std::max(0, y)};
}

void TDrawScreen::DrawPlainHint() {
    const THintBoxes& h = hints_;
    const HintCorner corner = PlainHintCorner();
    const int32_t bx = corner.x, by = corner.y;
    // ImageDraw is used without a test here, since DrawHintBox has returned already when it is
    // null.
    ImageDraw->DrawRect(bx, by, h.MainWidth, h.MainHeight, kPlainBack, true);
    int32_t y = by;
    // The three groups share one running y, so the order of the calls below is the order on the
    // screen, and an empty group takes no room.
    auto lines = [&](const std::vector<std::string>& group, uint32_t color, bool outline) {
        for (const std::string& line : group) {
            y += 3;
            Text(line, bx + 4, y, color, outline);
            y += TH() + 1;
        }
    };
    lines(h.HeadLines, kYellow, false);
    lines(h.TextLines, h.TextColor, true);
    lines(h.FootLines, kWhite, false);
}

void TDrawScreen::ShowItemHintBox(int32_t x, int32_t y, const std::string& text, uint32_t, bool above,
                                  bool requirementsMet, const std::string&, const std::string& secondText) {
    // The lines are measured here against Slots.HoverItem and ItemExtras.HintSecondItem, and
    // DrawItemHintBox reads the same two items again each frame. When either changes, the hint
    // must be shown anew or sizes and contents part.
    HideHintBox();
    THintBoxes& h = hints_;
    h.X = x;
    h.Y = y;
    h.Above = above;
    h.RequirementsMet = requirementsMet;
    h.MainWidth = h.MainHeight = h.SetWidth = h.SecondWidth = 0;
    const TClientItem& hover = Slots.HoverItem;

    size_t gems = 0;
    for (const std::string& line : Cut(text, '\\')) {
        h.MainLines.push_back(line);
        // The running width goes in as well, because a "^" line is compared with it; gems sums the
        // sockets for the height below.
        h.MainWidth = std::max(h.MainWidth, LineWidth(line, hover, h.MainWidth, gems));
    }

    const std::string name = hover.Std.Name();
    for (const std::string& entry : h.SetList) {
        // The first entry that contains the name anywhere wins, even inside a longer name, so the
        // order of the set list matters.
        if (name.empty() || !ContainsIgnoringCase(entry, name)) continue;
        // An entry reads "title|count|member|member:bonus\bonus" and becomes title, count,
        // members, "-", bonuses. DrawSetBox relies on these places, and Cut drops empty fields, so
        // a blank count would shift the members. A plain search is enough for the colon, as second
        // bytes in GBK start at 0x40.
        const size_t colon = entry.find(':');
        h.SetLines = Cut(entry.substr(0, colon), '|');
        if (colon != std::string::npos && colon + 1 < entry.size()) {
            h.SetLines.push_back("-");
            for (const std::string& bonus : Cut(entry.substr(colon + 1), '\\')) h.SetLines.push_back(bonus);
        }
        break;
    }
    for (const std::string& line : h.SetLines) h.SetWidth = std::max(h.SetWidth, W(line) + 8);

    size_t secondGems = 0;
    for (const std::string& piece : Cut(secondText, '\\')) {
        const size_t bar = text::GbkFind(piece, '|');
        // "Name|14" becomes two lines, "Name" and "ST14", and DrawItemLines turns the second into
        // a row of stars. The number is held to 0 to 999, which bounds the width and the stars
        // drawn; text that is no number gives 0.
        if (bar != std::string::npos) {
            const std::string first = piece.substr(0, bar);
            const int32_t stars = std::clamp(std::atoi(piece.c_str() + bar + 1), 0, 999);
            h.SecondLines.push_back(first);
            h.SecondWidth = std::max({h.SecondWidth, W(first) + 8, StarWidth(stars)});
            h.SecondLines.push_back("ST" + std::to_string(stars));
            continue;
        }
        h.SecondLines.push_back(piece);
        h.SecondWidth = std::max(h.SecondWidth, LineWidth(piece, ItemExtras.HintSecondItem, h.SecondWidth, secondGems));
    }

    const int32_t th = TH();
    const int32_t lines = static_cast<int32_t>(h.MainLines.size());
    // With gems, one line is taken as the gem line and replaced by a row for each socket: with a
    // text height of 12, six lines of which one is "K2" give 15 * 5 + 19 * 2 = 113; six plain
    // lines give 90.
    h.MainHeight = gems > 0 ? (th + 3) * (lines - 1) + kGemRow * static_cast<int32_t>(gems) : (th + 3) * lines;
    if (above) h.Y -= h.MainHeight;
    // The 20 is what DrawItemHintBox adds to y when it draws. With y 500 and height 113 the bottom
    // would be at 633, beyond 590, so the box is placed to end at the mouse's y before that shift.
    if (h.Y + h.MainHeight + 20 > kBottomLimit) h.Y = Input.MouseY - h.MainHeight;
    // Both side boxes get the same corner, 7 pixels right of the main box; DrawItemHintBox may
    // still move them to its left.
    h.SetX = h.SecondX = h.X + h.MainWidth + 7;
    h.SetY = h.SecondY = h.Y;
    // One row less than there are lines, because the count is written into the title's row.
    h.SetHeight = (th + 3) * (static_cast<int32_t>(h.SetLines.size()) - 1) + 4;
    h.SecondHeight = (th + 3) * (static_cast<int32_t>(h.SecondLines.size()) - 1) + 4;
}

void TDrawScreen::DrawHintFrame(int32_t x, int32_t y, int32_t w, int32_t h) {
    // The back comes first so that the edges lie over it. (x, y) is the corner of the contents;
    // the frame reaches 1 pixel left of it and 3 above it. ImageDraw must have been tested by the
    // caller.
    ImageDraw->DrawRect(x, y - 2, w, h + 7, kItemBack, true);
    DrawPicture(Picture(LibSlot::GamePlan, kTopLeft), x - 1, y - 3);
    DrawCut(kLeftEdge, x - 1, y + 4, 1000, h);
    DrawPicture(Picture(LibSlot::GamePlan, kBottomLeft), x - 1, y + h);
    DrawPicture(Picture(LibSlot::GamePlan, kBottomRight), x + w - 5, y + h);
    DrawCut(kRightEdge, x + w, y + 4, 1000, h - 3);
    DrawPicture(Picture(LibSlot::GamePlan, kTopRight), x + w - 5, y - 3);
    DrawCut(kTopEdge, x + 7, y - 3, w - 9, 1000);
    DrawCut(kBottomEdge, x + 7, y + h + 5, w - 9, 1000);
}

void TDrawScreen::StepStars() {
    THintBoxes& h = hints_;
    const uint32_t now = sys::TickMs();
    // The unsigned difference stays right when the tick counter wraps. Several star rows may call
    // this in one frame; the shared tick lets the frames advance once in more than 120 ms, however
    // many rows there are.
    if (now - h.StarTick <= kStarFrameMs) return;
    h.StarTick = now;
    // The cycles of 10, 4 and 4 frames match the pictures 2 to 11, 12 to 15 and 16 to 19 in
    // DrawItemLines; a longer cycle would run into the next star's pictures.
    h.StarFrames[0] = (h.StarFrames[0] + 1) % 10;
    h.StarFrames[1] = (h.StarFrames[1] + 1) % 4;
    h.StarFrames[2] = (h.StarFrames[2] + 1) % 4;
}

// Title with the worn count, member lines green when worn, then the bonus lines after a separator.
void TDrawScreen::DrawSetBox(int32_t x, int32_t y) {
    const THintBoxes& h = hints_;
    // Without a "-" line this is the number of lines, so all lines from the third on count as
    // members.
    const size_t separator = std::find(h.SetLines.begin(), h.SetLines.end(), "-") - h.SetLines.begin();
    std::vector<std::string> worn = OwnerEquipmentNames();
    std::vector<bool> owned(h.SetLines.size(), false);
    int32_t k = 0;
    for (size_t i = 2; i < separator; ++i) {
        auto it = std::find(worn.begin(), worn.end(), h.SetLines[i]);
        // The empty test keeps a blank name from matching the blank entries of empty slots or of
        // items already counted.
        if (it == worn.end() || h.SetLines[i].empty()) continue;
        it->clear();  // each worn item counts once
        owned[i] = true;
        ++k;
    }
    const int32_t th = TH();
    bool afterSeparator = false, firstBonus = true;
    for (size_t i = 0; i < h.SetLines.size(); ++i) {
        // The count has no row of its own; it is shown in the title, as in "Title(2/5)" with two
        // of five worn.
        if (i == 1) continue;
        std::string line = h.SetLines[i];
        if (i == separator) {
            DrawCut(kSeparator, x - 1, y + 7, h.SetWidth, 1000);
            afterSeparator = true;
            y += th + 1;
            continue;
        }
        y += 3;
        if (i == 0) {
            const std::string count = h.SetLines.size() > 1 ? h.SetLines[1] : "0";
            Text(line + "(" + std::to_string(k) + "/" + count + ")", x + 4, y, kYellow, false, 1);
        } else if (!afterSeparator) {
            Text(line, x + 4, y, owned[i] ? kGreen : kGrey, false);
        } else {
            // The first bonus line serves as the heading: it is put in brackets unless it has
            // them, and is yellow where the later ones are white.
            if (firstBonus && !StartsWithU8(line, u8"【")) line = GbkText(u8"【") + line + GbkText(u8"】");
            Text(line, x + 4, y, firstBonus ? kYellow : kWhite, false);
            firstBonus = false;
        }
        y += th + 1;
    }
}

void TDrawScreen::DrawItemLines(const std::vector<std::string>& lines, const TClientItem& item, int32_t x, int32_t y,
                                int32_t width, bool mainBox) {
    const int32_t th = TH();
    // The colour of ordinary lines. A line of dashes can change it, and it then holds until a
    // later one changes it again.
    uint32_t color = kWhite;
    const bool playerKnown = Actors.PlayerActor != nullptr;
    // The fixed openings of the main box are tested first, then the maker's line, and the running
    // colour is what remains. In the second box the rules for binding, owner and price do not
    // apply.
    auto lineColor = [&](const std::string& line) -> uint32_t {
        if (mainBox) {
            if (StartsWithU8(line, u8"绑定物品")) return kDarkGreen;
            for (const char8_t* word : {u8"已绑定", u8"禁止存仓", u8"禁止修理", u8"禁止出售", u8"禁止取下", u8"禁止丢弃",
                                        u8"禁止交易", u8"死亡不掉落"})
                if (StartsWithU8(line, word)) return kBound;
            const TActor* player = Actors.PlayerActor;
            // Without a player the comparison is not reached, which keeps the null pointer unread,
            // and the line is red as if the demand were not met.
            if (StartsWithU8(line, u8"领取需贡献度"))
                return playerKnown && player->GuildContribution >= item.SpecialValue() ? kDarkGreen : kRed;
            if (StartsWithU8(line, u8"玩家："))
                return playerKnown && item.OwnerText() == player->UserName ? kDarkGreen : kRed;
            if (StartsWithU8(line, u8"封号为：")) return item.OwnerText() == Character.GuildRankName ? kDarkGreen : kRed;
            for (const char8_t* word : {u8"未分配类型物品", u8"折扣时限", u8"获得赎金"})
                if (StartsWithU8(line, word)) return kRed;
            if (StartsWithU8(line, u8"出售价"))
                return item.SpecialValue() >= 0 && (!playerKnown || player->Gold < item.SpecialValue()) ? kRed
                                                                                                       : kDarkGreen;
        }
        if (StartsWithU8(line, u8"打造者")) return kMagenta;
        return color;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Both boxes draw such a line as stars. The size test leaves a bare "ST" to be drawn as
        // text.
        if (line.size() > 2 && StartsWith(line, "ST")) {
            const int32_t n = std::atoi(line.c_str() + 2);
            StepStars();
            int32_t sx = x + 4;
            const std::array<std::pair<int32_t, int32_t>, 3> rows = {
                {{n / 9, 2 + hints_.StarFrames[0]}, {(n % 9) / 3, 12 + hints_.StarFrames[1]}, {n % 3, 16 + hints_.StarFrames[2]}}};
            // sx runs on through the three kinds, so the stars form one row with the most valuable
            // first.
            for (auto [count, picture] : rows)
                for (int32_t s = 0; s < count; ++s, sx += kStarStep) DrawPicture(Picture(LibSlot::GamePlan, picture), sx, y);
            y += kStarRow;
            continue;
        }
        // The first line is the item's name and may begin with "K", hence the test on i.
        if (i > 0 && IsGemLine(line) && SocketsOf(line) > 0) {
            // y moves on in the loop's own step, so the continue for an empty socket still leaves
            // its row.
            for (size_t socket = 0; socket < SocketsOf(line); ++socket, y += kGemRow) {
                DrawPicture(Picture(LibSlot::GamePlan, kSocketFrame), x + 4, y);
                const Gem gem = GemOf(item, socket);
                if (!gem.set) {
                    Text(GbkText(u8"未镶嵌宝石"), x + 25, y + 3, kMagenta, mainBox);
                    continue;
                }
                // Numbers from 5000 up belong to the second library, counted from 0 there: 5012 is
                // its picture 12.
                engine::TEngEIImages* picture = gem.picture > 4999 ? Picture(LibSlot::DnItems, gem.picture - 5000)
                                                                   : Picture(LibSlot::VqDnItems, gem.picture);
                // The gem is centred on the point (14, 9) of the row, whatever its size, so it
                // sits inside the socket frame.
                if (picture) DrawPicture(picture, x + 14 - picture->Width / 2, y + 9 - picture->Height / 2);
                std::string bonuses;
                for (const std::string& bonus : gem.bonuses) bonuses += (bonuses.empty() ? "" : " ") + bonus;
                Text(bonuses, x + 25, y + 3, kMagenta, mainBox);
            }
            continue;
        }
        y += 2;
        if (i == 0) {
            // The item's own colour goes before the one of its standard data, and 0 in either
            // means none is set; with neither the name is yellow. The low byte alone picks the
            // palette entry.
            const uint16_t nameColor = static_cast<uint16_t>(item.ItemValue(2));
            const uint32_t title = nameColor != 0 ? Palette(nameColor & 0xFF)
                                   : item.Std.ExtraByte() != 0 ? Palette(item.Std.ExtraByte())
                                                               : kYellow;
            Text(line, x + 4, y, title, mainBox);
        } else if (line.find_first_not_of('-') == std::string::npos && line.size() <= 5) {
            // One to five dashes draw a separator and their number picks the colour of the lines
            // after it. The entry for three is 0, which keeps the colour in force.
            DrawCut(kSeparator, x + 1, y + 7, width, 1000);
            static constexpr uint32_t kAfter[] = {0xFF00EE00, 0xFF00FFFF, 0, 0xFF00FFFF, kWhite};
            if (kAfter[line.size() - 1]) color = kAfter[line.size() - 1];
        } else if (const size_t caret = text::GbkFind(line, '^'); caret != std::string::npos) {
            // "12^text" draws "text" in palette colour 12.
            Text(line.substr(caret + 1), x + 4, y, Palette(std::atoi(line.substr(0, caret).c_str())), mainBox);
        } else if (StartsWithU8(line, u8"需要")) {
            Text(line, x + 4, y, hints_.RequirementsMet ? kWhite : kRed, mainBox);
        } else if (mainBox && text::GbkFind(line, '|') == std::string::npos && StartsWithU8(line, u8"类型") &&
                   line.find(':') != std::string::npos) {
            const size_t colon = line.find(':');
            // The colon is written back with a blank after it, and the value starts where this
            // rebuilt head ends, so W must measure the same text that is drawn.
            const std::string head = line.substr(0, colon) + ": ";
            Text(head, x + 4, y, lineColor(line), true);
            Text(line.substr(colon + 1), x + 4 + W(head), y, kDarkGreen, true);
        } else if (const size_t bar = text::GbkFind(line, '|'); mainBox && bar != std::string::npos) {
            // The part before "|" takes its colour from the whole line, the part after it is
            // magenta. ShowItemHintBox has already cut such lines of the second box into a name
            // and stars.
            const std::string head = line.substr(0, bar);
            Text(head, x + 4, y, lineColor(line), true);
            Text(" " + line.substr(bar + 1), x + 4 + W(head), y, kMagenta, true);
        } else if (!mainBox && line.find('(') != std::string::npos && line.find(')') != std::string::npos) {
            Text(line, x + 4, y, kGreen, false);
        } else {
            Text(line, x + 4, y, lineColor(line), mainBox);
        }
        y += th + 1;
    }
}

void TDrawScreen::DrawItemHintBox() {
    const THintBoxes& h = hints_;
    if (!ImageDraw) return;
    const int32_t screenWidth = Screen.ScreenWidth;
    // A side box that would cross the right edge goes to the left of the main box: with h.X 600
    // and width 150 on a screen 800 wide, x 727 becomes 600 - 150 - 6 = 444. Near the left edge it
    // stops at 0.
    auto sideX = [&](int32_t x, int32_t w) { return std::max(0, x + w > screenWidth ? h.X - w - 6 : x); };
    // The limit comes before the shift, so a box asked above the screen starts at 20 and its frame
    // still shows.
    auto boxY = [](int32_t y) { return std::max(0, y) + 20; };
    if (!h.SetLines.empty()) {
        const int32_t x = sideX(h.SetX, h.SetWidth), y = boxY(h.SetY);
        DrawHintFrame(x, y, h.SetWidth, h.SetHeight);
        DrawSetBox(x, y);
    }
    if (!h.SecondLines.empty()) {
        const int32_t x = sideX(h.SecondX, h.SecondWidth), y = boxY(h.SecondY);
        DrawHintFrame(x, y, h.SecondWidth, h.SecondHeight);
        DrawItemLines(h.SecondLines, ItemExtras.HintSecondItem, x, y, h.SecondWidth, false);
    }
    // The main box is drawn last and so lies over a side box where the two overlap.
    if (!h.MainLines.empty()) {
        const int32_t x = std::max(0, h.X + h.MainWidth > screenWidth ? screenWidth - h.MainWidth : h.X);
        const int32_t y = boxY(h.Y);
        DrawHintFrame(x, y, h.MainWidth, h.MainHeight);
        DrawItemLines(h.MainLines, Slots.HoverItem, x, y, h.MainWidth, true);
    }
}

}  // namespace vq
