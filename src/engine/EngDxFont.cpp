/*
 * Keeps cached entries in a map for lookup by key, with a vector of the same keys in order of
 * adding, which Purge walks from its newest end. Add and Purge change both together, because Purge
 * fetches entries with at(), which throws for a missing key.
 */
#include "engine/EngDxFont.h"

#include "platform/sys/Clock.h"

namespace vq::engine {

TDXFontsManager::TDXFontsManager() : lastPurge_(sys::TickMs()) {}

TDXFont* TDXFontsManager::Find(const std::string& key) {
    auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

TDXFont& TDXFontsManager::Add(const std::string& key, TDXFont entry) {
    // A key already present keeps its old entry, which is returned, and is not listed twice.
    auto [slot, added] = entries_.try_emplace(key, std::move(entry));
    if (added) keys_.push_back(key);
    return slot->second;
}

void TDXFontsManager::Purge(uint32_t now) {
    // Unsigned subtraction survives the tick counter wrapping: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (now - lastPurge_ <= kPurgeIntervalMs) return;
    lastPurge_ = now;
    if (keys_.size() <= kKeepCount) return;

    // The walk only marks entries; they are deleted after it, so no index moves while walking.
    std::vector<bool> stale(keys_.size(), false);
    int removed = 0;
    const uint32_t start = sys::TickMs();
    bool interrupted = false;
    for (int32_t i = int32_t(keys_.size()) - 1; i >= stopIndex_; --i) {
        if (now - entries_.at(keys_[size_t(i)]).LastUse > kStaleMs) {
            stale[size_t(i)] = true;
            ++removed;
            // Stops at the keep count: of 325 entries, at most 5 go.
            if (keys_.size() - size_t(removed) <= kKeepCount) break;
        }
        if (removed >= kMaxRemovals) break;
        if (sys::TickMs() - start > kPassBudgetMs) {
            interrupted = true;
            stopIndex_ = i;
            break;
        }
    }
    if (!interrupted) stopIndex_ = 0;

    size_t kept = 0;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (stale[i]) {
            entries_.erase(keys_[i]);
        } else {
            if (kept != i) keys_[kept] = std::move(keys_[i]);
            ++kept;
        }
    }
    keys_.resize(kept);
}

}  // namespace vq::engine
