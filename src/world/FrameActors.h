#pragma once
// The creatures one play frame concerns. The frame's steps note every creature they step (all but
// those resting out of view); from those, or from the whole list when the notes cannot be trusted, the
// frame sorts once the creatures of its rows: each drawn row's creatures, and in list order the ones
// drawn and the ones whose effect layer is drawn. A creature resting out of view thus costs the step's
// rest test alone.
#include <cstdint>
#include <span>
#include <vector>

#include "world/ActorList.h"

namespace vq {

// Map rows from First to Last, both included; empty when Last < First.
struct TRowSpan {
    int32_t First = 0;
    int32_t Last = -1;

    bool Holds(int32_t row) const { return row >= First && row <= Last; }
    // Whether every row of this span lies in the other (an empty span lies in any).
    bool Within(const TRowSpan& outer) const { return Last < First || (First >= outer.First && Last <= outer.Last); }
    TRowSpan Widened(int32_t rows) const { return {First - rows, Last + rows}; }
};

class TFrameActors {
public:
    // The row a creature is drawn in.
    static int32_t RowOf(const TActor& c) { return c.DisplayY - c.DrawRowOffset; }

    // Before the frame's steps: a creature resting outside stepRows may be left unstepped (and then
    // unnoted) while the list keeps its change count. Forgets the last frame's creatures.
    void BeginSteps(TRowSpan stepRows, uint64_t listChanges);
    // A creature the steps stepped, in list order.
    void Note(TActor* actor) { noted_.push_back(actor); }
    // The steps went through the whole list: the notes may be trusted.
    void EndSteps() { stepsDone_ = true; }

    // Sorts the creatures of effectRows; drawnRows (within effectRows) are the rows whose creatures
    // are drawn. The noted creatures suffice while the list is unchanged since the steps began and
    // effectRows lies in their rows (a creature left unstepped rests outside those and has not
    // moved) and the steps went through the whole list; else every creature is looked at.
    void Sort(const TActorList& list, TRowSpan effectRows, TRowSpan drawnRows);

    // The creatures of a drawn row, in list order.
    std::span<TActor* const> Row(int32_t row) const;
    // In list order, the creatures of the drawn rows and those of the effect rows; nothing once the
    // list has changed since the sort, or before a sort in this frame.
    std::span<TActor* const> Drawn(const TActorList& list) const { return Current(list, drawn_); }
    std::span<TActor* const> WithEffects(const TActorList& list) const { return Current(list, withEffects_); }

private:
    std::span<TActor* const> Current(const TActorList& list, const std::vector<TActor*>& actors) const {
        return sorted_ && list.Changes() == sortChanges_ ? std::span<TActor* const>(actors) : std::span<TActor* const>();
    }
    // Counts the drawn creatures into their rows (two passes over the drawn ones only).
    void SortRows(TRowSpan drawnRows);
    // A drawn creature's row from the first drawn row.
    size_t Slot(const TActor& c) const { return size_t(int64_t(RowOf(c)) - firstRow_); }

    TRowSpan stepRows_;
    uint64_t stepChanges_ = 0;
    bool stepsDone_ = false;
    std::vector<TActor*> noted_;

    bool sorted_ = false;
    uint64_t sortChanges_ = 0;
    int32_t firstRow_ = 0;
    std::vector<TActor*> withEffects_, drawn_;
    std::vector<uint32_t> rowStarts_, rowNext_;
    std::vector<TActor*> byRow_;
};

}  // namespace vq
