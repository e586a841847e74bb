/*
 * Keeps undo and redo records back to back in one byte block. Undo records run from offset 0 up to
 * top_, the newest, and redo records follow directly after them. Each record stores its
 * predecessor's size, so PopUndo can step backwards through the block. Records carry a group
 * number: changes made outside a group merge into the top record where they continue it. When the
 * block fills, makeRoom drops the oldest whole groups and slides the rest to the front. Records
 * whose paragraph node is out of the text free that node through the owner when they are dropped.
 */
#include "editor/UndoBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qed {

TUndoBuffer::TUndoBuffer(TUndoNodeOwner* owner, std::uint32_t size) : owner_(owner) {
    // When an allocation fails, the size is halved, rounding up (1000, 500, 250, ...). The loop
    // gives up once the size is no larger than a record header.
    for (std::uint32_t s = size; s > 0;) {
        block_.reset(new (std::nothrow) std::uint8_t[s]);
        if (block_) {
            size_ = s;
            break;
        }
        s = s - s / 2;
        if (s <= kUndoHeaderSize) break;
    }
    free_ = size_;
}

TUndoBuffer::~TUndoBuffer() {
    Clear();
}

bool TUndoBuffer::BeginGroup() {
    // Returns the earlier state, so a nested scope hands it back to EndGroup and only the
    // outermost scope ends the group.
    const bool was = inGroup_;
    if (!was) {
        // The group takes its number with its first record: a group that records nothing
        // (a search) must not make the groups around it look like one.
        inGroup_ = true;
        groupNumbered_ = false;
    }
    return was;
}

void TUndoBuffer::EndGroup(bool saved) {
    inGroup_ = saved;
    // overflow_ lasts until the outermost group ends, so a group that has lost records records
    // none of its later changes.
    if (!inGroup_) overflow_ = false;
}

std::uint32_t TUndoBuffer::usedEnd() const {
    // Where the newest undo record ends; the redo records start here.
    return undoCount_ ? top_ + RecordAt(top_).Size() : 0;
}

void TUndoBuffer::releaseIfOwned(const TUndoNode& r, bool undoable) {
    // A record owns its paragraph while that paragraph is out of the text: a deletion that can
    // still be undone, or an insertion that has been undone.
    const TUndoKind k = r.Kind();
    if ((undoable && k == ukDeletePara) ||
        (!undoable && (k == ukInsertBefore || k == ukInsertAfter)))
        owner_->FreeDetachedNode(r.Node());
}

void TUndoBuffer::discardRedo() {
    // The first redo record here is the one undone most recently; undone insertions own their
    // nodes, so those nodes are freed.
    std::uint32_t off = usedEnd();
    for (; redoCount_ > 0; --redoCount_) {
        TUndoNode r = RecordAt(off);
        releaseIfOwned(r, false);
        off += r.Size();
    }
}

void TUndoBuffer::Clear() {
    std::uint32_t off = 0;
    for (std::uint32_t i = 0; i < undoCount_; ++i) {
        TUndoNode r = RecordAt(off);
        releaseIfOwned(r, true);
        off += r.Size();
    }
    discarded_ += undoCount_;
    undoCount_ = 0;
    discardRedo();
    top_ = 0;
    free_ = size_;
    group_ = 0;
}

