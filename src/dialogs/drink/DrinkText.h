#pragma once
// The two texts of the drinking windows (upper and lower, shared by the contest and the invitation) and
// their links, one list for both texts and both windows. The texts hold only links of the NPC markup,
// "<caption/command>", on lines cut at "\": no wrapping, no pictures; a command's part after "=" names
// the caption's palette colour.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/npc/NpcMarkup.h"

namespace vq {

struct TDrinkText {
    std::string Text;
    bool Relayout = false;  // record this text's links at its next drawing
};

struct TDrinkTexts {
    TDrinkText Upper;  // `DrinkUpperText`
    TDrinkText Lower;  // `DrinkLowerText`
    std::vector<TClickPoint> DrinkLinks;
    std::string PressedLinkCommand;

    // Kind 1 the upper text, 2 the lower; any other kind stores nothing. Every link of both texts is
    // dropped; the text set records its links again when it is next drawn.
    void SetDrinkText(int32_t kind, std::string text);
    // The first link whose area, relative to the window at (left, top), holds the screen point.
    const TClickPoint* LinkAt(int32_t left, int32_t top, int32_t x, int32_t y) const;
};

// Draws one text with its first line at (originX, firstY) from the window's corner (left, top), 16
// pixels a line; records its links while its Relayout is set, then clears it. Answers false when an
// empty tag "<>" asks to hide the window being drawn.
bool DrawDrinkText(TDrinkTexts& texts, TDrinkText& text, int32_t left, int32_t top, int32_t originX, int32_t firstY,
                   TNpcTextCanvas& canvas);

}  // namespace vq
