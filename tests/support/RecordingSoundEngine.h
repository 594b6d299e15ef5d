#pragma once
// A sound engine that plays nothing and keeps the file of every effect asked for, in order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/SoundUtil.h"

namespace vq::test {

class RecordingSoundEngine : public engine::TSoundEngine {
public:
    explicit RecordingSoundEngine(std::vector<std::string>& played) : TSoundEngine(nullptr), played_(played) {}
    bool EffectFile(std::string_view file, bool /*loop*/) override {
        played_.emplace_back(file);
        return true;
    }
    void Clear() override {}

private:
    std::vector<std::string>& played_;
};

}  // namespace vq::test