bool TUndoBuffer::makeRoom(std::uint32_t m) {
    if (overflow_) return false;
    // A record larger than the whole block: everything goes. Inside a group, overflow_ stops the
    // rest of that group.
    if (m > size_) {
        Clear();
        overflow_ = inGroup_;
        return false;
    }
    if (free_ >= m) return true;

    // At least a sixteenth of the block is freed at once, so a full block is not compacted on
    // every record: a 65536-byte block frees 4096.
    const std::uint32_t want = std::max<std::uint32_t>(size_ / 16, m);
    std::uint32_t freed = free_;
    std::uint32_t off = 0;
    std::uint32_t removed = 0;
    while (freed < want && removed < undoCount_) {
        const std::uint8_t g = RecordAt(off).Group();
        // Whole groups go, so Undo never stops partway through a group.
        while (removed < undoCount_ && RecordAt(off).Group() == g) {
            TUndoNode r = RecordAt(off);
            releaseIfOwned(r, true);
            freed += r.Size();
            off += r.Size();
            ++removed;
        }
    }
    discarded_ += removed;
    // With every record dropped, Clear empties the block, which fits any record that passed the
    // size check. Inside a group this still fails, because the group's earlier records are gone.
    if (removed == undoCount_) {
        undoCount_ = 0; // already released above
        Clear();
        overflow_ = inGroup_;
        return !inGroup_;
    }
    const std::uint32_t end = usedEnd();
    // The redo records were already discarded by beginRecord, so only undo records are slid down
    // to offset 0.
    std::memmove(block_.get(), block_.get() + off, end - off);
    RecordAt(0).SetPrevSize(0);
    undoCount_ -= removed;
    top_ -= off;
    free_ = freed;
    return true;
}

bool TUndoBuffer::mergeInto(TUndoKind kind, std::int32_t para, std::int32_t pos,
                            const std::uint8_t* data, std::uint16_t length,
                            const std::uint8_t* data2, std::uint16_t length2) {
    if (undoCount_ == 0) return false;
    TUndoNode top = RecordAt(top_);
    if (top.Kind() != kind || top.Para() != para) return false;
    const std::uint32_t grow = std::uint32_t(length) + length2;
    // Merging stops where the record's 16-bit length would pass its limit.
    if (grow > free_ || top.Length() + grow > 0xffffu - kUndoHeaderSize) return false;
    std::uint8_t* d = top.Data();
    const std::uint16_t n = top.Length();
    switch (kind) {
    case ukInsertChars:
        // Typing merges only when it continues right where the recorded insertion ends.
        if (pos != top.Pos() + n) return false;
        std::memcpy(d + n, data, length);
        break;
    case ukDeleteChars:
        if (pos == top.Pos()) { // forward delete
            std::memcpy(d + n, data, length);
        } else if (pos + length == top.Pos()) { // backspace
            std::memmove(d + length, d, n);
            std::memcpy(d, data, length);
            top.SetPos(pos);
        } else {
            return false;
        }
        break;
    case ukReplaceChars: {
        // The data reads old NUL new NUL, so n = oldLen + newLen + 2; old "ab" and new "xy" give n
        // = 6 and newLen = 2.
        const std::uint16_t oldLen = std::uint16_t(std::strlen(reinterpret_cast<char*>(d)));
        const std::uint16_t newLen = std::uint16_t(n - oldLen - 2);
        // The next replacement must begin right after the text this one put in; for overwrite
        // typing (one character for one) that is also right after the old text.
        if (top.Pos() + newLen != pos) return false;
        // old NUL new NUL  ->  old+data NUL new+data2 NUL
        std::memmove(d + oldLen + length, d + oldLen, std::size_t(newLen) + 2);
        std::memcpy(d + oldLen, data, length);
        std::uint8_t* newEnd = d + oldLen + length + 1 + newLen;
        std::memcpy(newEnd, data2, length2);
        newEnd[length2] = 0;
        break;
    }
    default:
        return false;
    }
    top.SetLength(std::uint16_t(n + grow));
    free_ -= grow;
    return true;
}

