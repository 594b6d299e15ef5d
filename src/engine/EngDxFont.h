#pragma once
// The text-picture cache: whole lines of text rendered once into engine pictures, found by a key,
// kept while they are drawn and purged when they are not.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/EngEIImage.h"

namespace vq::engine {

// One cached text picture.
struct TDXFont {
    uint32_t Color = 0;     // the text colour of the picture
    std::string Text;
    uint32_t LastUse = 0;   // tick of the last drawing
    std::unique_ptr<TEngEIImages> Picture;
};

class TDXFontsManager {
public:
    // A purge runs at most this often, only above kKeepCount entries, removes entries unused for
    // more than kStaleMs, at most kMaxRemovals of them, and stops after about kPassBudgetMs.
    static constexpr uint32_t kPurgeIntervalMs = 12000;
    static constexpr size_t kKeepCount = 320;
    static constexpr uint32_t kStaleMs = 90000;
    static constexpr int kMaxRemovals = 500;
    static constexpr uint32_t kPassBudgetMs = 30;

    TDXFontsManager();

    // Removes stale entries (see the constants). A pass cut short by time resumes, on the following
    // passes, with the entries from the end down to where it stopped.
    void Purge(uint32_t now);

    // The entry of a key, or nullptr.
    TDXFont* Find(const std::string& key);
    // Stores a new entry under a key that is not in the cache yet.
    TDXFont& Add(const std::string& key, TDXFont entry);

    size_t Count() const { return keys_.size(); }
    const std::string& KeyAt(size_t index) const { return keys_[index]; }
    int32_t StopIndex() const { return stopIndex_; }

private:
    std::unordered_map<std::string, TDXFont> entries_;
    std::vector<std::string> keys_;  // in the order they were added
    int32_t stopIndex_ = 0;
    uint32_t lastPurge_;
};

}  // namespace vq::engine
