#pragma once
// Helpers of the sound device tests: an environment variable set for a scope, and a short wave.
#include <stdlib.h>

#include <optional>
#include <string>

#include "lib/WaveFile.h"

namespace vq::test {

// Sets an environment variable for the scope (SDL reads its driver choice when audio starts).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

constexpr int16_t kTestAmplitude = 8000;

// A mono 22050 Hz square wave of 441 Hz.
inline std::vector<uint8_t> TestWave(uint32_t milliseconds) {
    return tools::WaveBytes(tools::SquareWave(22050, 441, milliseconds, kTestAmplitude), 22050);
}

inline std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace vq::test
