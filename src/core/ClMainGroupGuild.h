#pragma once
// The message area of groups and guilds: the group's members and allow switch, the guild's pages and
// refusals, the guild storage's pages, the guild-log server's address; and the group, guild and guild
// storage requests.
#include <cstdint>
#include <span>
#include <string>

#include "core/MessageArea.h"

namespace vq {

class TClientItem;
struct TMessageHeader;
struct ReasonText;
struct TActorRefs;
struct TCharacterState;
struct TGroupGuildState;
struct TItemTables;
struct TMerchantState;
struct PlayGuards;

class TGroupGuildArea : public TMessageArea {
public:
    TGroupGuildArea(const AreaContext& context, TGroupGuildState& groupGuild, TCharacterState& character,
                    TItemTables& items, TMerchantState& merchant, PlayGuards& guards, TActorRefs& actors)
        : TMessageArea(context),
          groupGuild_(groupGuild),
          character_(character),
          items_(items),
          merchant_(merchant),
          guards_(guards),
          actors_(actors) {}

    void ClientGroupGuildMessage(const TMessageHeader& msg, const std::string& body);
    // Group requests: the allow switch (1019), the create mark and a group with its first member (1020),
    // an invitation (1021) and a removal (1022); a request naming nobody is not sent.
    void SendGroupAllow(bool allow);
    void SendGroupCreateMark();
    void SendGroupCreate(const std::string& name);
    void SendGroupAddMember(const std::string& name);
    void SendGroupRemoveMember(const std::string& name);
    // Guild requests: home page (1036), member list (1037), adding and removing a member (1038, 1039;
    // the name trimmed, nothing for an empty one), the notice and the rank lines (1040, 1041).
    void SendGuildHomePage();
    void SendGuildMemberQuery();
    void SendGuildMemberAdd(const std::string& name);
    void SendGuildMemberRemove(const std::string& name);
    void SendGuildNoticeUpdate(const std::string& text);
    void SendGuildGradeUpdate(const std::string& text);
    // Guild storage: a page or list of a kind (1070), putting into a category (1071), claiming (1072),
    // donating or moving back (1073), gold (1074), contribution points (1075), the settings (20174).
    void SendGuildSubRequest(int32_t page, int32_t kind);
    void SendGuildStoragePut(int32_t kind, int32_t serial, int32_t value, const std::string& text);
    void SendGuildStorageClaim(int32_t serial);
    // A guild storage item carried onto the bag is claimed into it (1072).
    void SendGuildStorageClaimToBag(int32_t serial);
    void SendGuildDonate(int32_t serial, int32_t mode);
    void SendGuildStorageCount(int32_t amount);
    void SendGuildContribution(int32_t points);
    void SendGuildStorageSettings();

    // Whether a guild storage request naming an item waits for its answer (a claim, or a put or donation
    // whose item stays on the mouse): its answer names no item, so no second one goes out meanwhile.
    static bool ItemRequestWaits();
    // Whether the waiting guild storage request names this item, wherever it shows now: on the mouse,
    // back in the bag or in the storage's cells.
    static bool Holds(const TClientItem& item);
    // Ends the record of a request that sent nothing carried (a contribution share given away, an item
    // moved to the unassigned items, a right click's claim) when the answer (6083) is its: a moved or
    // claimed item leaves the storage's cells. False when none waits.
    static bool UncarriedRequestAnswered();
    // An answer that gives the carried item back (6076, 6081, 6084) ends the waiting request's record.
    // True when that request sent nothing carried: its item stays where it shows, and the mouse is left
    // alone.
    static bool GiveBackAnswered();

    // The guild-log server the game server named (message 5073).
    std::string GuildLogAddress;
    uint16_t GuildLogPort = 0;

private:
    // Message 5073: the guild-log server's address; 213: a guild storage page.
    void ClientGuildLogServer(const TMessageHeader& msg, const std::string& address);
    void ClientGuildStoragePage(const TMessageHeader& msg, const std::string& body);
    // A request whose body is the name, only when there is one.
    void SendNamedIfAny(uint16_t ident, const std::string& name);
    // A box with OK; an empty text shows nothing.
    void ShowBox(const std::string& gbkText) const;
    void ShowReasonBox(std::span<const ReasonText> table, int32_t code) const;
    // Every item request of the guild storage's senders notes that it went out.
    static void ItemRequestSent();

    TGroupGuildState& groupGuild_;
    TCharacterState& character_;
    TItemTables& items_;
    TMerchantState& merchant_;
    PlayGuards& guards_;
    TActorRefs& actors_;
};

}  // namespace vq
