#pragma once
// The message area of the companion hero: its coming, looks and leaving, its values and magics, its
// equipment, bag and item answers (ClMainHeroItems.cpp), the stored-hero lists (ClMainHeroLists.cpp),
// and the hero requests.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"

namespace vq {

struct TMessageHeader;
struct THeroState;
struct TMagicLists;
class TClientItem;

class THeroArea : public TMessageArea {
public:
    THeroArea(const AreaContext& context, THeroState& hero, TMagicLists& magics)
        : TMessageArea(context), hero_(hero), magics_(magics) {}

    void ClientHeroMessage(const TMessageHeader& msg, const std::string& body);
    // Requests: the hero's magic key (1046), a stored hero retrieved by its selector (20069), the
    // deputy hero's job (26007), the assessment query (26008) and confirmation (26009), and the deputy
    // hero's training (26010).
    void SendHeroMagicKeyChange(uint16_t magicId, uint8_t key);
    void SendRetrieveHero(uint8_t selector, const std::string& name);
    void SendDeputyHeroJob();
    void SendQueryAssessHero();
    void SendAssessMentHero();
    void SendTrainingHero();
    // Leaving play: no hero stands beside the player. Its retrieval list, inner force, meridians,
    // equipment, bag, magic lists and carried item go, and so does a hero item request still waiting
    // for its answer (the hero's items come back with the hero, the player's with the bag); the hero
    // button calls again.
    void ResetForPlay();
    // The player's bag names an item (200, 201): the hero's copy of a quick-moved item, and every hero
    // request holding it, end there (serials are unique). A stack the client did not hold (fresh) of its
    // name, while the move is read, may hold the rest of a merge in part.
    void BagNamed(const TClientItem& item, bool fresh);
    // A stack of the player's bag grew (6031, a bag list) by `by` while the quick move is read: grown by the
    // count of the quick-moved item, of its name, it took that item in (the server merged it there), which
    // ends as when named; filled to its limit by a part of it, the rest may come as new stacks after it.
    void BagStackGrew(const TClientItem& stack, uint16_t by);
    // A whole list came (the player's bag, the hero's bag), read against the quick move already: it is the
    // server's truth, so the reading of a quick move answered before it ends there, and no later growth
    // hides its item. A quick move still waiting for its answer keeps its reading.
    void WholeListCame();

private:
    // The hero comes, looks, leaves or is removed (5001, 5004, 5005, 20021), its marks and effects.
    void HeroPresenceMessage(const TMessageHeader& msg, const std::string& body);
    // Its ability block, secondary values, weights, experience, level and rage.
    void HeroValueMessage(const TMessageHeader& msg, const std::string& body);
    // Its magics (5037, 5038, 5039, 5046).
    void HeroMagicMessage(const TMessageHeader& msg, const std::string& body);
    // Its equipment, bag and the answers to the hero item requests (ClMainHeroItems.cpp).
    void HeroItemMessage(const TMessageHeader& msg, const std::string& body);
    void HeroBagChangeMessage(const TMessageHeader& msg, const std::string& body);
    void ClientGetHeroBagItems(const TMessageHeader& msg, const std::string& body);
    void CharmAnswered(bool spent);
    void HeroItemTaken(const TClientItem& item);
    // Whether the quick move is still read from what comes: from the request until kHeroAnswerMs after its
    // answer. Past that the reading ends, and nothing later hides the item.
    bool QuickMoveRead();
    // A part of the quick-moved count came back into the bag (the stack filled, then new stacks): the
    // whole count from the fill on took the item in.
    void QuickMovedCountBack(uint16_t by);
    // The retrieval, assessment and training lists (ClMainHeroLists.cpp).
    void HeroListMessage(const TMessageHeader& msg, const std::string& body);
    // The automatic defence (20151), switched on as the hero appears when the assistant asks for it.
    void SendHeroAutoOpenDefence(int32_t value);

    THeroState& hero_;
    TMagicLists& magics_;
};

}  // namespace vq
