/*
 * Checks how sound names get from text into the shared Sound state and from there to a choice of
 * sound. The list loaders parse files written into the fixture's folder and fill Sound.SoundList
 * and Sound.BGMusicList. ServerSoundFile is tested as a plain function from folder and name to a
 * path, with an empty result for a refused name. The item tests go the other way: they fill the
 * list by hand, put the files in place and read the fixture's events to see which number was
 * played.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/SoundUtil.h"
#include "engine/SoundTestSupport.h"
#include "platform/text/Gbk.h"

using namespace vq::engine;
using vq::test::SoundFixture;

using SoundListTest = SoundFixture;

TEST_F(SoundListTest, SoundListKeepsRisingNumbersWithTheirFileNames) {
    // A line counts only if its number is above the last one taken. After 5, the 3 is dropped, and
    // so is "x", which reads as 0. The bare "10:" raises the mark to 10 but leaves no entry, so
    // the later "10: wav\\g.wav" is refused and 10 is missing from the result.
    folder.Write("wav/sound.lst",
                 "; numbered sounds\r\n"
                 "5: wav\\a.wav\r\n"
                 "3: wav\\b.wav\r\n"           // below the last number taken
                 "7: wav\\c d.wav\r\n"         // the blank inside the name is kept
                 "\r\n"
                 "x: wav\\f.wav\r\n"           // not a number: 0
                 "  9\twav\\e.wav  \r\n"       // leading dividers, a tab, trailing blanks
                 "10:\r\n"                     // taken, without a sound
                 "10: wav\\g.wav\r\n"          // repeated
                 "12:wav\\h.wav");             // no line end at the end
    LoadSoundList(".\\wav\\sound.lst");
    std::map<int32_t, std::string> expected{
        {5, "wav\\a.wav"}, {7, "wav\\c d.wav"}, {9, "wav\\e.wav"}, {12, "wav\\h.wav"}};
    EXPECT_EQ(Sound.SoundList, expected);
    EXPECT_TRUE(logs.empty());
}

TEST_F(SoundListTest, MusicListTakesKeyAndNextFieldWhenBothAreThere) {
    // Here the key stays a string and a colon, blank or tab ends a field. "2 b.mp3 extra"
    // therefore yields "2" and "b.mp3", with the rest ignored, and "3:" is dropped for want of a
    // second field.
    folder.Write("wav/BGList.lst",
                 ";music\n"
                 "1: a.mp3\n"
                 "2 b.mp3 extra\n"
                 "3:\n"
                 " 4:\tc.mp3\n");
    LoadBGMusicList(".\\wav\\BGList.lst");
    std::vector<std::pair<std::string, std::string>> expected{{"1", "a.mp3"}, {"2", "b.mp3"}, {"4", "c.mp3"}};
    EXPECT_EQ(Sound.BGMusicList, expected);
}

TEST_F(SoundListTest, MissingListsStayEmpty) {
    LoadSoundList(".\\wav\\sound.lst");
    LoadBGMusicList(".\\wav\\BGList.lst");
    EXPECT_TRUE(Sound.SoundList.empty());
    EXPECT_TRUE(Sound.BGMusicList.empty());
    EXPECT_TRUE(logs.empty());
}

TEST(SoundNameTest, ServerNamesAreReducedToAKnownSoundFileOfTheFolder) {
    const std::string folder = ".\\Music\\";
    // Only the part after the last separator is kept, and it needs a stem and a sound extension:
    // "..\\..\\x.wav" becomes x.wav, while "x.mp3\\" leaves nothing. Splitting has to go by GBK
    // characters, since a byte-wise search would cut the \x81\x5C pair in half.
    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"town.mp3", ".\\Music\\town.mp3"},
        {"Music\\town.MP3", ".\\Music\\town.MP3"},
        {"..\\..\\x.wav", ".\\Music\\x.wav"},
        {"/etc/cron.d/x.mp3", ".\\Music\\x.mp3"},
        {"a b.mp3", ".\\Music\\a b.mp3"},
        {"\x81\x5Cx.mp3", ".\\Music\\\x81\x5Cx.mp3"},  // a GBK character whose second byte is "\"
        {"d\\\xB0\xA1.wav", ".\\Music\\\xB0\xA1.wav"},
        {"", ""},
        {"..", ""},
        {"a\\..", ""},
        {".mp3", ""},
        {"x.mp3\\", ""},
        {"x.exe", ""},
        {"x.mp3.exe", ""},
        {"C:x.mp3", ""},
        {"x\n.mp3", ""},
        {"mp3", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerSoundFile(folder, c.name), c.expected) << c.name;
}

using ItemSoundTest = SoundFixture;

TEST_F(ItemSoundTest, ClickAndUseSoundsByKind) {
    // Each number needs both a list entry and a file on disk, or the call would leave no play
    // event to compare.
    for (int n : {107, 108, 111, 112, 113, 114, 115, 116, 117, 118}) {
        Sound.SoundList[n] = "wav\\" + std::to_string(n) + ".wav";
        Put("wav/" + std::to_string(n) + ".wav");
    }
    // Builds a 135-byte item record: name length in byte 0, text from byte 1, kind at 31, shape at
    // 32 and aux at 34. A name may take at most 30 bytes, or it would run into the kind.
    auto record = [](uint8_t kind, uint8_t shape, uint8_t aux, const std::string& name) {
        std::vector<uint8_t> bytes(135, 0);
        bytes[0] = uint8_t(name.size());
        std::copy(name.begin(), name.end(), bytes.begin() + 1);
        bytes[31] = kind, bytes[32] = shape, bytes[34] = aux;
        return bytes;
    };
    // Kinds 24 and 26 are told apart by name: two records of kind 24 give 117 or 114 with nothing
    // else changed. Kind 31 depends on aux, where 1 and 3 give 108 but 0 and 4 fall back to 118,
    // as the unlisted kind 99 does.
    struct Case {
        std::vector<uint8_t> item;
        int sound;
    } cases[] = {
        {record(0, 3, 0, "a"), 118},   {record(0, 1, 0, "a"), 108},  {record(5, 0, 0, "a"), 111},
        {record(6, 0, 0, "a"), 111},   {record(11, 0, 0, "a"), 112}, {record(15, 0, 0, "a"), 116},
        {record(21, 0, 0, "a"), 115},  {record(22, 0, 0, "a"), 113},
        {record(24, 0, 0, GbkText(u8"金手镯")), 117}, {record(26, 0, 0, GbkText(u8"皮手套")), 117},
        {record(24, 0, 0, GbkText(u8"项链")), 114},
        {record(31, 0, 1, "a"), 108},  {record(31, 0, 3, "a"), 108},  {record(31, 0, 0, "a"), 118},
        {record(31, 0, 4, "a"), 118},  {record(99, 0, 0, "a"), 118},
        {{}, 108},  // an empty record reads as kind 0, shape 0
    };
    for (const Case& c : cases) {
        events.clear();
        ItemClickSound(c.item);
        EXPECT_EQ(events, std::vector<std::string>{"play wav\\" + std::to_string(c.sound) + ".wav"})
            << int(c.item.empty() ? 0 : c.item[31]);
    }

    // A sound of -1 stands for silence, so kind 3 expects an empty event list.
    struct Use {
        int kind, shape, sound;
    } uses[] = {{0, 3, 107}, {0, 1, 108}, {1, 0, 107}, {2, 5, 107}, {3, 0, -1}};
    for (const Use& u : uses) {
        events.clear();
        ItemUseSound(u.kind, u.shape);
        std::vector<std::string> expected;
        if (u.sound >= 0) expected.push_back("play wav\\" + std::to_string(u.sound) + ".wav");
        EXPECT_EQ(events, expected) << u.kind << "," << u.shape;
    }
}
