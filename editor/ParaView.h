#pragma once
// What the paragraph store needs of a view that shows it. The editor control implements it.
// All views of one store form a ring through NextView; a view starts as a ring of one.

#include <cstdint>

namespace qed {

// A paragraph position: paragraph 1..ParaCount, character position 1..length+1. (0, 0) is unset.
struct TParaPos {
    std::int32_t Para = 0;
    std::int32_t Pos = 0;
    friend bool operator==(const TParaPos&, const TParaPos&) = default;
};

class TQedParaView {
public:
    virtual ~TQedParaView() { LeaveRing(); }

    // Positions the store keeps in step with its edits (caret, selection ends).
    virtual int TrackedPositionCount() const { return 0; }
    virtual TParaPos& TrackedPosition(int) {
        static TParaPos none;
        return none;
    }
    // Display lines first..last changed (last is 2147483647 for "to the end").
    virtual void LinesChanged(std::int32_t /*first*/, std::int32_t /*last*/) {}
    // The line layout changed as a whole (after a full rewrap).
    virtual void Reposition() {}
    // Long operations: the view shows the hourglass between these.
    virtual void BeginBusy() {}
    virtual void EndBusy() {}

    TQedParaView* NextView() const { return next_; }
    void JoinRing(TQedParaView& other) {
        LeaveRing();
        next_ = other.next_;
        other.next_ = this;
    }
    void LeaveRing() {
        TQedParaView* p = this;
        while (p->next_ != this)
            p = p->next_;
        p->next_ = next_;
        next_ = this;
    }

private:
    TQedParaView* next_ = this;
};

} // namespace qed
