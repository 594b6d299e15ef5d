/*
 * Collects the creatures a frame's steps touched and sorts them by map row for drawing. A frame
 * calls BeginSteps, Note for each stepped creature, EndSteps and then Sort, after which the rows
 * can be read. The lists hold plain pointers, so the list's change count decides whether the notes
 * may be used.
 */
#include "world/FrameActors.h"

namespace vq {

void TFrameActors::BeginSteps(TRowSpan stepRows, uint64_t listChanges) {
    stepRows_ = stepRows;
    stepChanges_ = listChanges;
    stepsDone_ = false;
    noted_.clear();
    sorted_ = false;
}

void TFrameActors::Sort(const TActorList& list, TRowSpan effectRows, TRowSpan drawnRows) {
    withEffects_.clear();
    drawn_.clear();
    const auto take = [&](TActor& c) {
        const int32_t row = RowOf(c);
        if (!effectRows.Holds(row)) return;
        withEffects_.push_back(&c);
        if (drawnRows.Holds(row)) drawn_.push_back(&c);
    };
    if (stepsDone_ && list.Changes() == stepChanges_ && effectRows.Within(stepRows_)) {
        for (TActor* c : noted_) take(*c);
    } else {
        list.VisitAll(take);
    }
    SortRows(drawnRows);
    sorted_ = true;
    sortChanges_ = list.Changes();
}

// A counting sort that keeps list order within a row. Three rows holding 2, 0 and 1 creatures give
// the starts 0, 2, 2, 3.
void TFrameActors::SortRows(TRowSpan drawnRows) {
    firstRow_ = drawnRows.First;
    const size_t rows = drawnRows.Last >= drawnRows.First ? size_t(int64_t(drawnRows.Last) - drawnRows.First + 1) : 0;
    rowStarts_.assign(rows + 1, 0);
    for (const TActor* c : drawn_) ++rowStarts_[Slot(*c) + 1];
    for (size_t row = 0; row < rows; ++row) rowStarts_[row + 1] += rowStarts_[row];
    byRow_.resize(drawn_.size());
    // The write positions are a copy, because Row still needs the starts unchanged.
    rowNext_.assign(rowStarts_.begin(), rowStarts_.end() - 1);
    for (TActor* c : drawn_) byRow_[rowNext_[Slot(*c)]++] = c;
}

std::span<TActor* const> TFrameActors::Row(int32_t row) const {
    // For a row above the first this wraps to a huge value, so the row itself is tested first.
    const size_t at = size_t(int64_t(row) - firstRow_);
    if (row < firstRow_ || at + 1 >= rowStarts_.size()) return {};
    return {byRow_.data() + rowStarts_[at], byRow_.data() + rowStarts_[at + 1]};
}

}  // namespace vq
