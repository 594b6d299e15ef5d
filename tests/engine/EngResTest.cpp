// Resources from disk and zip packs, file searches, the ini file, the random generator and input.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "engine/EngFixture.h"
#include "lib/ZipFile.h"
#include "platform/fs/GamePath.h"
#include "support/TempFolder.h"

namespace vq::engine {
namespace {

// Built from the size, not up to a terminating zero, so zero bytes within the data are kept. The
// resource must not be null.
std::string AsText(IResource* r) { return std::string(static_cast<const char*>(r->Data()), r->Size()); }

// The absolute path of a temporary file written the Windows way: "\" separators, other letter case.
std::string WindowsStyle(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    // The cast keeps bytes above 127 from reaching toupper as negative values, for which it is
    // undefined.
    for (char& c : path) c = char(std::toupper(uint8_t(c)));
    return path;
}

// Gives each test a started engine whose game folder is an empty temporary one.
class EngRes : public EngFixture {
protected:
    void SetUp() override {
        // The game folder outlives the test, so the old one is remembered here and put back in
        // TearDown. The new one is set before the engine starts.
        savedFolder_ = fs::GameFolder();
        fs::SetGameFolder(temp.Path().string());
        ASSERT_TRUE(Start());
    }
    void TearDown() override {
        fs::SetGameFolder(savedFolder_);
        // This override replaces the fixture's own TearDown, which therefore has to be called by
        // hand.
        EngFixture::TearDown();
    }

    std::string WriteZip(const std::string& relative, const std::vector<tools::ZipEntry>& entries) {
        std::vector<uint8_t> bytes = tools::BuildZip(entries);
        return temp.Write(relative, std::string(bytes.begin(), bytes.end()));
    }

    std::string Read(const char* name) {
        Ref<IResource> r = engine->Resource_Read(name, nullptr);
        return r ? AsText(r.get()) : "<nil>";
    }

