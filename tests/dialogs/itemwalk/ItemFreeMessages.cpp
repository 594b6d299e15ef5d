// The server's messages that move none of the player's items and change none of the money the walk
// counts, each group with why; every other message of the protocol's table is an item message, which
// some walk must send.
#include "dialogs/itemwalk/PlayWalk.h"

namespace vq::test::itemwalk {

// Gives one shared, read-only table in which each row pairs a list of message numbers with the
// reason those messages leave items and counted money alone. It sends and checks nothing itself;
// it is plain data to set beside the walk's own record, where LedgerWorld::Deliver notes the
// number of each message it delivers in Walked().messages. A number belongs here only while the
// client's handling of it moves no item of the player's. If that handling changes, the number has
// to leave its row, or the table would excuse a message that the scenes ought to send.
const std::vector<ItemFreeMessages>& ItemFreeMessageTable() {
    // Neighbouring numbers can fall on different sides, so a gap in a run is meaningful and should
    // not be filled in for tidiness. The creature row goes from 26 to 28 because 27 shows the
    // player's own creature again, which PlayActions sends as a step. Likewise 622 is listed as
    // plain weights, while 621, the equipment list that ServerEquipment sends, is absent.
    static const std::vector<ItemFreeMessages> table = {
        {{503, 504, 505, 506, 507, 526, 527, 528, 529, 530, 531, 532, 533, 1997, 1998},
         "the login gate's answers: no character is in play"},
        {{520, 521, 522, 523, 524, 525, 534, 535, 536, 537, 538, 2007, 20098},
         "the selection gate's answers: no character is in play"},
        {{5,     6,     7,     8,     9,     10,    11,    12,    13,    14,    15,    16,    17,    18,
          19,    20,    21,    22,    23,    24,    25,    26,    28,    29,    30,    31,    32,    33,
          34,    41,    42,    53,    57,    68,    71,    637,   638,   639,   654,   656,   657,   800,   803,   806,   814,   1100,
          1101,  1102,  1103,  1104,  6012,  6023,  6024,  6025,  6027,  6028,  6029,  20018, 20064, 20094,
          20096, 20110, 20141, 20157, 20172},
         "a creature's moves, looks, hits and effects (the player's own showing again is the walk's action)"},
        {{40,   44,   45,   46,   51,   54,   99,   100,  103,  104,  612,  614,   633,   634,   708,
          766,  804,  805,  811,  812,  813,  1106, 6026, 6030, 6033, 6034, 6049, 6056, 6066, 6074, 20001,
          20002, 20019, 20090, 20092, 20101, 20171, 3030},
         "the world's texts, map, sounds, settings and the player's values other than the money"},
        {{6032}, "the hero bag's value line: a text of the window"},
        {{210, 211, 212, 640, 5037, 5038, 5039, 5046}, "the player's and the hero's magic"},
        {{610, 611}, "the ground's items are the server's until a pick-up's new item (200)"},
        {{622, 5042}, "the carried weights: values"},
        {{6058}, "a chat link's item: a copy for its hint"},
        {{652, 712}, "the NPC's goods: the server's until bought"},
        {{767, 1200, 6048}, "the NPC's question, dice and its window hidden: texts only"},
        {{659, 660, 661, 662, 663, 664, 665, 666, 667}, "the group: members only"},
        {{750, 753, 754, 756, 757, 758, 759, 760, 761, 762, 763, 764, 765, 768, 769, 770, 771, 772, 5073},
         "the guild's texts, members, ranks and alliances"},
        {{674, 6045, 6046, 20113}, "a deal or wager not opened, or asked for: no item is on it yet"},
        {{677, 678}, "the answers of the deal's withdrawal (1027), which is never sent"},
        {{6059, 9001, 9003, 9004, 9005, 9007, 9008, 20043, 20044},
         "the shop's goods, the server's until bought (the bought item comes as a new item)"},
        {{613, 658, 710, 711, 716, 752, 6047, 6060, 6061, 6062, 6063, 6064, 6065, 6067, 6069, 6070, 6071, 6072, 8003,
          20034, 20040, 20066},
         "doors, notices, the minimap, marks, counters and other windows of texts and values"},
        {{751}, "another character's state: that character's equipment"},
        {{6041, 6042, 6043, 6044},
         "the socket window's mode and buttons, and the clearing of its slots, which no window of the client fills"},
        {{5004, 5040, 5041, 5048, 5049, 5056, 5057, 6018, 6019, 6020, 6021, 6022, 20024, 20068},
         "the hero's looks, values, assessment, training and the heroes to take back"},
        {{20076, 20137, 20139}, "the drinking's texts and values"},
        {{2500, 6004, 6005, 6006, 6007, 6008, 6009, 6010, 6011, 6013, 6014, 6016, 20112, 20145, 20153, 20155, 20159,
          20161, 20162, 20164, 20166, 20168, 20170},
         "rankings, meridians, combos and inner force: values and skills"},
    };
    // The reference stays valid after the return because the table is static: it is built on the
    // first call and kept until the program ends. Without static, callers would hold a reference
    // to a destroyed vector.
    return table;
}

}  // namespace vq::test::itemwalk
