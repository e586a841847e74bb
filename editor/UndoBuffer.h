#pragma once
// The history of one paragraph store: variable-length records in one fixed block, grouped so
// that one user action is undone as a whole. When the block is full the oldest whole groups go.

#include "editor/ParaNode.h"

#include <cstdint>
#include <memory>

namespace qed {

enum TUndoKind : std::uint8_t {
    ukCaret = 0,        // caret position mark
    ukInsertChars = 1,  // characters inserted at (paragraph, position)
    ukInsertBefore = 2, // paragraph inserted before paragraph p
    ukInsertAfter = 3,  // paragraph inserted after paragraph p
    ukDeleteChars = 4,  // characters deleted at (paragraph, position)
    ukDeletePara = 5,   // paragraph p deleted
    ukReplaceChars = 6, // characters replaced at (paragraph, position)
    ukParaEnd = 7,      // paragraph p's end changed between line break and continuation;
                        // position bit 1 is the old state, bit 0 the new one
    ukEncoding = 8,     // the text's encoding changed; position bit 1 is the old one, bit 0
                        // the new one (set for Windows-1252)
};

inline constexpr std::uint16_t kUndoHeaderSize = 14;

// Reads and writes the fields of one record in place. Fields are little-endian:
// 0 previous record's size (16), 2 kind and Modified bit 7 (8), 3 group (8), 4 paragraph (32),
// 8 position (32), 12 data length (16), 14 data.
class TUndoNode {
public:
    explicit TUndoNode(std::uint8_t* record = nullptr) : p_(record) {}

    std::uint16_t PrevSize() const { return get16(0); }
    TUndoKind Kind() const { return TUndoKind(p_[2] & 0x7f); }
    bool Modified() const { return (p_[2] & 0x80) != 0; }
    std::uint8_t Group() const { return p_[3]; }
    std::int32_t Para() const { return std::int32_t(get32(4)); }
    std::int32_t Pos() const { return std::int32_t(get32(8)); }
    std::uint16_t Length() const { return get16(12); }
    std::uint8_t* Data() const { return p_ + kUndoHeaderSize; }
    std::uint32_t Size() const { return kUndoHeaderSize + Length(); }
    NodeHandle Node() const { return get32Le(Data()); }

    void SetPrevSize(std::uint16_t v) { set16(0, v); }
    void SetKindAndModified(TUndoKind k, bool modified) {
        p_[2] = std::uint8_t(k | (modified ? 0x80 : 0));
    }
    void SetModified(bool m) { p_[2] = std::uint8_t((p_[2] & 0x7f) | (m ? 0x80 : 0)); }
    void SetGroup(std::uint8_t g) { p_[3] = g; }
    void SetPara(std::int32_t v) { set32(4, std::uint32_t(v)); }
    void SetPos(std::int32_t v) { set32(8, std::uint32_t(v)); }
    void SetLength(std::uint16_t v) { set16(12, v); }

    std::uint8_t* Address() const { return p_; }

    static std::uint32_t get32Le(const std::uint8_t* q) {
        return std::uint32_t(q[0]) | std::uint32_t(q[1]) << 8 | std::uint32_t(q[2]) << 16 |
               std::uint32_t(q[3]) << 24;
    }
    static void set32Le(std::uint8_t* q, std::uint32_t v) {
        q[0] = std::uint8_t(v);
        q[1] = std::uint8_t(v >> 8);
        q[2] = std::uint8_t(v >> 16);
        q[3] = std::uint8_t(v >> 24);
    }

private:
    std::uint16_t get16(int o) const { return std::uint16_t(p_[o] | p_[o + 1] << 8); }
    std::uint32_t get32(int o) const { return get32Le(p_ + o); }
    void set16(int o, std::uint16_t v) {
        p_[o] = std::uint8_t(v);
        p_[o + 1] = std::uint8_t(v >> 8);
    }
    void set32(int o, std::uint32_t v) { set32Le(p_ + o, v); }

