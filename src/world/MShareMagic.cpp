#include "world/MShareMagic.h"

#include <algorithm>

#include "actors/Actor.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"

namespace vq {
namespace {

std::string FieldText(const std::array<uint8_t, TClientMagic::kSize>& bytes, size_t at, size_t max) {
    return bytes::ByteReader(bytes.data(), bytes.size()).ShortString(at, max);
}

// The four combo names of each job, in menu order.
const std::array<std::array<const char8_t*, 4>, 3> kComboNames = {{
    {u8"三绝杀", u8"追心刺", u8"断岳斩", u8"横扫千军"},
    {u8"双龙破", u8"凤舞祭", u8"惊雷爆", u8"冰天雪地"},
    {u8"虎啸诀", u8"八卦掌", u8"三焰咒", u8"万剑归宗"},
}};

// Adds the name, then keeps the job's combo names the list holds in table order, closed by "空"
// and "随机". A job without a row keeps only the closing entries.
void UpdateComboChoices(std::vector<std::string>& choices, const std::string& name, uint8_t job) {
    if (choices.size() >= TMagicLists::kMaxComboChoices) return;
    choices.push_back(name);
    std::vector<std::string> rebuilt;
    if (job < kComboNames.size()) {
        for (const char8_t* combo : kComboNames[job]) {
            std::string gbk = GbkText(combo);
            if (std::find(choices.begin(), choices.end(), gbk) != choices.end()) rebuilt.push_back(gbk);
        }
    }
    rebuilt.push_back(GbkText(u8"空"));
    rebuilt.push_back(GbkText(u8"随机"));
    choices = std::move(rebuilt);
}

template <class List>
auto LastWithId(List& list, uint16_t id) {
    return std::find_if(list.rbegin(), list.rend(), [&](const TClientMagic& m) { return m.MagicId() == id; });
}

}  // namespace

TClientMagic TClientMagic::FromBytes(std::span<const uint8_t> bytes) {
    TClientMagic magic;
    std::copy_n(bytes.begin(), std::min(bytes.size(), kSize), magic.bytes_.begin());
    magic.bytes_[kNameAt] = std::min<uint8_t>(magic.bytes_[kNameAt], kNameMax);
    magic.bytes_[kClassAt] = std::min<uint8_t>(magic.bytes_[kClassAt], kClassMax);
    return magic;
}

int32_t TClientMagic::Training() const { return bytes::LoadI32(&bytes_[4]); }
void TClientMagic::SetTraining(int32_t value) { bytes::StoreI32(&bytes_[4], value); }
uint16_t TClientMagic::MagicId() const { return bytes::LoadU16(&bytes_[8]); }
std::string TClientMagic::Name() const { return FieldText(bytes_, kNameAt, kNameMax); }
std::string TClientMagic::Class() const { return FieldText(bytes_, kClassAt, kClassMax); }
int32_t TClientMagic::TrainingMax(int level) const {
    if (level < 0 || level >= kTrainingLevels) return 0;
    return bytes::LoadI32(&bytes_[kTrainingMaxAt + 4 * static_cast<size_t>(level)]);
}
int32_t TClientMagic::Extra() const { return bytes::LoadI32(&bytes_[84]); }
void TClientMagic::SetExtra(int32_t value) { bytes::StoreI32(&bytes_[84], value); }

void AddMagic(TMagicLists& lists, const TClientMagic& magic, uint8_t job) {
    const std::string cls = magic.Class();
    if (cls == GbkText(u8"内功")) {
        lists.InnerMagicList.push_back(magic);
    } else if (cls == GbkText(u8"连击")) {
        // A whole magic list does not empty the combo list: a combo sent again replaces its record. Its
        // name is offered to the menu every time: the menu keeps the names of its owner's job, and the
        // owner (a hero) may have come since the record first came.
        auto& combos = lists.ComboMagicList;
        auto same = LastWithId(combos, magic.MagicId());
        if (same != combos.rend()) {
            *same = magic;
        } else {
            combos.push_back(magic);
        }
        UpdateComboChoices(lists.ComboChoices, magic.Name(), job);
    } else {
        TClientMagic ordinary = magic;
        ordinary.SetExtra(0);
        lists.MagicList.push_back(ordinary);
    }
}

uint8_t ComboChoicesJob(const TActor* owner) { return owner ? owner->Job : 0; }

bool SetMagicTraining(TMagicLists& lists, uint16_t magicId, uint8_t level, int32_t training) {
    for (auto* list : {&lists.MagicList, &lists.InnerMagicList, &lists.ComboMagicList}) {
        auto it = LastWithId(*list, magicId);
        if (it == list->rend()) continue;
        it->SetLevel(level);
        it->SetTraining(training);
        return true;
    }
    return false;
}

void DeleteMagic(TMagicLists& lists, uint16_t magicId) {
    for (auto* list : {&lists.MagicList, &lists.InnerMagicList}) {
        auto it = LastWithId(*list, magicId);
        if (it == list->rend()) continue;
        list->erase(std::next(it).base());
        return;
    }
}

}  // namespace vq