    test::TempFolder temp;

private:
    std::string savedFolder_;
};

TEST_F(EngRes, ReadsFilesAndRecordsWhatFails) {
    temp.Write("Data/a.bin", "abc");
    uint32_t size = 0;
    // Written as Data/a.bin and asked for with a backslash and other letter case; both must be
    // bridged to find it on a disk that tells case apart.
    Ref<IResource> r = engine->Resource_Read("data\\A.bin", &size);
    ASSERT_TRUE(r);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(AsText(r.get()), "abc");

    // A marker value: a failed read must leave the caller's size untouched.
    size = 77;
    EXPECT_FALSE(engine->Resource_Read("Data\\missing.bin", &size));
    EXPECT_EQ(size, 77u);
    EXPECT_EQ(engine->System_LastError(), "Can't load resource: Data\\missing.bin");
    EXPECT_FALSE(engine->Resource_Read("Data", nullptr)) << "a folder is not a resource";
    EXPECT_FALSE(engine->Resource_Read(nullptr, nullptr));
}

TEST_F(EngRes, PacksAreSearchedNewestFirstByAnyCaseAndSlash) {
    temp.Write("data/ui/a.png", "disk");
    std::string older = WriteZip("Packs/Old.zip", {{"data/ui/a.png", "old"}, {"only/old.txt", "o"}});
    // The same entry as in the older pack, but stored with backslashes and capitals, so the names
    // only match once both are levelled.
    std::string newer = WriteZip("Packs/Res.zip", {{"Data\\UI\\a.png", "new"}});

    // Attached by another spelling of their paths.
    EXPECT_TRUE(engine->Resource_AddPack(WindowsStyle(older)));
    EXPECT_TRUE(engine->Resource_AddPack(WindowsStyle(newer)));
    // Attached in capitals just before and now spelled as on disk: packs are compared by the file
    // they mean, not by their text.
    EXPECT_FALSE(engine->Resource_AddPack(newer)) << "the same pack twice";
    EXPECT_FALSE(engine->Resource_AddPack(temp.Write("Packs/not.zip", "not a zip")));

    EXPECT_EQ(Read("Data\\Ui\\A.PNG"), "new");
    // The newest pack lacks this name, so the search goes on to the older one.
    EXPECT_EQ(Read("only/OLD.txt"), "o");
    // An absolute name never looks in the packs.
    EXPECT_EQ(Read((temp.Path() / "data/ui/a.png").c_str()), "disk");

    // Dropping accepts a different spelling from the one used to attach, and uncovers the older
    // pack's entry.
    engine->Resource_DropPack(newer);
    EXPECT_EQ(Read("data/ui/a.png"), "old");
    engine->Resource_DropAllPacks();
    EXPECT_EQ(Read("data/ui/a.png"), "disk");
}

// Zip bytes with both size fields of every entry replaced.
std::vector<uint8_t> WithDeclaredSize(std::vector<uint8_t> zip, uint32_t declared) {
    auto put = [&](size_t at) {
        // Zip numbers are stored low byte first: 0xFFFFFFF0 is written as F0 FF FF FF.
        for (int i = 0; i < 4; ++i) zip[at + i] = uint8_t(declared >> (8 * i));
    };
    for (size_t i = 0; i + 46 <= zip.size(); ++i) {
        // The unpacked size lies 22 bytes into a local header and 24 bytes into a directory
        // record. Both are changed, so neither copy gives the other away.
        if (std::memcmp(&zip[i], "PK\3\4", 4) == 0) put(i + 22);
        if (std::memcmp(&zip[i], "PK\1\2", 4) == 0) put(i + 24);
    }
    return zip;
}

// An entry is read as it inflates: one whose data disagrees with its declared size or checksum is
// refused rather than allocated by its word or handed out wrong.
TEST_F(EngRes, DamagedOrLyingPackEntriesAreRefused) {
    const std::string content(5000, 'x');
    std::vector<uint8_t> zip = tools::BuildZip({{"big.txt", content}});
    std::vector<uint8_t> flipped = zip;
    // 30 bytes of fixed header, 7 for the name big.txt, then 10 into the data.
    flipped[30 + 7 + 10] ^= 0xFF;  // inside the deflated data, past the local header and name
    const std::vector<uint8_t> packs[] = {WithDeclaredSize(zip, 0xFFFFFFF0u), WithDeclaredSize(zip, 10), flipped};
    for (const auto& pack : packs) {
        // Attaching succeeds because the directory is still readable; the damage only shows when
        // the entry is read.
        ASSERT_TRUE(engine->Resource_AddPack(temp.Write("bad.zip", std::string(pack.begin(), pack.end()))));
        uint32_t size = 0;
        EXPECT_FALSE(engine->Resource_Read("BIG.TXT", &size));
        EXPECT_EQ(engine->System_LastError(), "Can't load resource: BIG.TXT");
        // The next round writes to the same path, and a pack already attached would be refused.
        engine->Resource_DropAllPacks();
    }
    // The untouched bytes load, so the refusals above come from the changes made and not from the
    // way the pack was built.
    ASSERT_TRUE(engine->Resource_AddPack(temp.Write("good.zip", std::string(zip.begin(), zip.end()))));
    uint32_t size = 0;
    EXPECT_TRUE(engine->Resource_Read("big.txt", &size));
    EXPECT_EQ(size, content.size());
}

TEST_F(EngRes, FullPathsAndSearches) {
    std::string app = engine->Resource_FullPath(nullptr);
    ASSERT_FALSE(app.empty());
    EXPECT_EQ(app.find('/'), std::string::npos);
    // The base folder already ends in a backslash, so the name is simply appended; a name that
    // starts with one is taken as complete and only has its slashes turned.
    EXPECT_EQ(engine->Resource_FullPath("a/b.txt"), app + "a\\b.txt");
    EXPECT_EQ(engine->Resource_FullPath("\\x/y"), "\\x\\y");

    temp.Write("Find/one.txt", "1");
    temp.Write("Find/two.TXT", "2");
    temp.Write("Find/skip.dat", "3");
    temp.Write("Find/Sub/inner.txt", "4");
    temp.Write("Find/.hidden/inner.txt", "5");
    std::string mask = (temp.Path() / "FIND").string() + "\\*.txt";
    std::set<std::string> files;
    // A mask starts a search, null asks for the next match, and an empty string ends it. A set
    // collects the names because their order is not relied on.
    for (std::string f = engine->Resource_FindFiles(mask.c_str()); !f.empty(); f = engine->Resource_FindFiles(nullptr))
        files.insert(f);
    // The mask matches in any letter case and stays in its own folder: Sub/inner.txt is not
    // reported.
    EXPECT_EQ(files, (std::set<std::string>{"one.txt", "two.TXT"}));
    EXPECT_EQ(engine->Resource_FindFiles(nullptr), "") << "the search has ended";

    std::string all = (temp.Path() / "Find").string() + "/*";
    // Only real subfolders count: files are passed over and so is the folder whose name starts
    // with a dot.
    EXPECT_EQ(engine->Resource_FindFolders(all.c_str()), "Sub");
    EXPECT_EQ(engine->Resource_FindFolders(nullptr), "");
}

TEST_F(EngRes, IniReadsDefaultsWithoutAFileAndConvertsValues) {
    EXPECT_EQ(engine->Ini_ReadInt("S", "n", 7), 7);
    engine->Ini_WriteInt("S", "n", 12);  // no file: nothing written
    EXPECT_EQ(engine->Ini_ReadInt("S", "n", 7), 7);

    std::string ini = temp.Write("eng.ini", "[S]\nbad=12a\ntext=hello\nempty=\n");
    engine->System_PutText(kStateIniFile, ini.c_str());
    // A value has to be a number as a whole; 12a gives the default, not 12.
    EXPECT_EQ(engine->Ini_ReadInt("S", "bad", 5), 5);
    // An empty value counts as missing.
    EXPECT_EQ(engine->Ini_ReadText("S", "empty", "def"), "def");
    EXPECT_EQ(engine->Ini_ReadText("s", "TEXT", "def"), "hello");

    engine->Ini_WriteInt("S", "n", 12);
    engine->Ini_WriteFloat("S", "f", 1.25f);
    engine->Ini_WriteFloat("S", "third", 1.0f / 3.0f);
    engine->Ini_WriteText("T", "t", "x y");
    EXPECT_EQ(engine->Ini_ReadInt("S", "n", 0), 12);
    EXPECT_FLOAT_EQ(engine->Ini_ReadFloat("S", "f", 0), 1.25f);
    // Floats are written with seven significant digits, so a value read back may differ slightly
    // from the one stored.
    EXPECT_EQ(engine->Ini_ReadText("S", "third", ""), "0.3333333");
    EXPECT_FLOAT_EQ(engine->Ini_ReadFloat("S", "text", 2.5f), 2.5f);
    EXPECT_EQ(engine->Ini_ReadText("T", "t", ""), "x y");
    EXPECT_NE(temp.Read("eng.ini").find("bad=12a"), std::string::npos) << "other keys are kept";
}

TEST_F(EngRes, RandomFollowsItsSequence) {
    engine->Random_SetSeed(1);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(engine->Random_Integer(0, 99));
    // The exact numbers are pinned, so any change to the generator or to how it maps to a range
    // shows up here.
    EXPECT_EQ(got, (std::vector<int>{79, 32, 87, 53, 11, 39, 34, 33}));

    engine->Random_SetSeed(1);
    // Both ends can be drawn, which makes 11 possible values here and exactly one in the next
    // line.
    EXPECT_EQ(engine->Random_Integer(-5, 5), 1);
    EXPECT_EQ(engine->Random_Integer(5, 5), 5);
    // The span of 2^32 values wraps to 0 in 32 bits, which must not be used as a divisor.
    engine->Random_Integer(INT32_MIN, INT32_MAX);  // the whole range: no division by zero
    for (int i = 0; i < 100; ++i) {
        float r = engine->Random_Real(2.0f, 3.0f);
        EXPECT_GE(r, 2.0f);
        EXPECT_LE(r, 3.0f);
    }
}

TEST_F(EngRes, InputStateAndKeyLabels) {
    const std::pair<int, const char*> labels[] = {
        {65, "A"},        {3, "?"},         {48, "0"},      {96, "NumPad 0"},  {105, "NumPad 9"}, {112, "F1"},
        {123, "F12"},     {1, "Left Mouse Button"},         {222, "Apostrophe"}, {255, "?"},     {256, "?"},
        {-1, "?"},
    };
    // Codes without a name and codes outside 0 to 255 all give a question mark, so -1 and 256 must
    // not index the label table.
    for (const auto& [key, label] : labels) EXPECT_EQ(engine->Input_KeyLabel(key), label) << key;

    // Nothing feeds the engine's own input state.
    EXPECT_FALSE(engine->Input_WentDown(65));
    EXPECT_FALSE(engine->Input_WentUp(300));
    EXPECT_EQ(engine->Input_LastKey(), 0);
    EXPECT_EQ(engine->Input_WheelDelta(), 0);
    TEngInputEvent event{};
    EXPECT_FALSE(engine->Input_NextEvent(event));

    // The held keys and the cursor are the live window's.
    window.heldKey = 65;
    EXPECT_TRUE(engine->Input_IsHeld(65));
    EXPECT_FALSE(engine->Input_IsHeld(66));
    engine->Input_MoveMouse(10.6f, 20.2f);
    // Coordinates are rounded to the nearest pixel: 10.6 becomes 11 and 20.2 becomes 20.
    EXPECT_EQ(window.cursorX, 11);
    EXPECT_EQ(window.cursorY, 20);
}

TEST_F(EngRes, MousePositionIsTheCursorAtTheStart) {
    // SetUp has already started an engine; it is let go so that the next start finds the cursor at
    // its new place.
    engine = nullptr;
    window.cursorX = 30;
    window.cursorY = 40;
    ASSERT_TRUE(Start());
    // Moved after the start, yet x is still reported as 30: the position is the one taken at
    // start-up, not the live one.
    window.cursorX = 0;
    float x = 0, y = 0;
    engine->Input_MousePos(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
}

}  // namespace
}  // namespace vq::engine
