#include "lib/DemoWorldLayout.h"

namespace vq::tools {
namespace {

// A weapon, two robes, a potion, a ring, ore that stacks by 50, a chest of shape 1 and its key (the
// chest's fourth column names the key's shape): kind, shape, weight, ..., picture,
// ..., stat pairs, need, price, ..., stack limit. The fifth number (luck and curse of clothes, strength
// or holiness of weapons) is 0: plain items.
constexpr DemoItem kDemoItems[] = {
    {u8"木剑", {5, 0, 5, 0, 0, 0, 30, 0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 0, 0, 1, 100, 0, 0, 0, 0, 0}},
    {u8"布衣(男)", {10, 0, 5, 0, 0, 0, 60, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 200, 0, 0, 0, 0, 0}},
    {u8"布衣(女)", {11, 0, 5, 0, 0, 0, 80, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 200, 0, 0, 0, 0, 0}},
    {u8"金创药(小量)", {0, 0, 1, 0, 0, 0, 2, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 0}},
    {u8"铁戒指", {22, 0, 1, 0, 0, 0, 90, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 1, 50, 0, 0, 0, 0, 0}},
    {u8"铁矿", {40, 0, 1, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 50, 0}},
    // The brewing desk's ingredients, which the elder hands over: grain, yeast, water and a jar, each
    // with a picture of its own.
    {u8"糯米", {8, 0, 1, 0, 0, 0, 130, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0}},
    {u8"酒曲", {13, 0, 1, 0, 0, 0, 131, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0}},
    {u8"山泉水", {9, 0, 1, 0, 0, 0, 132, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0}},
    {u8"酒坛", {12, 0, 1, 0, 0, 0, 133, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0}},
    {u8"宝箱", {48, 1, 1, 3, 0, 0, 110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0}},
    {u8"宝箱钥匙", {49, 3, 1, 0, 0, 0, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0}},
    // What the mage wears: her long robe (shape 1) and her staff.
    {u8"法袍", {11, 1, 5, 0, 0, 0, 140, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 200, 0, 0, 0, 0, 0}},
    {u8"法杖", {6, 0, 5, 0, 0, 0, 150, 0, 0, 0, 0, 0, 0, 0, 2, 5, 0, 0, 0, 1, 100, 0, 0, 0, 0, 0}},
    // The wine the brewing desk yields, which the elder's invitation to drink takes (kind 60, shape 0).
    {u8"米酒", {60, 0, 1, 0, 0, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0}},
};
constexpr int kPictureColumn = 6;

}  // namespace

std::span<const DemoItem> DemoItems() { return kDemoItems; }

int DemoItemLooks(int index) {
    if (index < 1 || index > static_cast<int>(std::size(kDemoItems))) return 0;
    return kDemoItems[index - 1].columns[kPictureColumn];
}

}  // namespace vq::tools
