#pragma once
// Writes small four-channel tracker modules ("M.K." format) for tests and the demo folder.
#include <cstdint>
#include <vector>

namespace vq::tools {

struct ModuleShape {
    uint8_t orders = 2;       // how many times the one pattern is played
    uint8_t rows = 4;         // rows of the pattern before it breaks to the next order (1..64)
    uint16_t period = 428;    // the note's period (428 is middle C)
    uint8_t volume = 64;      // the sample's volume (0..64)
};

// One looping square-wave sample struck on the first row of one pattern, played `orders` times.
// At the default speed every row lasts 120 ms.
std::vector<uint8_t> ModuleBytes(const ModuleShape& shape = {});

}  // namespace vq::tools
