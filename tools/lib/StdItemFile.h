#pragma once
// Writes standard item lists (".\Vq\StdItem.txt") for tests and the demo folder.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq::tools {

// Columns 2..27 of a line, in order (index 0 is column 2).
using StdItemNumbers = std::array<int32_t, 26>;

// One line: a running number, the GBK name, then the numeric columns, comma-separated.
std::string StdItemLine(int number, std::string_view gbkName, const StdItemNumbers& columns);

// Writes the lines with CR LF line ends; false when the file cannot be written.
bool WriteStdItemFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace vq::tools
