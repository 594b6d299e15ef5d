// The NPC markup laid out through a recording canvas with fixed glyph widths: lines, tags, links and
// their areas, hints, colours, brace blocks, pictures and their animation, the footer, wrapping, and
// hostile texts that must end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/npc/NpcMarkup.h"
#include "platform/text/Gbk.h"
#include "support/NpcTextRecorder.h"

using namespace vq;
using Ops = std::vector<std::string>;

namespace {

// Lays out NPC markup and compares the drawing operations the recording canvas noted, one string
// for each. Paint sets a new text and paints it, while Again paints the same text once more, so a
// test can tell what the first layout records from what later paints merely draw. The text object
// keeps links, animation state and places between paints. In the expected places a text starts at
// 30,32, a line is 16 pixels high, and a character is 6 pixels wide, or 12 for a wide one.
class NpcMarkupTest : public ::testing::Test {
protected:
    // One paint of a new text, or of the current one.
    Ops Paint(const std::string& say, TNpcLayoutFrame frame = {}) {
        text.SetText(say);
        return Again(frame);
    }
    Ops Again(TNpcLayoutFrame frame = {}) {
        PaintNpcText(text, frame, canvas);
        return canvas.Take();
    }

    TNpcText text;
    test::NpcTextRecorder canvas;
};

// Places follow from the widths: "Hi " is three characters, so Go starts at 30 + 18 = 48. Go is
// plain text because its command has no @. A leading break adds no line and two breaks in a row
// count as one, but two at the end leave a line holding a space. The footer has a place of its own
// and takes no line, so "next" is still the second line.
TEST_F(NpcMarkupTest, MarkupDrawsAsTheTableSays) {
    const struct {
        const char* say;
        Ops ops;
    } cases[] = {
        {"ab\\cd", {"T 30,32 #FFFFFF ab", "T 30,48 #FFFFFF cd"}},
        {"ab\\\\cd", {"T 30,32 #FFFFFF ab", "T 30,48 #FFFFFF cd"}},
        {"\\ab\\\\", {"T 30,32 #FFFFFF ab", "T 30,48 #FFFFFF  "}},
        {"", {}},
        {"<Buy/@buy>", {"L 30,32 p251 Buy"}},
        {"Hi <Go/go> there", {"T 30,32 #FFFFFF Hi ", "T 48,32 #FFFFFF Go", "T 60,32 #FFFFFF  there"}},
        {"<Warn>", {"T 30,32 #0000FF Warn"}},
        {"<color=00FF00 green> x", {"T 30,32 #00FF00 green", "T 60,32 #FFFFFF  x"}},
        {"<COLOR=ff green>", {"T 30,32 #0000FF green"}},
        {"<c>a</C>", {"T 30,32 #FFFFFF a"}},
        {"a{block}b", {"T 30,32 #FFFFFF a", "T 36,32 #FFFFFF b"}},
        {"<>x</>", {"T 30,32 #FFFFFF x"}},
        {"top\\@#footer\\next", {"T 30,32 #FFFFFF top", "T 45,177 #FFFFFF footer", "T 30,48 #FFFFFF next"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Paint(c.say), c.ops) << c.say;
}

TEST_F(NpcMarkupTest, ALinkIsRecordedOnceWithItsCaptionsArea) {
    Paint("<Buy/@buy> or <Sell|Your goods/@sell>");
    ASSERT_EQ(text.Links.size(), 2u);
    const TClickPoint& buy = text.Links[0];
    EXPECT_EQ((std::vector<int32_t>{buy.Left, buy.Top, buy.Right, buy.Bottom}), (std::vector<int32_t>{30, 32, 48, 46}));
    EXPECT_EQ(buy.command, "@buy");
    EXPECT_EQ(text.Links[1].Left, 30 + 18 + 24) << "after \" or \"";
    EXPECT_EQ(text.Links[1].Right - text.Links[1].Left, 24) << "the hint is not part of the caption";
    EXPECT_FALSE(text.Relayout);

    Again();
    EXPECT_EQ(text.Links.size(), 2u) << "later paints only draw";
    // The mouse point is given on the screen and the window's corner with it: 100 + 48 is the
    // right edge of the Buy link and still hits, one pixel more misses.
    EXPECT_EQ(NpcLinkAt(text, 100, 50, 100 + 48, 50 + 46), &text.Links[0]) << "edges included";
    EXPECT_EQ(NpcLinkAt(text, 100, 50, 100 + 49, 50 + 40), nullptr);
}

// Sell starts at 30 + 18 + 6 = 54 and is drawn at 55,33 under the mouse; its hint appears 10
// pixels right of and below the mouse. Buy is not under the mouse, so its own shift in the second
// paint comes from being pressed.
TEST_F(NpcMarkupTest, TheMouseOverALinkShiftsItAndShowsItsHint) {
    TNpcLayoutFrame frame;
    frame.mouseX = 60;
    frame.mouseY = 40;
    EXPECT_EQ(Paint("<Buy/@buy> <Sell|Your goods/@sell>", frame),
              (Ops{"L 30,32 p251 Buy", "T 48,32 #FFFFFF  ", "L 55,33 p251 Sell", "H 70,50 Your goods"}));
    text.PressedCommand = "@buy";
    frame.glyphFont = true;
    EXPECT_EQ(Again(frame).front(), "L 31,33 p249 u Buy");
}

// A paint draws the current picture and a step shows in the paint after it. The steps fall at
// 1000, 1101, 1202 and 1303, which is why 1050 already shows 11 and 1101 still does; after the
// fourth picture the first returns. The pictures grow from 20 to 23 pixels wide, so a link of 20
// can only be the size of the first.
TEST_F(NpcMarkupTest, AnAnimatedPictureStepsEvery100MsAndLinksTheSizeOfItsFirstPicture) {
    for (int32_t i = 10; i < 14; ++i) canvas.pictures[{3, i}] = {20 + i - 10, 16};
    TNpcLayoutFrame frame;
    std::vector<std::string> shown;
    const uint32_t times[] = {1000, 1050, 1101, 1150, 1202, 1303, 1404};
    for (size_t i = 0; i < std::size(times); ++i) {
        frame.now = times[i];
        const Ops ops = i == 0 ? Paint("<Img:10:4:3:0:0/@pic>x", frame) : Again(frame);
        shown.push_back(ops.front());
    }
    EXPECT_EQ(shown, (Ops{"P 3:10 30,32", "P 3:11 30,32", "P 3:11 30,32", "P 3:12 30,32", "P 3:12 30,32",
                          "P 3:13 30,32", "P 3:10 30,32"}));
    ASSERT_EQ(text.Links.size(), 1u);
    EXPECT_EQ(text.Links[0].Right - text.Links[0].Left, 20);
    EXPECT_EQ(text.Links[0].Bottom - text.Links[0].Top, 16);
    EXPECT_EQ(text.AnimFrames.size(), 1u) << "the list is built once";
}

// The fields are picture, frame count, library and the two offsets. An offset moves the picture
// alone: it is drawn at 32, yet the text goes on at 30 + 10 = 40.
TEST_F(NpcMarkupTest, PicturesTakeTheLastNamedLibraryAndShiftByTheirOffsets) {
    canvas.pictures[{3, 5}] = {10, 10};
    canvas.pictures[{3, 6}] = {10, 10};
    EXPECT_EQ(Paint("<Img:6:0/@a><Img:5:0:3:2:4>a<Img:6>b<Img:x:y:3>c"),
              (Ops{"P 3:5 32,36", "T 40,32 #FFFFFF a", "P 3:6 46,32", "T 56,32 #FFFFFF b", "T 62,32 #FFFFFF c"}))
        << "before any library, a picture draws nothing; letters read as 0";
    EXPECT_TRUE(text.Links.empty());
}

TEST_F(NpcMarkupTest, WrappingBreaksBetweenWholeCharactersAtTheWidth) {
    TNpcLayoutFrame frame;
    // The width is a right edge counted from the window's side, so the 30 pixels before the text
    // are part of it.
    frame.wrapWidth = 30 + 5 * 12;  // five wide characters per line
    const std::string wide = GbkText(u8"一二三四五六七八九十甲乙");
    const Ops ops = Paint(wide, frame);
    ASSERT_EQ(ops.size(), 3u);
    for (const std::string& op : ops) {
        const std::string drawn = op.substr(op.rfind(' ') + 1);
        EXPECT_EQ(drawn.size() % 2, 0u) << "no split character: " << op;
    }
    EXPECT_EQ(ops[0], "T 30,32 #FFFFFF " + wide.substr(0, 10));
    EXPECT_EQ(ops[1], "T 30,48 #FFFFFF " + wide.substr(10, 10));
    EXPECT_EQ(ops[2], "T 30,64 #FFFFFF " + wide.substr(20));

    frame.wrapWidth = 10000;
    // 341 characters take 2046 pixels and one more would pass 2048, so the second piece starts at
    // 30 + 2046 = 2076.
    EXPECT_EQ(Paint(std::string(500, 'a'), frame), (Ops{"T 30,32 #FFFFFF " + std::string(341, 'a'), "T 2076,32 #FFFFFF " + std::string(159, 'a')}))
        << "unwrapped, a long line is never broken, and is drawn in pieces of at most 2048 pixels";
}

TEST_F(NpcMarkupTest, HostileTextsEndWithinAFixedAmountOfWork) {
    TNpcLayoutFrame narrow;
    narrow.wrapWidth = 35;
    const struct {
        std::string say;
        TNpcLayoutFrame frame;
    } cases[] = {
        {GbkText(u8"一二三"), narrow},
        {"<Img:1:0:9/@x>abc", {}},
        {"a<b{c}d", {}},
        {std::string(10000, '<'), {}},
        {std::string(10000, '<') + ">", {}},
        {[] {
             std::string many;
             for (int i = 0; i < 2000; ++i) many += "<L/@l>\\";
             return many;
         }(),
         {}},
        {std::string(20000, '{') + "}", {}},
        {std::string(5000, '\\') + "x", narrow},
    };
    for (const auto& c : cases) {
        canvas.calls = 0;
        Paint(c.say, c.frame);
        // Counting canvas calls instead of time gives the same result on every machine, and a
        // bound in proportion to the text's length catches a layout that loops or starts over.
        EXPECT_LT(canvas.calls, 4 * c.say.size() + 100) << c.say.substr(0, 20);
        EXPECT_LE(text.Links.size(), kNpcMaxLinks);
    }
    EXPECT_EQ(Paint(GbkText(u8"一二"), narrow),
              (Ops{"T 30,32 #FFFFFF " + GbkText(u8"一"), "T 30,48 #FFFFFF " + GbkText(u8"二")}))
        << "a character wider than the line takes a line of its own";
    EXPECT_EQ(Paint("<Img:1:0:9/@x>abc"), (Ops{"T 30,32 #FFFFFF abc"})) << "a missing picture draws nothing";
    EXPECT_TRUE(text.Links.empty());
    EXPECT_EQ(Paint("a<b{c}d"), (Ops{"T 30,32 #FFFFFF a<b{c}d"})) << "an unmatched < is drawn as text";
}

// A text is measured once: later paints only draw, until the wrap width changes or a picture is drawn
// at another width than it was laid out with.
TEST_F(NpcMarkupTest, ATextIsLaidOutOnceAndAgainWhenItsPlacesChange) {
    TNpcLayoutFrame frame;
    frame.wrapWidth = 30 + 4 * 6;
    const Ops first = Paint("<Img:5:0:3>abcdef<Go/@go>", frame);
    EXPECT_EQ(first, (Ops{"T 30,32 #FFFFFF abcd", "T 30,48 #FFFFFF ef", "L 42,48 p251 Go"}));
    canvas.calls = 0;
    EXPECT_EQ(Again(frame), first);
    EXPECT_EQ(canvas.calls, 1 + first.size()) << "one picture look-up and the drawing: nothing measured";

    frame.wrapWidth = 10000;
    EXPECT_EQ(Again(frame), (Ops{"T 30,32 #FFFFFF abcdef", "L 66,32 p251 Go"})) << "a new width lays out again";

    canvas.pictures[{3, 5}] = {10, 10};  // the picture arrives
    // This paint finds the picture wider than it was laid out, so the text is still drawn at its
    // old places and just marked for a new layout.
    EXPECT_EQ(Again(frame), (Ops{"P 3:5 30,32", "T 30,32 #FFFFFF abcdef", "L 66,32 p251 Go"}));
    EXPECT_EQ(Again(frame), (Ops{"P 3:5 30,32", "T 40,32 #FFFFFF abcdef", "L 76,32 p251 Go"}))
        << "the next paint places the rest after it";
    EXPECT_EQ(text.Links.size(), 1u) << "links are recorded by the first layout only";
    frame.clipWidth = 76;
    EXPECT_EQ(Again(frame), (Ops{"P 3:5 30,32", "T 40,32 #FFFFFF abcdef"})) << "nothing is drawn past the drawing area";
}

// A character that is no hex digit counts as 0, so 1G gives 10. Spaces at the ends are dropped
// first: read as a digit, the trailing one would shift the value to 0FF000.
TEST(HexToIntTest, ReadsEveryCharacterAsAHexDigit) {
    EXPECT_EQ(HexToInt(" 00ff00 "), 0x00FF00u);
    EXPECT_EQ(HexToInt("1G"), 0x10u);
    EXPECT_EQ(HexToInt(""), 0u);
}

}  // namespace
