// The ranking boards' protocol: the page request 3500 and the answer 2500, which keeps the board, page
// and page count of the answer and refills that board's list.
#include "core/ClMainFeature.h"

#include <string>

#include "core/BodyCodec.h"
#include "core/Grobal2.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "world/MShareFeature.h"

namespace vq {

namespace {

// Param 0xFFFF stands for page 0.
constexpr int32_t kFirstPageMark = 0xFFFF;
// A page holds at most this many records (the server sends about a dozen).
constexpr size_t kMaxRankingRows = 100;

std::vector<TRankingRecord> ReadRecords(size_t recordSize, const std::string& body) {
    std::vector<TRankingRecord> list;
    std::string rest = body, field;
    while (!rest.empty() && list.size() < kMaxRankingRows) {
        const std::string text = rest;
        SplitNextField(text, "/", field, rest);
        if (field.empty()) break;
        TRankingRecord record(recordSize, 0);
        DecodeBodyBytes(field, record);
        list.push_back(std::move(record));
    }
    return list;
}

}  // namespace

std::optional<size_t> TRankingState::ListIndex(int32_t group, int32_t kind) {
    if (group == kMasterGroup) return kListCount - 1;
    if ((group == 0 || group == 1) && kind >= 1 && kind <= 4) return size_t(group * 4 + kind - 1);
    return std::nullopt;
}

void TFeatureArea::ClientRankingMessage(const TMessageHeader& msg, const std::string& body) {
    TRankingState& r = feature_.Ranking;
    r.LevelOrderGroup = msg.Recog;
    r.LevelOrderKind = msg.Tag;
    // Below 0 a count means no pages: held at 0, the window's page arithmetic stays in range.
    r.LevelOrderPageCount = IntMax(msg.Series, 0);
    r.LevelOrderPage = msg.Param == kFirstPageMark ? 0 : msg.Param;
    if (body.empty()) return;
    if (const std::optional<size_t> index = TRankingState::ListIndex(msg.Recog, msg.Tag))
        r.LevelOrderLists[*index] = ReadRecords(TRankingState::RecordSize(msg.Recog), body);
}

void TFeatureArea::SendRankingQuery(int32_t page, int32_t group, int32_t kind) {
    link_.SendRequest(reqid::kRankingQuery, page, group, kind, 0);
}

}  // namespace vq