    std::uint8_t* p_;
};

// What a popped record held. Data stays valid until the next record is added.
struct TUndoRecord {
    TUndoKind Kind = ukCaret;
    bool Modified = false;
    std::uint8_t Group = 0;
    std::int32_t Para = 0;
    std::int32_t Pos = 0;
    const std::uint8_t* Data = nullptr;
    std::uint16_t Length = 0;
    NodeHandle Node() const { return TUndoNode::get32Le(Data); }
};

// The store that owns the paragraph nodes some records keep: a record that holds a paragraph
// outside the text hands it back here when the record goes.
class TUndoNodeOwner {
public:
    virtual void FreeDetachedNode(NodeHandle h) = 0;

protected:
    ~TUndoNodeOwner() = default;
};

class TUndoBuffer {
public:
    // Allocates size bytes, or less when memory is short (halving down to 14 bytes, else 0).
    // The block is reserved, not touched: a large history costs memory only as it fills.
    TUndoBuffer(TUndoNodeOwner* owner, std::uint32_t size);
    ~TUndoBuffer();
    TUndoBuffer(const TUndoBuffer&) = delete;
    TUndoBuffer& operator=(const TUndoBuffer&) = delete;

    // Opens a group when none is open; returns the in-group flag as it was before.
    bool BeginGroup();
    // Closes the group only when saved says no group was open before the matching BeginGroup.
    void EndGroup(bool saved);

    // Records a change of kinds 0..5. Returns false when it was not recorded.
    bool Add(TUndoKind kind, bool modified, std::int32_t para, std::int32_t pos,
             std::uint16_t length, const void* data);
    bool AddNode(TUndoKind kind, bool modified, std::int32_t para, NodeHandle node);
    bool AddReplace(bool modified, std::int32_t para, std::int32_t pos, const char* oldText,
                    std::uint16_t oldLength, const char* newText, std::uint16_t newLength);

    // Group of the next record to undo or redo; -1 when there is none.
    int PeekUndoGroup() const;
    int PeekRedoGroup() const;
    bool PopUndo(TUndoRecord& out);
    bool PopRedo(bool modified, TUndoRecord& out);

    void MarkAllModified();
    void Clear();

    std::uint32_t Size() const { return size_; }
    std::uint32_t FreeBytes() const { return free_; }
    std::uint32_t UndoCount() const { return undoCount_; }
    std::uint32_t RedoCount() const { return redoCount_; }
    std::uint8_t GroupNumber() const { return group_; }
    // How many groups have taken a number so far: tells a new group from an old one that
    // shares its (wrapping) number.
    std::uint64_t GroupsNumbered() const { return groupsNumbered_; }
    // The top record's place among all records ever kept (dropped ones counted): the same
    // record keeps its place while older ones go.
    std::uint64_t TopIndex() const { return discarded_ + undoCount_; }
    bool InGroup() const { return inGroup_; }
    bool Overflow() const { return overflow_; }
    // How many changes could not be recorded so far: the owner compares it before and after
    // an edit to learn that the edit cannot be undone.
    std::uint32_t DroppedChanges() const { return dropped_; }
    // The record at byte offset off of the block (for inspection by tests).
    TUndoNode RecordAt(std::uint32_t off) const { return TUndoNode(block_.get() + off); }
    std::uint32_t TopOffset() const { return top_; }

private:
    std::uint32_t usedEnd() const; // offset just past the top record
    bool mergeInto(TUndoKind kind, std::int32_t para, std::int32_t pos, const std::uint8_t* data,
                   std::uint16_t length, const std::uint8_t* data2, std::uint16_t length2);
    bool beginRecord(std::uint32_t need, TUndoKind kind, std::int32_t para, std::int32_t pos,
                     const std::uint8_t* data, std::uint16_t length, const std::uint8_t* data2,
                     std::uint16_t length2, bool modified);
    bool makeRoom(std::uint32_t m);
    void discardRedo();
    void releaseIfOwned(const TUndoNode& r, bool undoable);

    TUndoNodeOwner* owner_;
    std::unique_ptr<std::uint8_t[]> block_;
    std::uint32_t size_ = 0;
    std::uint32_t free_ = 0;
    std::uint32_t top_ = 0; // offset of the top record; meaningful when undoCount_ > 0
    std::uint32_t undoCount_ = 0;
    std::uint32_t redoCount_ = 0;
    std::uint8_t group_ = 0;
    bool inGroup_ = false;
    bool groupNumbered_ = false; // the open group has recorded something under group_
    bool overflow_ = false;
    std::uint32_t dropped_ = 0;
    std::uint64_t groupsNumbered_ = 0;
    std::uint64_t discarded_ = 0; // records dropped from the oldest end or cleared
};

} // namespace qed
