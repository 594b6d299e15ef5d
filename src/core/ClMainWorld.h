#pragma once
// The message area of creatures, the map and the world: what creatures do and are (ClMainCreatures.cpp,
// their values in ClMainCreaturesValues.cpp, spells and effect animations in ClMainCreaturesEffects.cpp),
// entering play, the map and its doors, experience, money and item values, the timed status marks and
// the server's settings (ClMainWorld.cpp), said texts and server lines (ClMainWorldLines.cpp) and the
// server's actions on the local machine (ClMainWorldActions.cpp).
#include <cstdint>
#include <span>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct TChatState;
struct TWorldInfo;
struct WorldState;
class TActor;
class TClientItem;

class TWorldArea : public TMessageArea {
public:
    TWorldArea(const AreaContext& context, TWorldInfo& info, WorldState& world, TChatState& chat)
        : TMessageArea(context), info_(info), world_(world), chat_(chat) {}

    // Arms of the main switch: creatures, and map and world.
    void ClientCreatureMessage(const TMessageHeader& msg, const std::string& body);
    void ClientMapWorldMessage(const TMessageHeader& msg, const std::string& body);
    // The effect animations of humans (the hero and meridian messages and the human's own code call
    // these too).
    void SetHumanEffect(TActor& actor, int32_t kind);
    void StartSecondHumanEffect(TActor& actor);
    bool IsBlackListed(const std::string& name) const;
    // A timed status mark: true when the mark is new; a listed one gets its new end (and, with setText,
    // its text).
    bool UpdateBuff(uint16_t kind, int32_t seconds, const std::string& rawBody, bool setText = true);

private:
    // ---- Creatures (ClMainCreatures*.cpp) ----
    bool ClientCreatureValueMessage(const TMessageHeader& msg, const std::string& body);
    void UpdateCreatureName(const TMessageHeader& msg, const std::string& body, bool withLevel);
    void UpdateHealth(TActor& actor, int32_t hp);
    // The floating number of a health change, while the player's health-number option is on.
    void ShowHpChange(TActor& actor, int32_t change);
    // Message 17: a creature casts; the body's number holds the magic (bits 0..15) and its level (16..23).
    void QueueSpell(int32_t casterId, int32_t effectNumber, int32_t packed, int32_t targetX, int32_t targetY);
    // Messages 6023 and 6024: a monster's spell targets, collected until the spell goes off.
    void SpellTargetsMsg(int32_t casterId, int32_t series, int32_t number, int32_t targetX, int32_t targetY);
    void AddSpellTarget(int32_t casterId, int32_t series, int32_t number, int32_t targetX, int32_t targetY);
    // An animation bound to a creature: kind 11 from a library by number, 12 and 17 fixed ones.
    void ShowObjectEffect(int32_t kind, TActor& actor, int32_t a, int32_t b, int32_t c);
    void MagicFireMsg(int32_t casterId, int32_t series, int32_t targetId, int32_t targetX, int32_t targetY);
    void MagicFailMsg(int32_t casterId);

    // ---- Map and world (ClMainWorld*.cpp) ----
    // Message 50: the player's own creature; play starts.
    void ClientEnterPlay(const TMessageHeader& msg, const std::string& body);
    void ClientNewMap(const TMessageHeader& msg, const std::string& body);
    void ClientSaid(const TMessageHeader& msg, const std::string& text);
    void ClientChatLine(const TMessageHeader& msg, const std::string& text);
    void ClientWorldValueMessage(const TMessageHeader& msg, const std::string& body);
    void ClientServerAction(const TMessageHeader& msg, const std::string& body);
    void ReadPlayerOptions(TActor& player);
    void ApplyServerSettings(const std::string& body);
    // The first slot showing the serial gets the value as its first per-item value; with no slot showing
    // it, the item in use of the serial gets it. A slot emptied keeps its item's serial, so an empty slot
    // takes nothing.
    void UpdateBagValue(std::span<TClientItem> slots, TClientItem& inUse, int32_t serial, int32_t value);
    // The player's stack as it shows (a bag slot, beyond the slots, a window's slot, the mouse or a waiting
    // request's copy) takes the value as its first per-item value in every copy, so it shows it wherever
    // it goes next; one line says so when the value rises.
    void BagStackValue(const TClientItem& shown, int32_t value);

    TWorldInfo& info_;
    WorldState& world_;
    TChatState& chat_;
};

}  // namespace vq