bool TUndoBuffer::beginRecord(std::uint32_t need, TUndoKind kind, std::int32_t para,
                              std::int32_t pos, const std::uint8_t* data, std::uint16_t length,
                              const std::uint8_t* data2, std::uint16_t length2, bool modified) {
    // Any new change makes the undone records meaningless.
    discardRedo();
    if (!inGroup_) {
        // Only changes outside a group merge; each unmerged change starts a group of its own.
        if (mergeInto(kind, para, pos, data, length, data2, length2)) return true;
        ++group_;
        ++groupsNumbered_;
    } else if (!groupNumbered_) {
        ++group_;
        ++groupsNumbered_;
        groupNumbered_ = true;
    }
    // The record's length field holds 16 bits; dropped_ counts the records that could not be
    // stored.
    if (need > 0xffffu || !makeRoom(need)) {
        ++dropped_;
        return false;
    }

    const std::uint32_t off = usedEnd();
    TUndoNode r(block_.get() + off);
    r.SetPrevSize(undoCount_ ? std::uint16_t(RecordAt(top_).Size()) : 0);
    r.SetKindAndModified(kind, modified);
    r.SetGroup(group_);
    r.SetPara(para);
    r.SetPos(pos);
    r.SetLength(std::uint16_t(need - kUndoHeaderSize));
    std::uint8_t* d = r.Data();
    if (kind == ukReplaceChars) {
        std::memcpy(d, data, length);
        d[length] = 0;
        std::memcpy(d + length + 1, data2, length2);
        d[length + 1 + length2] = 0;
    } else if (length) {
        std::memcpy(d, data, length);
    }
    top_ = off;
    ++undoCount_;
    free_ -= need;
    return true;
}

bool TUndoBuffer::Add(TUndoKind kind, bool modified, std::int32_t para, std::int32_t pos,
                      std::uint16_t length, const void* data) {
    return beginRecord(kUndoHeaderSize + std::uint32_t(length), kind, para, pos,
                       static_cast<const std::uint8_t*>(data), length, nullptr, 0, modified);
}

bool TUndoBuffer::AddNode(TUndoKind kind, bool modified, std::int32_t para, NodeHandle node) {
    std::uint8_t ref[4];
    TUndoNode::set32Le(ref, node);
    // The node handle is stored as 4 little-endian bytes of data, with Pos 1.
    return Add(kind, modified, para, 1, 4, ref);
}

bool TUndoBuffer::AddReplace(bool modified, std::int32_t para, std::int32_t pos,
                             const char* oldText, std::uint16_t oldLength, const char* newText,
                             std::uint16_t newLength) {
    return beginRecord(kUndoHeaderSize + std::uint32_t(oldLength) + newLength + 2, ukReplaceChars,
                       para, pos, reinterpret_cast<const std::uint8_t*>(oldText), oldLength,
                       reinterpret_cast<const std::uint8_t*>(newText), newLength, modified);
}

int TUndoBuffer::PeekUndoGroup() const {
    return undoCount_ ? RecordAt(top_).Group() : -1;
}

int TUndoBuffer::PeekRedoGroup() const {
    return redoCount_ ? RecordAt(usedEnd()).Group() : -1;
}

static void fill(const TUndoNode& r, TUndoRecord& out) {
    out.Kind = r.Kind();
    out.Modified = r.Modified();
    out.Group = r.Group();
    out.Para = r.Para();
    out.Pos = r.Pos();
    out.Data = r.Data();
    out.Length = r.Length();
}

bool TUndoBuffer::PopUndo(TUndoRecord& out) {
    if (undoCount_ == 0) return false;
    TUndoNode r = RecordAt(top_);
    fill(r, out);
    // The popped bytes stay in place and become the first redo record, which PopRedo reads at
    // usedEnd.
    top_ = undoCount_ > 1 ? top_ - r.PrevSize() : 0;
    --undoCount_;
    ++redoCount_;
    free_ += r.Size();
    return true;
}

bool TUndoBuffer::PopRedo(bool modified, TUndoRecord& out) {
    if (redoCount_ == 0) return false;
    const std::uint32_t off = usedEnd();
    TUndoNode r = RecordAt(off);
    // The modified flag is rewritten because the text's saved state may have changed since the
    // undo.
    r.SetModified(modified);
    fill(r, out);
    top_ = off;
    ++undoCount_;
    --redoCount_;
    free_ -= r.Size();
    return true;
}

void TUndoBuffer::MarkAllModified() {
    std::uint32_t off = 0;
    // Undo and redo records are contiguous, so one walk from offset 0 reaches all of them.
    for (std::uint32_t i = 0; i < std::uint32_t(undoCount_) + redoCount_; ++i) {
        TUndoNode r = RecordAt(off);
        r.SetModified(true);
        off += r.Size();
    }
}

} // namespace qed
