// The demo NPC's talk: a click on the village elder answers with his say text, whose links ask for his
// goods, buy the player's items, keep them, show the lost equipment he keeps, and open his drinking
// contest, brewing desk, star window and invitation to drink. The client takes one link per say text,
// so every answer to a link starts with the say text again: its links stay live beside the windows
// that leave it open.
#include "core/ProtocolIds.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {

std::string DemoPlay::NpcSays() const {
    const std::string say = GbkText(
        u8"欢迎来到村子，年轻的冒险者！\\我这里有些药水和兵器可以卖给你，\\也可以收下你用不着的东西，替你保管物品。\\ \\"
        u8"<购买/@buy>      <出售/@sell>\\<存放/@storage>      <取回/@getback>\\<斗酒/@drink>      <酿酒/@brew>      <升星/@addstar>      <请酒/@invite>");
    return DemoTextFrame(DemoHeader(msgid::kNpcSay, npc_.id), npc_.name + "/" + say);
}

std::string DemoPlay::TalkToNpc(int32_t npcId) {
    if (npcId != npc_.id) return {};
    Say("the player talks to " + text::GbkToUtf8(npc_.name));
    return NpcSays();
}

std::string DemoPlay::NpcLink(const std::string& command) {
    if (command.starts_with("@quest") || command == "@lostitems") return QuestChoice(command);
    const std::string answer = NpcChoice(command);
    return answer.empty() ? answer : NpcSays() + answer;
}

}  // namespace vq::tools
