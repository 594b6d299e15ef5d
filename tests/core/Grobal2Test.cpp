/*
 * Checks the helpers that take a feature word apart into bytes and halves, and TGList, a list with
 * its own lock. The list is tried by several threads at once, for loss and order, and by a single
 * one for its index bounds.
 */
#include "core/Grobal2.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

using namespace vq;

TEST(FeatureValues, BytesAndHalvesOfTheWords) {
    struct Case {
        uint32_t word;
        uint8_t race, weapon, hair, dress;
        uint16_t appearance, lowWord;
    };
    // The second word has its top bit set and turns negative as int32_t, so a shift that drags the
    // sign along would show in dress or appearance.
    const Case cases[] = {
        {0x12345678, 0x78, 0x56, 0x34, 0x12, 0x1234, 0x5678},
        {0xFEDCBA98, 0x98, 0xBA, 0xDC, 0xFE, 0xFEDC, 0xBA98},
    };
    for (const Case& c : cases) {
        const auto word = static_cast<int32_t>(c.word);
        EXPECT_EQ(FeatureRace(word), c.race);
        EXPECT_EQ(FeatureWeapon(word), c.weapon);
        EXPECT_EQ(FeatureHair(word), c.hair);
        EXPECT_EQ(FeatureDress(word), c.dress);
        EXPECT_EQ(FeatureAppearance(word), c.appearance);
        EXPECT_EQ(FeatureLowWord(word), c.lowWord);
    }
    // The low byte 0x64 is the mount, 100, and the next byte 0x12 its image; the 0x7F above them
    // must not leak in.
    EXPECT_EQ(FeatureMount(0x7F1264), 100);
    EXPECT_EQ(FeatureMountImage(0x7F1264), 0x12);
}

TEST(TGList, ProducersAndAConsumerLoseNothing) {
    // Four threads append numbered items while the main thread takes them from the front, every access
    // bracketed by the list's lock: every item arrives once and each producer's items stay in order.
    constexpr int kProducers = 4;
    constexpr int kItems = 5000;
    TGList<std::pair<int, int>> list;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([p, &list] {
            for (int i = 0; i < kItems; ++i) {
                // Locks for one item only, so the other threads can get in between.
                TGList<std::pair<int, int>>::Guard guard(list);
                list.Add({p, i});
            }
        });
    }
    std::array<int, kProducers> next{};
    int taken = 0;
    bool inOrder = true;
    while (taken < kProducers * kItems) {
        list.EnterList();
        while (list.Count() > 0) {
            const auto [p, i] = list.Extract(0);
            // next[p] is the number due from producer p; a lost, doubled or swapped item differs
            // from it and clears inOrder for good.
            inOrder = inOrder && i == next[p];
            next[p] = i + 1;
            ++taken;
        }
        list.LeaveList();
        std::this_thread::yield();
    }
    for (auto& thread : producers) thread.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next, (std::array<int, kProducers>{kItems, kItems, kItems, kItems}));
    EXPECT_EQ(list.Count(), 0u);
}

TEST(TGList, IndexesOutsideTheListThrow) {
    TGList<int> list;
    list.Add(1);
    list.Insert(0, 0);
    // Inserting at the index equal to the count appends; one further, as with 4 below, throws.
    list.Insert(2, 2);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 1, 2}));
    EXPECT_THROW(list[3], std::out_of_range);
    EXPECT_THROW(list.Insert(4, 9), std::out_of_range);
    EXPECT_THROW(list.Delete(3), std::out_of_range);
    list.Delete(1);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 2}));
}
