#pragma once
// Shared protocol and record definitions: the message header, the packed creature look values and the
// locked list used wherever a list is shared between threads. The identifiers of the messages and
// requests are in ProtocolIds.h beside it.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/ProtocolIds.h"
#include "platform/sys/Lock.h"

namespace vq {

// The header of every protocol message: 24 bytes little-endian on the wire, in this order: Recog (4),
// Ident (2), two bytes nobody sets or reads, Param (4), Tag (4), Series (4), Session (4).
struct TMessageHeader {
    int32_t Recog = 0;
    uint16_t Ident = 0;
    int32_t Param = 0;
    int32_t Tag = 0;
    int32_t Series = 0;
    int32_t Session = 0;

    friend bool operator==(const TMessageHeader&, const TMessageHeader&) = default;
};
inline constexpr size_t kMessageHeaderSize = 24;

// Creature look values. The first feature word packs race, weapon, hair and dress (one byte each, lowest
// first; hair and dress together are the appearance); the second word carries the mount code and the
// mount or effect image; the third word's low half is read on its own.
inline uint8_t FeatureRace(int32_t feature) { return static_cast<uint8_t>(static_cast<uint32_t>(feature)); }
inline uint8_t FeatureWeapon(int32_t feature) { return static_cast<uint8_t>(static_cast<uint32_t>(feature) >> 8); }
inline uint8_t FeatureHair(int32_t feature) { return static_cast<uint8_t>(static_cast<uint32_t>(feature) >> 16); }
inline uint8_t FeatureDress(int32_t feature) { return static_cast<uint8_t>(static_cast<uint32_t>(feature) >> 24); }
inline uint16_t FeatureAppearance(int32_t feature) {
    return static_cast<uint16_t>(static_cast<uint32_t>(feature) >> 16);
}
inline uint16_t FeatureLowWord(int32_t word) { return static_cast<uint16_t>(static_cast<uint32_t>(word)); }
inline uint8_t FeatureMount(int32_t word) { return static_cast<uint8_t>(static_cast<uint32_t>(word)); }
inline uint8_t FeatureMountImage(int32_t word) { return static_cast<uint8_t>(static_cast<uint32_t>(word) >> 8); }

// A list with its own lock. Every user brackets its accesses with EnterList/LeaveList (or holds a
// Guard); the list itself does not lock, so a user can make several accesses one atomic step.
// An index outside the list throws std::out_of_range.
template <typename T>
class TGList {
public:
    class Guard {
    public:
        explicit Guard(TGList& list) : list_(list) { list_.EnterList(); }
        ~Guard() { list_.LeaveList(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        TGList& list_;
    };

    void EnterList() { lock_.lock(); }
    void LeaveList() { lock_.unlock(); }

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    T& operator[](size_t index) { return items_.at(index); }
    const T& operator[](size_t index) const { return items_.at(index); }

    void Add(T item) { items_.push_back(std::move(item)); }
    void Insert(size_t index, T item) {
        if (index > items_.size()) throw std::out_of_range("TGList::Insert");
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }
    // Removes the item at index and hands it back.
    T Extract(size_t index) {
        T item = std::move(items_.at(index));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }
    void Delete(size_t index) { Extract(index); }
    void Clear() { items_.clear(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    sys::Lock lock_;
    std::vector<T> items_;
};

}  // namespace vq
