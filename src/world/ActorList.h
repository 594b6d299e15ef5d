#pragma once
// The creatures of the play screen in drawing order, with an index by id kept beside the list so that
// a lookup costs the same with ten creatures or ten thousand. The list owns its creatures. Every
// addition, removal and reordering goes through the members below, which count the changes (the play
// frame keeps what it learnt of the list while the count stands). A creature's id must be set before it
// is added and not changed while listed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "actors/Actor.h"

namespace vq {

class TActorList {
public:
    using List = std::vector<std::unique_ptr<TActor>>;
    using const_iterator = List::const_iterator;

    const_iterator begin() const { return list_.begin(); }
    const_iterator end() const { return list_.end(); }
    auto rbegin() const { return list_.rbegin(); }
    auto rend() const { return list_.rend(); }
    size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    const std::unique_ptr<TActor>& operator[](size_t i) const { return list_[i]; }
    const std::unique_ptr<TActor>& front() const { return list_.front(); }
    const std::unique_ptr<TActor>& back() const { return list_.back(); }

    void push_back(std::unique_ptr<TActor> actor) {
        Index(*actor);
        list_.push_back(std::move(actor));
        ++changes_;
    }
    void insert(const_iterator at, std::unique_ptr<TActor> actor) {
        Index(*actor);
        list_.insert(at, std::move(actor));
        ++changes_;
    }
    // Takes the creature at the index out of the list and hands it over.
    std::unique_ptr<TActor> Take(size_t i) {
        std::unique_ptr<TActor> taken = std::move(list_[i]);
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
        Unindex(*taken);
        ++changes_;
        return taken;
    }
    void clear() {
        list_.clear();
        byId_.clear();
        ++changes_;
    }
    // Moves the creatures [first, last) so that the one at middle comes first (as std::rotate).
    void Rotate(size_t first, size_t middle, size_t last) {
        const auto at = [&](size_t i) { return list_.begin() + static_cast<std::ptrdiff_t>(i); };
        std::rotate(at(first), at(middle), at(last));
        ++changes_;
    }
    // The number of changes so far: equal counts mean the same creatures in the same order.
    uint64_t Changes() const { return changes_; }
    // Loops over every creature call this for the creature kAhead places on: the cache line of what
    // every frame reads of every creature (from TActor::DisplayY, see there) is fetched while the loop
    // works, so that a creature out of view costs its few tests and not a wait for memory.
    static constexpr size_t kAhead = 32;
    void PrefetchAhead(size_t i) const {
        if (i + kAhead < list_.size()) FetchLine(reinterpret_cast<const char*>(&list_[i + kAhead]->DisplayY));
    }

    // Calls visit for every creature in list order, fetching ahead as above. The list must not
    // change meanwhile.
    template <typename Visit>
    void VisitAll(Visit visit) const {
        for (size_t i = 0; i < list_.size(); ++i) {
            PrefetchAhead(i);
            visit(*list_[i]);
        }
    }

    // A creature with the id (any one when several share it), or nullptr.
    TActor* Find(uint32_t id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    // A hint that the cache line at p is read soon (as an instruction of its own: the compiler's
    // built-in hint is dropped in loops like these).
    static void FetchLine(const char* p) {
#if defined(__x86_64__)
        asm volatile("prefetcht0 %0" : : "m"(*p));
#else
        __builtin_prefetch(p);
#endif
    }

    void Index(TActor& actor) { byId_.emplace(actor.RecogId, &actor); }
    void Unindex(const TActor& actor) {
        auto [first, last] = byId_.equal_range(actor.RecogId);
        for (auto it = first; it != last; ++it) {
            if (it->second == &actor) {
                byId_.erase(it);
                return;
            }
        }
    }

    List list_;
    uint64_t changes_ = 0;
    std::unordered_multimap<uint32_t, TActor*> byId_;
};

}  // namespace vq
