// The files the walk's tests read: the kept replay lines and the protocol's table of identifiers.
#include <fstream>
#include <sstream>

#include "dialogs/itemwalk/PlayWalk.h"

namespace vq::test::itemwalk {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<std::string> RegressionLines() {
    std::istringstream in(ReadFile(std::string(VQ_TESTS_DIR) + "/dialogs/itemwalk/PlayWalkRegressions.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

std::string ProtocolIdsText() { return ReadFile(std::string(VQ_SOURCE_DIR) + "/core/ProtocolIds.h"); }

}  // namespace vq::test::itemwalk
