#pragma once
// The image libraries of the game: which library objects exist, which file each reads, which number
// each carries on the image-download link, and when each is created, opened and freed.
//
// Fixed libraries are reached by slot: ImageLibrary(LibSlot::Prguse). The short names the dialog code
// uses are:
//   P  = LibSlot::Prguse   ("Data\Prguse")      G      = LibSlot::GamePlan  ("Vq\GamePlan")
//   P2 = LibSlot::Prguse2  ("Data\Prguse2")     S      = LibSlot::VGamePlan ("Vq\V-GamePlan", the skin;
//   P3 = LibSlot::Prguse3  ("Data\Prguse3")                                  nil when it has no file)
//   F  = LibSlot::Fenmolai ("Vq\Fenmolai")      items  = LibSlot::VqItems   ("Vq\Data\Items")
//   ChrSel = LibSlot::ChrSel ("Data\ChrSel")
// A slot is nil when its library was not created (its file was missing at start). The numbered
// families are the tables ObjectLibraries, MonsterLibraries, ExtraMonsterLibraries, DressLibraries
// and WeaponLibraries: table[i] is nil where no file exists or while the loader has not reached it.
//
// Threads: the objects are created and freed on the main thread; the loader thread opens them and
// fills the numbered tables while the main thread already draws.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngVorn3QIL.h"

namespace vq {

// The fixed library slots in storage order; the value is the slot number.
enum class LibSlot : int {
    GamePlan,      // Vq\GamePlan
    VGamePlan,     // Vq\V-GamePlan (skin)
    VFace,         // Vq\V-Face
    VqEffect,      // Vq\Effect
    Icon,          // Vq\Icon
    DialogFace,    // Vq\Data\DialogFace
    StateEffect,   // Data\StateEffect
    Ui1,           // Data\Ui1, number 1
    Prguse,        // Data\Prguse
    Prguse2,       // Data\Prguse2
    Prguse3,       // Data\Prguse3
    ChrSel,        // Data\ChrSel
    Mmap,          // Data\mmap
    VqMmap,        // Vq\Data\Mmap
    Tiles,         // Data\Tiles
    Tiles2,        // Data\Tiles2
    VqTiles,       // .\Vq\Data\Tiles
    SmTiles,       // Data\SmTiles
    SmTiles2,      // Data\SmTiles2
    HumEffect,     // Data\HumEffect
    HumEffect2,    // Data\HumEffect2
    VqItems,       // Vq\Data\Items
    VqStateItem,   // Vq\Data\StateItem
    VqDnItems,     // Vq\Data\DnItems
    Items,         // Data\Items
    StateItem,     // Data\StateItem
    DnItems,       // Data\DnItems
    VHumHorse,     // Vq\Data\v-HumHorse
    VHorse,        // Vq\Data\v-Horse
    VHairHorse,    // Vq\Data\v-HairHorse
    Hum,           // Data\Hum
    Hum2,          // second human library (no file)
    Hum3,          // third to ninth human libraries (no file; made when data/hum3.qil .. hum9.qil exist)
    Hum4,
    Hum5,
    Hum6,
    Hum7,
    Hum8,
    Hum9,
    Hair,          // Data\Hair
    Hair2,         // Data\Hair2
    Hair3,         // Vq\Data\Hair3
    Weapon,        // Data\Weapon
    Weapon2,       // Data\Weapon2
    MagIcon,       // Data\MagIcon
    MagIcon2,      // Data\MagIcon2
    Npc,           // Data\Npc
    VqDataNpc,     // .\Vq\Data\Npc
    Magic,         // Data\Magic
    Magic2,
    Magic3,
    Magic4,
    Magic5,
    Magic6,
    Magic7,
    Magic8,
    Effect,        // Data\Effect
    Fenmolai,      // Vq\Fenmolai
    Dragon,        // Data\Dragon
    Ui1Second,     // Data\Ui1 again, an independent object numbered 39
    VqNpc,         // Vq\Npc
    Weapon2Qis,    // Data\Weapon2.qis
    CboWeapon,     // Data\cboWeapon.qis
    CboHair,       // Data\cboHair.qis
    CboHumEffect,  // Data\cboHumEffect.qis
    CboEffect,     // Data\cboEffect.qis
    CboHum,        // Data\cboHum.qis
    HumCk,         // Vq\CiKe\Data\Hum_ck
    HumKiller2,    // Vq\CiKe\Data\Hum_Killer2
    HairCk,        // Vq\CiKe\Data\Hair_ck
    HumCkEffect,   // Vq\CiKe\Data\hum_ckef
    WeaponCkLeft,  // Vq\CiKe\Data\wep_ck_l
    WeaponCkRight, // Vq\CiKe\Data\wep_ck_r
    CkStateItem,   // Vq\CiKe\Data\StateItem
    CkItems,       // Vq\CiKe\Data\Items
    CkDnItems,     // Vq\CiKe\Data\DnItems
    MagicCk,       // Vq\CiKe\Data\Magic_ck
    Count
};
inline constexpr int kFixedLibraryCount = static_cast<int>(LibSlot::Count);

engine::TEngZvImages* ImageLibrary(LibSlot slot);

// A library by the name the appearance tables give it: a fixed library's first file with or without
// its extension ("Data\Hum", "Data\Weapon2.qis"), the human libraries without a file by their
// placeholder names, or a member of a numbered family ("Vq\Data\Dress12"). Letter case, "/" against
// "\" and a leading ".\" do not matter. Nil for an unknown name or a library that does not exist.
engine::TEngZvImages* ImageLibraryByName(std::string_view name);

// One numbered family: entry i is the library of the family's i-th file (nil where no file exists),
// numbered firstNumber + i on the image-download link.
class TLibraryTable {
public:
    // The data file of entry i without its extension.
    using FileStem = std::string (*)(int index);
    TLibraryTable(int count, FileStem stem, int firstNumber);
    ~TLibraryTable();

