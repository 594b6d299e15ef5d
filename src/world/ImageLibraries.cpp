/*
 * Creates, opens, finds and frees the picture libraries. The fixed ones are rows of a table in
 * slot order, so a slot indexes both the row and the object; the numbered ones lie in five tables
 * that build file names from an index. CreateImageLibraries must run before the fixed libraries
 * are opened, since opening passes over a slot without an object. Lookups by slot, name, map set
 * or appearance hand out plain pointers, null when the library is absent. Ownership stays here, so
 * no pointer may be kept past FreeImageLibraries, which CreateImageLibraries also calls.
 */
#include "world/ImageLibraries.h"

#include <array>
#include <unordered_map>

#include "core/Appearance.h"
#include "platform/fs/GamePath.h"

namespace vq {

using engine::TEngEIImages;
using engine::TEngZvImages;

// Raised to 30 by OpenImageLibraries as soon as ChrSel has been opened, while the other libraries
// are still to come; atomic so that another thread can read it meanwhile.
std::atomic<int32_t> UiLevel{0};
std::atomic<bool> LibrariesLoading{false};

namespace {

// When CreateImageLibraries makes the object.
enum class Made { Always, IfFile };
// Who opens it.
enum class Opener { Start, Loader, Never };
// What opening does when neither file exists: open the second name anyway (the library stays
// empty), or leave the library without a file name.
enum class Missing { OpenEmpty, Skip };

// The three choices act apart from each other: made decides whether the slot gets an object,
// opener which pass opens it, missing what happens without a file. GamePlan is Always with Skip,
// so without its files the object exists but is not opened.
struct FixedLibrary {
    LibSlot slot;
    const char* first;
    const char* second;  // "" for a library of one file
    uint16_t number;     // on the image-download link; 0 = none
    Made made;
    Opener opener;
    Missing missing;
    std::string_view name = {};  // lookup name of a library without a file
};

using enum LibSlot;
using enum Made;
using enum Opener;
using enum Missing;

// clang-format off
constexpr FixedLibrary kFixed[] = {
    {GamePlan,      "Vq\\GamePlan.qil",            "Vq\\GamePlan.qzl",            200, Always, Loader, Skip},
    {VGamePlan,     "Vq\\V-GamePlan.qil",          "Vq\\V-GamePlan.qzl",          201, IfFile, Start,  Skip},
    {VFace,         "Vq\\V-Face.qil",              "Vq\\V-Face.qzl",              202, IfFile, Loader, Skip},
    {VqEffect,      "Vq\\Effect.qil",              "Vq\\Effect.qzl",              0,   IfFile, Loader, Skip},
    {Icon,          "Vq\\Icon.qil",                "Vq\\Icon.qzl",                203, Always, Loader, Skip},
    {DialogFace,    "Vq\\Data\\DialogFace.qil",    "Vq\\Data\\DialogFace.qzl",    0,   IfFile, Loader, Skip},
    {StateEffect,   "Data\\StateEffect.qil",       "Data\\StateEffect.qzl",       0,   IfFile, Loader, Skip},
    {Ui1,           "Data\\Ui1.qil",               "Data\\Ui1.qzl",               1,   IfFile, Loader, Skip},
    {Prguse,        "Data\\Prguse.qil",            "Data\\Prguse.qzl",            3,   Always, Start,  OpenEmpty},
    {Prguse2,       "Data\\Prguse2.qil",           "Data\\Prguse2.qzl",           2,   Always, Loader, OpenEmpty},
    {Prguse3,       "Data\\Prguse3.qil",           "Data\\Prguse3.qzl",           4,   Always, Loader, OpenEmpty},
    {ChrSel,        "Data\\ChrSel.qil",            "Data\\ChrSel.qzl",            5,   Always, Loader, OpenEmpty},
    {Mmap,          "Data\\mmap.qil",              "Data\\mmap.qzl",              205, Always, Loader, OpenEmpty},
    {VqMmap,        "Vq\\Data\\Mmap.qil",          "Vq\\Data\\Mmap.qzl",          208, IfFile, Loader, Skip},
    {Tiles,         "Data\\Tiles.qil",             "Data\\Tiles.qzl",             8,   Always, Loader, OpenEmpty},
    {Tiles2,        "Data\\Tiles2.qil",            "Data\\Tiles2.qzl",            7,   IfFile, Loader, Skip},
    {VqTiles,       ".\\Vq\\Data\\Tiles.qil",      ".\\Vq\\Data\\Tiles.qzl",      204, Always, Loader, Skip},
    {SmTiles,       "Data\\SmTiles.qil",           "Data\\SmTiles.qzl",           10,  Always, Loader, OpenEmpty},
    {SmTiles2,      "Data\\SmTiles2.qil",          "Data\\SmTiles2.qzl",          9,   IfFile, Loader, Skip},
    {HumEffect,     "Data\\HumEffect.qil",         "Data\\HumEffect.qzl",         11,  Always, Loader, OpenEmpty},
    {HumEffect2,    "Data\\HumEffect2.qil",        "Data\\HumEffect2.qzl",        12,  Always, Loader, OpenEmpty},
    {VqItems,       "Vq\\Data\\Items.qil",         "Vq\\Data\\Items.qzl",         14,  Always, Loader, OpenEmpty},
    {VqStateItem,   "Vq\\Data\\StateItem.qil",     "Vq\\Data\\StateItem.qzl",     15,  Always, Loader, OpenEmpty},
    {VqDnItems,     "Vq\\Data\\DnItems.qil",       "Vq\\Data\\DnItems.qzl",       16,  Always, Loader, OpenEmpty},
    {Items,         "Data\\Items.qil",             "Data\\Items.qzl",             6,   IfFile, Loader, Skip},
    {StateItem,     "Data\\StateItem.qil",         "Data\\StateItem.qzl",         206, IfFile, Loader, Skip},
    {DnItems,       "Data\\DnItems.qil",           "Data\\DnItems.qzl",           207, IfFile, Loader, Skip},
    {VHumHorse,     "Vq\\Data\\v-HumHorse.qil",    "Vq\\Data\\v-HumHorse.qzl",    209, IfFile, Loader, Skip},
    {VHorse,        "Vq\\Data\\v-Horse.qil",       "Vq\\Data\\v-Horse.qzl",       210, IfFile, Loader, Skip},
    {VHairHorse,    "Vq\\Data\\v-HairHorse.qil",   "Vq\\Data\\v-HairHorse.qzl",   211, IfFile, Loader, Skip},
    {Hum,           "Data\\Hum.qil",               "Data\\Hum.qzl",               17,  Always, Loader, OpenEmpty},
    // The further human libraries read no file; the files of 3 to 9 are only tested at creation.
    {Hum2,          "",                            "",                            212, Always, Never,  Skip, kHum2Library},
    {Hum3,          "data\\hum3.qil",              "",                            0,   IfFile, Never,  Skip, kHum3Library},
    {Hum4,          "data\\hum4.qil",              "",                            0,   IfFile, Never,  Skip},
    {Hum5,          "data\\hum5.qil",              "",                            0,   IfFile, Never,  Skip},
    {Hum6,          "data\\hum6.qil",              "",                            0,   IfFile, Never,  Skip},
    {Hum7,          "data\\hum7.qil",              "",                            0,   IfFile, Never,  Skip},
    {Hum8,          "data\\hum8.qil",              "",                            0,   IfFile, Never,  Skip},
    {Hum9,          "data\\hum9.qil",              "",                            0,   IfFile, Never,  Skip},
    {Hair,          "Data\\Hair.qil",              "Data\\Hair.qzl",              18,  Always, Loader, OpenEmpty},
    {Hair2,         "Data\\Hair2.qil",             "Data\\Hair2.qzl",             19,  Always, Loader, OpenEmpty},
    {Hair3,         "Vq\\Data\\Hair3.qil",         "Vq\\Data\\Hair3.qzl",         20,  Always, Loader, OpenEmpty},
    {Weapon,        "Data\\Weapon.qil",            "Data\\Weapon.qzl",            21,  Always, Loader, OpenEmpty},
    {Weapon2,       "Data\\Weapon2.qil",           "Data\\Weapon2.qzl",           378, Always, Loader, OpenEmpty},
    {MagIcon,       "Data\\MagIcon.qil",           "Data\\MagIcon.qzl",           22,  Always, Loader, OpenEmpty},
    {MagIcon2,      "Data\\MagIcon2.qil",          "Data\\MagIcon2.qzl",          23,  Always, Loader, OpenEmpty},
    {Npc,           "Data\\Npc.qil",               "Data\\Npc.qzl",               24,  Always, Loader, OpenEmpty},
    {VqDataNpc,     ".\\Vq\\Data\\Npc.qil",        ".\\Vq\\Data\\Npc.qzl",        213, Always, Loader, OpenEmpty},
    {Magic,         "Data\\Magic.qil",             "Data\\Magic.qzl",             27,  Always, Loader, OpenEmpty},
    {Magic2,        "Data\\Magic2.qil",            "Data\\Magic2.qzl",            28,  Always, Loader, OpenEmpty},
    {Magic3,        "Data\\Magic3.qil",            "Data\\Magic3.qzl",            29,  Always, Loader, OpenEmpty},
    {Magic4,        "Data\\Magic4.qil",            "Data\\Magic4.qzl",            30,  Always, Loader, Skip},
    {Magic5,        "Data\\Magic5.qil",            "Data\\Magic5.qiz",            31,  Always, Loader, Skip},
    {Magic6,        "Data\\Magic6.qil",            "Data\\Magic6.qiz",            32,  Always, Loader, Skip},
    {Magic7,        "Data\\Magic7.qil",            "Data\\Magic7.qiz",            33,  Always, Loader, Skip},
    {Magic8,        "Data\\Magic8.qil",            "Data\\Magic8.qiz",            34,  Always, Loader, Skip},
    {Effect,        "Data\\Effect.qil",            "Data\\Effect.qzl",            37,  Always, Loader, OpenEmpty},
    {Fenmolai,      "Vq\\Fenmolai.qil",            "Vq\\Fenmolai.qzl",            214, Always, Start,  Skip},
    {Dragon,        "Data\\Dragon.qil",            "Data\\Dragon.qzl",            38,  Always, Loader, OpenEmpty},
    {Ui1Second,     "Data\\Ui1.qil",               "Data\\Ui1.qzl",               39,  Always, Loader, OpenEmpty},
    {VqNpc,         "Vq\\Npc.qil",                 "Vq\\Npc.qzl",                 215, Always, Loader, OpenEmpty},
    {Weapon2Qis,    "Data\\Weapon2.qis",           "",                            0,   Always, Loader, OpenEmpty},
    {CboWeapon,     "Data\\cboWeapon.qis",         "",                            40,  Always, Loader, OpenEmpty},
    {CboHair,       "Data\\cboHair.qis",           "",                            41,  Always, Loader, OpenEmpty},
    {CboHumEffect,  "Data\\cboHumEffect.qis",      "",                            42,  Always, Loader, OpenEmpty},
    {CboEffect,     "Data\\cboEffect.qis",         "",                            43,  Always, Loader, OpenEmpty},
    {CboHum,        "Data\\cboHum.qis",            "",                            44,  Always, Loader, OpenEmpty},
    {HumCk,         "Vq\\CiKe\\Data\\Hum_ck.qzl",       "",                       0,   IfFile, Loader, Skip},
    {HumKiller2,    "Vq\\CiKe\\Data\\Hum_Killer2.qil",  "",                       0,   IfFile, Loader, Skip},
    {HairCk,        "Vq\\CiKe\\Data\\Hair_ck.qzl",      "",                       0,   IfFile, Loader, Skip},
    {HumCkEffect,   "Vq\\CiKe\\Data\\hum_ckef.qzl",     "",                       0,   IfFile, Loader, Skip},
    {WeaponCkLeft,  "Vq\\CiKe\\Data\\wep_ck_l.qzl",     "",                       0,   IfFile, Loader, Skip},
    {WeaponCkRight, "Vq\\CiKe\\Data\\wep_ck_r.qzl",     "",                       0,   IfFile, Loader, Skip},
    {CkStateItem,   "Vq\\CiKe\\Data\\StateItem.qil",    "",                       0,   IfFile, Loader, Skip},
    {CkItems,       "Vq\\CiKe\\Data\\Items.qil",        "",                       0,   IfFile, Loader, Skip},
    {CkDnItems,     "Vq\\CiKe\\Data\\DnItems.qil",      "",                       0,   IfFile, Loader, Skip},
    {MagicCk,       "Vq\\CiKe\\Data\\Magic_ck.qzl",     "",                       0,   IfFile, Loader, Skip},
};
// clang-format on

constexpr bool RowsInSlotOrder() {
    // The loop reads one row per slot, so a table with too few rows would be read past its end,
    // which a constant expression does not allow and the compiler rejects.
    for (int i = 0; i < kFixedLibraryCount; ++i)
        if (static_cast<int>(kFixed[i].slot) != i) return false;
    // Surplus rows pass the loop unseen and are caught by this count.
    return std::size(kFixed) == static_cast<size_t>(kFixedLibraryCount);
}
// OpenImageLibraries picks the ChrSel row by its slot number, so a row out of place would open
// another library there.
static_assert(RowsInSlotOrder(), "one row per fixed slot, in slot order");

// Owns the fixed libraries, indexed by slot. An empty entry means the library was not created, and
// lookups then give null.
std::array<std::unique_ptr<TEngZvImages>, kFixedLibraryCount> g_fixed;

// An empty name counts as absent without asking the file system; rows of one file rely on this for
// their second name.
bool Exists(std::string_view file) { return !file.empty() && fs::FileExists(file); }

// The file a library opens: the first when it exists, else the second; "" when neither exists
// and the library is left without a file.
std::string ChooseFile(const FixedLibrary& row) {
    if (Exists(row.first)) return row.first;
    if (Exists(row.second)) return row.second;
    if (row.missing == Skip) return {};
    // Reached only when neither file exists and the library is to be opened empty. Prguse then
    // takes its second name, "Data\Prguse.qzl", while CboHum has no second and takes its first.
    return *row.second ? row.second : row.first;
}

void OpenFixed(const FixedLibrary& row) {
    TEngZvImages* library = g_fixed[static_cast<size_t>(row.slot)].get();
    // Slots made only when a file exists may hold no object.
    if (!library) return;
    std::string file = ChooseFile(row);
    if (file.empty()) return;
    // The name has to be set first, since OpenLibrary is given none.
    library->FileName = std::move(file);
    library->OpenLibrary();
}

// Lookup key of a library name: "\" separators, no leading ".\", ASCII lower case.
std::string KeyOf(std::string_view name) {
    std::string key(name);
    // Separators are turned before the prefix is cut, so "./Data/Hum.qil" also loses its "./" and
    // becomes "data\hum.qil".
    for (char& c : key) {
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    while (key.starts_with(".\\")) key.erase(0, 2);
    return key;
}

// A dot counts only after the last "\", so ".\Data\Hum" comes back whole instead of being cut at
// its leading dot. "/" is not seen as a separator here; the table's rows use "\".
std::string WithoutExtension(std::string_view file) {
    const size_t dot = file.find_last_of('.');
    const size_t separator = file.find_last_of('\\');
    if (dot == std::string_view::npos || (separator != std::string_view::npos && dot < separator))
        return std::string(file);
    return std::string(file.substr(0, dot));
}

// File numbers are one above the index, and the first file has none: 0 gives "Data\Objects", 1
// "Data\Objects2", 29 "Data\Objects30". From 30 on the folder changes, so 30 gives
// "Vq\Data\Objects31".
std::string ObjectStem(int i) {
    if (i == 0) return "Data\\Objects";
    return (i < 30 ? "Data\\Objects" : "Vq\\Data\\Objects") + std::to_string(i + 1);
}
// Here the first file is numbered too: index 0 is "Data\Mon1" and index 33 is "Data\Mon34". The
// three stems below count the same way.
std::string MonsterStem(int i) { return "Data\\Mon" + std::to_string(i + 1); }
std::string ExtraMonsterStem(int i) { return "Vq\\Data\\Mon" + std::to_string(i + 1); }
std::string DressStem(int i) { return "Vq\\Data\\Dress" + std::to_string(i + 1); }
std::string WeaponStem(int i) { return "Vq\\Data\\Weapon" + std::to_string(i + 1); }

// Where a library name leads: a fixed slot, or an entry of a numbered table.
struct NamedLibrary {
    // Used only while table is null; an entry of a numbered table leaves it at -1 and is found by
    // table and index.
    int slot = -1;
    const TLibraryTable* table = nullptr;
    int index = 0;
};

// Built once, at the first call. It stores slots and table positions, not library pointers, so it
// stays right while libraries are opened, freed and created again.
const std::unordered_map<std::string, NamedLibrary>& LibraryNames() {
    static const std::unordered_map<std::string, NamedLibrary> names = [] {
        std::unordered_map<std::string, NamedLibrary> map;
        // The first slot to claim a name keeps it (Data\Weapon2 is slot 43, not the ".qis" one).
        for (const FixedLibrary& row : kFixed) {
            const NamedLibrary target{static_cast<int>(row.slot)};
            // Rows that are not opened can be found by this name alone: Hum2 and Hum3 have one,
            // while Hum4 to Hum9 have none and so get no entry.
            if (!row.name.empty()) map.emplace(KeyOf(row.name), target);
            if (row.opener == Never) continue;
            // A row is known by its first file with and without the extension, but not by its
            // second: "Data\Hum" and "Data\Hum.qil" lead to Hum, "Data\Hum.qzl" does not.
            map.emplace(KeyOf(WithoutExtension(row.first)), target);
            map.emplace(KeyOf(row.first), target);
        }
        // Numbered libraries are known by their stem only, without an extension. Coming after the
        // fixed rows, they cannot take a name from one, as emplace keeps the earlier entry.
        for (const TLibraryTable* table : {&ObjectLibraries, &MonsterLibraries, &ExtraMonsterLibraries,
                                           &DressLibraries, &WeaponLibraries})
            for (int i = 0; i < table->Count(); ++i)
                map.emplace(KeyOf(table->Stem(i)), NamedLibrary{-1, table, i});
        return map;
    }();
    return names;
}

// The picture index from which sets 0 to 6 take their pictures from the set's second library.
constexpr int32_t kSecondSetFrom[] = {9999, 9988, 8032, 9984, 9891, 7629, 6082};
// Added to the set to get the index of its second library: set 0 goes on in entry 30, set 6 in
// entry 36.
constexpr int kSecondSetOffset = 30;

// A set outside the table is treated as set 0, so bad map data still leads to a valid index.
int ObjectSet(int32_t set) { return set >= 0 && set < ObjectLibraries.Count() ? set : 0; }

}  // namespace

// The last argument is the number of the table's first library, and the ranges lie end to end: 45
// to 95 here, 96 to 195 for the monsters, then 216 to 275, 276 to 326 and 327 to 377. The fixed
// rows use numbers up to 44, 200 to 215 and 378. Raising a count therefore needs new numbers, or
// two libraries would share one.
TLibraryTable ObjectLibraries(51, ObjectStem, 45);
TLibraryTable MonsterLibraries(100, MonsterStem, 96);
TLibraryTable ExtraMonsterLibraries(60, ExtraMonsterStem, 216);
TLibraryTable DressLibraries(51, DressStem, 276);
TLibraryTable WeaponLibraries(51, WeaponStem, 327);

// Makes the entries empty and opens nothing; until OpenAll has reached an entry, a lookup of it
// gives null.
TLibraryTable::TLibraryTable(int count, FileStem stem, int firstNumber)
    : entries_(static_cast<size_t>(count)), stem_(stem), firstNumber_(firstNumber) {}

TLibraryTable::~TLibraryTable() { FreeAll(); }

// The acquire load pairs with the release store in OpenAll: a thread that sees the pointer also
// sees the file name, number and opened state written before it. An index outside the table gives
// null, like an entry not open yet.
TEngZvImages* TLibraryTable::operator[](int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return entries_[static_cast<size_t>(index)].published.load(std::memory_order_acquire);
}

// Each index is tried by itself, ".qil" before ".qzl". Entry 2 of ObjectLibraries looks for
// "Data\Objects3.qil", then "Data\Objects3.qzl", and gets number 47.
void TLibraryTable::OpenAll() {
    for (int i = 0; i < Count(); ++i) {
        const std::string stem = Stem(i);
        std::string file = stem + ".qil";
        if (!fs::FileExists(file)) {
            file = stem + ".qzl";
            // A gap in the files leaves its entry null and does not end the run. Later numbers do
            // not shift, as they come from the index and not from a count of files found.
            if (!fs::FileExists(file)) continue;
        }
        auto library = std::make_unique<TEngZvImages>();
        library->FileName = std::move(file);
        library->LibraryId = static_cast<uint16_t>(firstNumber_ + i);
        library->OpenLibrary();
        // Published only once open: the main thread may be drawing from the table already.
        Entry& entry = entries_[static_cast<size_t>(i)];
        entry.published.store(library.get(), std::memory_order_release);
        // Moving the unique_ptr leaves the object where it is, so the pointer just published stays
        // good.
        entry.owned = std::move(library);
    }
}

void TLibraryTable::FreeAll() {
    for (Entry& entry : entries_) {
        // The pointer is withdrawn before the object goes, so later lookups give null. One fetched
        // earlier would dangle: drawing from the table and loading into it must have ended before
        // this is called.
        entry.published.store(nullptr, std::memory_order_release);
        entry.owned.reset();
    }
}

// A negative slot turns into a huge unsigned value, so the one comparison covers both ends.
TEngZvImages* ImageLibrary(LibSlot slot) {
    const auto i = static_cast<size_t>(slot);
    return i < g_fixed.size() ? g_fixed[i].get() : nullptr;
}

// "data/mon3" becomes the key "data\mon3" and leads to entry 2 of MonsterLibraries. A known name
// can still give null, when its library has not been created or opened.
TEngZvImages* ImageLibraryByName(std::string_view name) {
    const auto& names = LibraryNames();
    const auto found = names.find(KeyOf(name));
    if (found == names.end()) return nullptr;
    const NamedLibrary& target = found->second;
    if (target.table) return (*target.table)[target.index];
    return ImageLibrary(static_cast<LibSlot>(target.slot));
}

// Frees everything first, the numbered tables included, so a second call starts afresh and ends
// all pointers handed out before. The new objects have their number but no file name yet.
void CreateImageLibraries() {
    FreeImageLibraries();
    for (const FixedLibrary& row : kFixed) {
        // The slot stays null when neither file is there, and a file that turns up later is not
        // noticed until the libraries are created again.
        if (row.made == IfFile && !Exists(row.first) && !Exists(row.second)) continue;
        auto library = std::make_unique<TEngZvImages>();
        library->LibraryId = row.number;
        g_fixed[static_cast<size_t>(row.slot)] = std::move(library);
    }
}

// Opens the few rows marked Start and leaves the rest to OpenImageLibraries. Without the objects
// from CreateImageLibraries it passes over every row and reports nothing.
void OpenStartupLibraries() {
    for (const FixedLibrary& row : kFixed)
        if (row.opener == Start) OpenFixed(row);
}

void OpenImageLibraries() {
    OpenFixed(kFixed[static_cast<size_t>(ChrSel)]);
    // Stored between ChrSel and the long run below, so a reader of the level need not wait for all
    // the other files. The loop leaves ChrSel out, or it would be opened twice.
    UiLevel.store(30);
    for (const FixedLibrary& row : kFixed)
        if (row.opener == Loader && row.slot != ChrSel) OpenFixed(row);
}

// Covers four of the five numbered tables; the map objects have their own call below, so the
// caller can place that work separately.
void OpenNumberedLibraries() {
    MonsterLibraries.OpenAll();
    ExtraMonsterLibraries.OpenAll();
    DressLibraries.OpenAll();
    WeaponLibraries.OpenAll();
}

void OpenObjectLibraries() { ObjectLibraries.OpenAll(); }

// The tables and slots themselves remain, only emptied, and can be filled again. Calling it with
// nothing loaded does no harm, as resetting an empty entry has no effect.
void FreeImageLibraries() {
    for (TLibraryTable* table : {&ObjectLibraries, &MonsterLibraries, &ExtraMonsterLibraries, &DressLibraries,
                                 &WeaponLibraries})
        table->FreeAll();
    for (std::unique_ptr<TEngZvImages>& library : g_fixed) library.reset();
}

// Sets 0 to 6 are split by picture index: in set 2, picture 8031 comes from entry 2 and 8032 from
// entry 32. Set 7 goes to entry 37 only when the caller asks for it, and higher sets are not
// split. The index is passed on unchanged, so the second library is read at the same index and not
// from 0.
TEngEIImages* MapObjectImage(int32_t set, int32_t index, bool secondSet) {
    // Done first, so that the split below uses the limit of the set really drawn from.
    set = ObjectSet(set);
    const bool second = set < static_cast<int>(std::size(kSecondSetFrom))
                            ? index >= kSecondSetFrom[set]
                            : set == 7 && secondSet;
    TEngZvImages* library = ObjectLibraries[second ? kSecondSetOffset + set : set];
    return library ? library->ImageAt(index) : nullptr;
}

// Takes the picture from the set's own library whatever the index, without the split of
// MapObjectImage. When that library is absent, x and y keep the caller's values.
TEngEIImages* MapObjectImageXY(int32_t set, int32_t index, int& x, int& y) {
    TEngZvImages* library = ObjectLibraries[ObjectSet(set)];
    return library ? library->FetchImageXY(index, x, y) : nullptr;
}

// Below 1000 the tens choose the library: appearance 345 gives code 34, which is "Data\Mon35", or
// "Vq\Data\Mon35" with extraSet. The last digit plays no part except for code 90.
TEngZvImages* MonsterLibraryByAppearance(int32_t appearance, bool extraSet) {
    int32_t code = appearance >= 1000 ? appearance : appearance / 10;
    // Appearances 900 to 903 use the Effect library and 904 to 909 entry 33 of MonsterLibraries,
    // whatever extraSet says. Effect is tested first, so without it all ten give null.
    if (code == 90) {
        TEngZvImages* effect = ImageLibrary(Effect);
        if (!effect) return nullptr;
        return appearance >= 904 ? MonsterLibraries[33] : effect;
    }
    if (code == 63) return ImageLibrary(Npc);
    const TLibraryTable& table = extraSet ? ExtraMonsterLibraries : MonsterLibraries;
    // The limit depends on the table chosen: code 75 is valid among the 100 monster entries, but
    // with extraSet it lies past the 60 there and falls back to entry 0. The result is still null
    // if that entry has not been opened.
    if (code < 0 || code >= table.Count()) code = 0;
    return table[code];
}

}  // namespace vq
