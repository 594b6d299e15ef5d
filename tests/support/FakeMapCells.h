#pragma once
// A map for the play screen's cell questions: a rectangle of cells, all walkable but the blocked ones.
#include <set>
#include <string>
#include <utility>

#include "world/PlayScn.h"

namespace vq::test {

class FakeMapCells : public IMapCells {
public:
    FakeMapCells(int32_t width = 100, int32_t height = 100) : width_(width), height_(height) {}

    bool OnMap(int32_t x, int32_t y) const override { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool CanMove(int32_t x, int32_t y) const override { return OnMap(x, y) && !blocked_.count({x, y}); }
    void SwitchMap(const std::string& mapName, int32_t x, int32_t y) override {
        MapName = mapName;
        SwitchedAt = {x, y};
    }

    void Block(int32_t x, int32_t y) { blocked_.insert({x, y}); }

    std::string MapName;
    std::pair<int32_t, int32_t> SwitchedAt{-1, -1};

private:
    int32_t width_;
    int32_t height_;
    std::set<std::pair<int32_t, int32_t>> blocked_;
};

}  // namespace vq::test