    engine::TEngZvImages* operator[](int index) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    std::string Stem(int index) const { return stem_(index); }

    // Loader thread: opens every entry whose ".qil", else ".qzl", file exists.
    void OpenAll();
    // Main thread, with the loader finished: closes and frees every entry.
    void FreeAll();

private:
    struct Entry {
        std::unique_ptr<engine::TEngZvImages> owned;
        std::atomic<engine::TEngZvImages*> published{nullptr};
    };
    std::vector<Entry> entries_;
    FileStem stem_;
    int firstNumber_;
};

extern TLibraryTable ObjectLibraries;        // 51: Data\Objects, Objects2..30, Vq\Data\Objects31..51
extern TLibraryTable MonsterLibraries;       // 100: Data\Mon1..Mon100
extern TLibraryTable ExtraMonsterLibraries;  // 60: Vq\Data\Mon1..Mon60
extern TLibraryTable DressLibraries;         // 51: Vq\Data\Dress1..Dress51
extern TLibraryTable WeaponLibraries;        // 51: Vq\Data\Weapon1..Weapon51

// The interface level: 0 at start, 30 once the loader has opened its first library. Dialogs compare
// it with 10, 20 and 30.
extern std::atomic<int32_t> UiLevel;
// True while the loader thread runs (raised just before it starts); the main form's destruction
// waits for it to fall before freeing the libraries.
extern std::atomic<bool> LibrariesLoading;

// Main form creation: makes the fixed library objects with their numbers; opens nothing.
void CreateImageLibraries();
// Engine start, main thread, before the loader exists: the skin, Data\Prguse and Vq\Fenmolai.
void OpenStartupLibraries();
// Loader thread, in this order.
void OpenImageLibraries();
void OpenNumberedLibraries();
void OpenObjectLibraries();
// Main form destruction, after the loader has finished: closes and frees every library.
void FreeImageLibraries();

// The map object picture of a set (0..50; others are taken as 0). The high pictures of sets 0 to 6,
// and every picture of set 7 when `secondSet`, come from the set's second library (entry 30 + set).
engine::TEngEIImages* MapObjectImage(int32_t set, int32_t index, bool secondSet);
// The picture of the set's own library with its drawing offsets.
engine::TEngEIImages* MapObjectImageXY(int32_t set, int32_t index, int& x, int& y);
// The library of a monster appearance; from ExtraMonsterLibraries when `extraSet`.
engine::TEngZvImages* MonsterLibraryByAppearance(int32_t appearance, bool extraSet);

}  // namespace vq
