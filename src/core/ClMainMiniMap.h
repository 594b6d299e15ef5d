#pragma once
// The minimap area: the request for the current map's overview picture and the server's two answers
// to it (the picture's number: the minimap opens; no picture), and the charm used on a cell chosen on
// the large minimap.
#include <cstdint>
#include <string>

#include "core/MessageArea.h"
#include "platform/window/WindowEvent.h"

namespace vq {

struct TMessageHeader;
struct PlayGuards;
struct TActorRefs;
struct TItemTables;
struct TWorldInfo;

class TMiniMapArea : public TMessageArea {
public:
    TMiniMapArea(const AreaContext& context, TWorldInfo& world, PlayGuards& guards, TItemTables& items,
                 TActorRefs& actors)
        : TMessageArea(context), world_(world), guards_(guards), items_(items), actors_(actors) {}

    // Messages 710 (the map's overview picture: the minimap opens) and 711 (the map has none).
    void ClientMiniMapMessage(const TMessageHeader& msg, const std::string& body);
    // Request 1033: the overview picture of the current map, no numbers.
    void SendMiniMapQuery();
    // Request 1061 with a map cell; and its use: a right press while the large minimap shows a cell
    // under the mouse uses the charm worn in equipment slot 9 there (true when it was sent).
    void SendUseFu(int32_t x, int32_t y);
    bool UseFuOnMiniMap(window::ShiftState shift);

private:
    TWorldInfo& world_;
    PlayGuards& guards_;
    TItemTables& items_;
    TActorRefs& actors_;
};

}  // namespace vq
