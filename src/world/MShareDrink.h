#pragma once
// Shared state of the drinking contest, the invitation and the brewing desk: the NPC's look and name,
// the hands, the verdict and its show, the drinking animation, the drunkenness shown and received, the
// jars, the NPC's roulette and the brewing mode and animation. Written by the drinking messages
// (core/ClMainDrink.cpp) and the drinking windows (dialogs/drink/); read by those windows. The wines
// and ingredients are ItemExtras.OfferedWines, WineSlots and MedicinalSlots (world/MShareItems.h); the
// texts and their links belong to the contest window. Reset by ResetGameState.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

inline constexpr uint8_t kDrinkNoHand = 4, kDrinkNoJar = 7, kDrinkNoResult = 3;
inline constexpr size_t kDrinkJarCount = 6;

struct TDrinkState {
    // The NPC's name (also the brewing desk's title) and look 0..2 (portrait and drinking frames).
    std::string DrinkNpcName;
    uint8_t DrinkNpcLook = 0;
    // The chosen hand 0..2, kDrinkNoHand for none; the hands of the last throw; the verdict: 0 the
    // player picks a jar, 1 the NPC's roulette picks one, 2 nobody picks, kDrinkNoResult before the first.
    uint8_t DrinkHandChoice = 0;
    uint8_t DrinkPlayerHand = 0;
    uint8_t DrinkNpcHand = 0;
    uint8_t DrinkRoundResult = 0;
    // The show of a throw's result: the hands slide in, then hold.
    bool DrinkResultShowing = false;
    int32_t DrinkSlide = 0;
    int32_t DrinkSlideHold = 0;
    uint32_t DrinkSlideTick = 0;
    int32_t DrinkHandBlink = 0;
    uint32_t DrinkHandBlinkTick = 0;
    // The drinking animation: 0 none, 1 the NPC drinks, 2 the player drinks.
    uint8_t DrinkAnimKind = 0;
    int32_t DrinkAnimFrame = 0;
    uint32_t DrinkAnimTick = 0;
    // Drunkenness in percent of the NPC [0] and the player [1]: shown, and received (shown when the
    // drinking animation ends).
    std::array<uint8_t, 2> DrinkLevelShown{};
    std::array<uint8_t, 2> DrinkLevelPending{};
    // Jar picking: enabled from the throw until the jar's drinker is sent, 20085 or verdict 2; the jar
    // picked last (kept between contests); the jars still on the table.
    bool DrinkJarPickEnabled = false;
    uint8_t DrinkSelectedJar = kDrinkNoJar;
    std::vector<uint8_t> DrinkJarsLeft;
    // The NPC's roulette over the jars: the jar lit (-1 before the first step), passes completed, the
    // jar it stops at.
    bool DrinkRouletteRunning = false;
    int32_t DrinkRoulettePos = -1;
    uint8_t DrinkRouletteLap = 0;
    uint8_t DrinkRouletteTarget = 0;
    uint32_t DrinkRouletteTick = 0;
    bool DrinkContestOver = false;
    // After a throw the player won, the drink has been taken: hands may be chosen again.
    bool DrinkWinSettled = false;

    // The brewing desk: 0 wine (seven ingredients), 1 medicinal wine (three); its jar animation.
    uint8_t BrewMode = 1;
    int32_t BrewAnimFrame = 0;
    uint32_t BrewAnimTick = 0;

    void Reset() { *this = TDrinkState{}; }
};
inline TDrinkState DrinkState;

}  // namespace vq
