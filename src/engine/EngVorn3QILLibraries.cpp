// The libraries by number: each number names a data file without its extension (the plain or the
// compressed variant, whichever was opened), looked up among the open libraries.
#include "engine/EngVorn3QILLibraries.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngVorn3QIL.h"

namespace vq::engine {
namespace {

struct OpenLibrary {
    std::string key;
    TEngZvImages* library;
};

struct Registry {
    std::mutex lock;
    std::vector<OpenLibrary> open;
};

// Never destroyed: the static library tables of other files close their libraries while the program
// exits, in an order between files that nothing fixes, and each close unregisters here.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

// The file name as a lookup key: "\" separators, no leading ".\", no extension, ASCII lower case.
std::string KeyOf(std::string_view fileName) {
    std::string key(fileName);
    for (char& c : key) {
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    while (key.starts_with(".\\")) key.erase(0, 2);
    size_t dot = key.find_last_of('.');
    size_t separator = key.find_last_of('\\');
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
        key.erase(dot);
    return key;
}

// Two objects may read one file under different numbers: the one carrying `id` is preferred.
TEngZvImages* FindOpen(std::string_view baseName, int id = -1) {
    if (baseName.empty()) return nullptr;
    const std::string key = KeyOf(baseName);
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    TEngZvImages* found = nullptr;
    for (const OpenLibrary& open : registry.open) {
        if (open.key != key) continue;
        if (open.library->LibraryId == id) return open.library;
        if (!found) found = open.library;
    }
    return found;
}

// The data file (without extension) of each number on the image-download link; "" for none.
std::string FileOfLibraryId(int id) {
    static const std::pair<int, const char*> kNamed[] = {
        {2, "Data\\Prguse2"},        {3, "Data\\Prguse"},          {4, "Data\\Prguse3"},
        {5, "Data\\ChrSel"},         {6, "Data\\Items"},           {7, "Data\\Tiles2"},
        {8, "Data\\Tiles"},          {9, "Data\\SmTiles2"},        {10, "Data\\SmTiles"},
        {11, "Data\\HumEffect"},     {12, "Data\\HumEffect2"},     {14, "Vq\\Data\\Items"},
        {15, "Vq\\Data\\StateItem"}, {16, "Vq\\Data\\DnItems"},    {17, "Data\\Hum"},
        {18, "Data\\Hair"},          {19, "Data\\Hair2"},          {20, "Vq\\Data\\Hair3"},
        {21, "Data\\Weapon"},        {22, "Data\\MagIcon"},        {23, "Data\\MagIcon2"},
        {24, "Data\\Npc"},           {26, "Vq\\Npc"},              {27, "Data\\Magic"},
        {28, "Data\\Magic2"},        {29, "Data\\Magic3"},         {30, "Data\\Magic4"},
        {31, "Data\\Magic5"},        {32, "Data\\Magic6"},         {33, "Data\\Magic7"},
        {34, "Data\\Magic8"},        {37, "Data\\Effect"},         {38, "Data\\Dragon"},
        {39, "Data\\Ui1"},           {40, "Data\\cboWeapon"},      {41, "Data\\cboHair"},
        {42, "Data\\cboHumEffect"},  {43, "Data\\cboEffect"},      {44, "Data\\cboHum"},
        {45, "Data\\Objects"},       {196, "Vq\\Icon"},            {197, "Data\\StateItem"},
        {198, "Data\\DnItems"},      {199, "Vq\\Effect"},          {200, "Vq\\GamePlan"},
        {201, "Vq\\V-GamePlan"},     {202, "Vq\\V-Face"},          {203, "Vq\\Icon"},
        {204, "Vq\\Data\\Tiles"},    {205, "Data\\mmap"},          {206, "Data\\StateItem"},
        {207, "Data\\DnItems"},      {208, "Vq\\Data\\Mmap"},      {209, "Vq\\Data\\v-HumHorse"},
        {210, "Vq\\Data\\v-Horse"},  {211, "Vq\\Data\\v-HairHorse"}, {213, ".\\Vq\\Data\\Npc"},
        {214, "Vq\\Fenmolai"},       {215, "Vq\\Npc"},             {378, "Data\\Weapon2"},
    };
    for (const auto& [number, file] : kNamed)
        if (number == id) return file;
    // The numbered families: map objects, monsters, dresses and weapons.
    if (id >= 46 && id <= 74) return "Data\\Objects" + std::to_string(id - 44);
    if (id >= 75 && id <= 95) return "Vq\\Data\\Objects" + std::to_string(id - 44);
    if (id >= 96 && id <= 195) return "Data\\Mon" + std::to_string(id - 95);
    if (id >= 216 && id <= 275) return "Vq\\Data\\Mon" + std::to_string(id - 215);
    if (id >= 276 && id <= 326) return "Vq\\Data\\Dress" + std::to_string(id - 275);
    if (id >= 327 && id <= 377) return "Vq\\Data\\Weapon" + std::to_string(id - 326);
    return {};
}

const char* FileOfSmallId(int id) {
    switch (id) {
        case 0: return "Data\\HumEffect";
        case 1: return "Data\\HumEffect2";
        case 10: return "Data\\Prguse";
        case 11: return "Data\\Prguse2";
        case 12: return "Data\\Prguse3";
        case 13: return "Data\\StateEffect";
        case 14: return "Data\\Ui1";
        case 15: return "Vq\\Data\\StateItem";
        default: return "";
    }
}

}  // namespace

void RegisterLibrary(TEngZvImages* library, std::string_view fileName) {
    std::string key = KeyOf(fileName);
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.open.push_back({std::move(key), library});
}

void UnregisterLibrary(TEngZvImages* library) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    std::erase_if(registry.open, [library](const OpenLibrary& open) { return open.library == library; });
}

TEngZvImages* LibraryById(int id) { return FindOpen(FileOfLibraryId(id), id); }

TEngZvImages* LibraryBySmallId(int id) { return FindOpen(FileOfSmallId(id)); }

}  // namespace vq::engine
