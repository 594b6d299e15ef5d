/*
 * Keeps a map test apart from the game folder in use, the running clock and what earlier tests
 * left in the shared state. SetUp points the folder lookup at a temporary folder and resets the
 * state; TearDown undoes both, so a fixture that overrides either must call the one here. The
 * helpers plant map files and read back the pending downloads and the debug log.
 */
#pragma once
// A game folder for the map tests: maps are written into "Map" or "Vq/Map", the manual clock runs and
// the shared state starts and ends at its start values.
#include <gtest/gtest.h>

#include <string>

#include "lib/MapFileWriter.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "support/TempFolder.h"
#include "world/GameState.h"
#include "world/MShare.h"

namespace vq::test {

class MapTestFolder : public ::testing::Test {
public:
    enum class Folder { First, Second };

protected:
    void SetUp() override {
        previous_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
        ResetGameState();
    }
    void TearDown() override {
        ResetGameState();
        fs::SetGameFolder(previous_);
    }

    static size_t PendingCount() {
        TGList<TMapDown>::Guard guard(MapState.PendingMapDownloads);
        return MapState.PendingMapDownloads.Count();
    }

    std::string MapPath(Folder folder, const std::string& name) const {
        return folder_.Path().string() + (folder == Folder::First ? "/Map/" : "/Vq/Map/") + name + ".map";
    }
    void WriteMap(Folder folder, const std::string& name, const tools::MapFixture& map) const {
        ASSERT_TRUE(tools::WriteMapFile(MapPath(folder, name), map));
    }
    void WriteBytes(Folder folder, const std::string& name, const std::vector<uint8_t>& bytes) const {
        // The temporary folder takes a path relative to itself, so its own prefix and the slash
        // are cut off again.
        std::string path = MapPath(folder, name).substr(folder_.Path().string().size() + 1);
        folder_.Write(path, std::string(bytes.begin(), bytes.end()));
    }
    std::string DebugLog() const { return folder_.Read("!FAQQ9Log.ui"); }

    TempFolder folder_;
    sys::ManualClock clock_{100000};
    // Refers to the clock above and must stay below it: members are destroyed in reverse order.
    sys::ScopedClock scopedClock_{clock_};

private:
    std::string previous_;
};

}  // namespace vq::test
