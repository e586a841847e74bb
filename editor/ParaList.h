#pragma once
// The paragraph store: the whole text of one editor as a doubly linked list of paragraphs,
// cut into display lines by word wrapping, with its undo history, ten bookmarks and the views
// that show it.

#include "editor/ParaNode.h"
#include "editor/ParaView.h"
#include "editor/QedErrors.h"
#include "editor/TextArena.h"
#include "editor/UndoBuffer.h"
#include "editor/Wrap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qed {

struct TLineRef {
    const char* Text = "";
    std::int32_t Length = 0;
    TParaNode* Node = nullptr;
};

class TParaList final : public TUndoNodeOwner {
public:
    static constexpr std::int32_t kNoLimit = kMaxInt32;
    // A paragraph's length is a 16-bit count, whatever ParaLengthLimit says.
    static constexpr std::int32_t kMaxParaLength = 65535;
    static constexpr std::int32_t kNoWrapWidth = 32767;

    TParaList(TQedParaView* owner, bool wordWrap, std::uint32_t undoSize = 8192);
    ~TParaList();
    TParaList(const TParaList&) = delete;
    TParaList& operator=(const TParaList&) = delete;

    // Counts and settings
    std::int32_t ParaCount() const { return paraCount_; }
    std::int32_t LineCount() const { return lineCount_; }
    std::int32_t ByteCount() const { return byteCount_; }
    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }
    std::int32_t ParaLimit() const { return paraLimit_; }
    std::int32_t ByteLimit() const { return byteLimit_; }
    std::int32_t ParaLengthLimit() const { return paraLengthLimit_; }
    void SetParaLimit(std::int32_t v) { paraLimit_ = v; }
    void SetByteLimit(std::int32_t v) { byteLimit_ = v; }
    void SetParaLengthLimit(std::int32_t v) { paraLengthLimit_ = v; }
    bool WordWrap() const { return wordWrap_; }
    std::int32_t WrapColumn() const { return wrapColumn_; }
    int TabSize() const { return tabSize_; }
    void SetWordWrap(bool on);
    void SetWrapColumn(std::int32_t col);
    void SetTabSize(int size);
    // What the bytes are: it decides where characters start and how many columns each takes.
    TQedEncoding Encoding() const { return encoding_; }
    void SetEncoding(TQedEncoding e);
    // The same, as a change of the text that undo takes back (a conversion's last step).
    void ChangeEncoding(TQedEncoding e);
    void SetUndoBufferSize(std::uint32_t size);
    std::int32_t EffectiveWrapWidth() const { return wordWrap_ ? wrapColumn_ : kNoWrapWidth; }
    TUndoBuffer& UndoBuffer() { return *undo_; }
    TQedParaView* Owner() const { return owner_; }
    void FreeDetachedNode(NodeHandle h) override { freeNode(h); }

    // Queries. Numbers outside the text give no node or an empty line, never an exception.
    TParaNode* GetPara(std::int32_t n);
    TLineRef GetLine(std::int32_t line);
    std::int32_t ParaLength(std::int32_t n);
    // (paragraph, line within the paragraph) of display line `line`; (0, 0) outside the text.
    TParaPos LineToPara(std::int32_t line);
    // Display line of (para, pos) and the 1-based character offset within that line.
    TParaPos ParaPosToLineCol(std::int32_t para, std::int32_t pos);
    // Display position (line, column with TABs expanded) of a paragraph position, and back.
    TParaPos ParaToDisplay(std::int32_t para, std::int32_t pos);
    TParaPos DisplayToPara(std::int32_t line, std::int32_t col);
    // Paragraphs stepped over by lookups so far (they walk from the nearest known place).
    std::uint64_t LookupSteps() const { return lookupSteps_; }
    // Line number of the first display line of paragraph n.
    std::int32_t FirstLineOf(std::int32_t n);
    // Calls fn with every paragraph in order, following the links: a whole-text pass (a save)
    // without a lookup for each paragraph.
    template <class Fn>
    void ForEachPara(Fn&& fn) const {
        for (NodeHandle h = first_; h != kNoNode; h = pool_[h].Next)
            fn(pool_[h]);
    }

    // Edits. Each returns 0 or one of the codes of QedErrors.h.
    ErrorCode InsertText(std::int32_t& para, std::int32_t& pos, const char* text);
    ErrorCode InsertChars(std::int32_t para, std::int32_t pos, std::int32_t count,
                          const char* chars);
    ErrorCode DeleteChars(std::int32_t para, std::int32_t pos, std::int32_t count);
    ErrorCode SplitPara(std::int32_t para, std::int32_t pos, bool trim, std::int32_t& indent,
                        int tabs);
    ErrorCode JoinParas(std::int32_t para, std::int32_t pos);
    ErrorCode DeleteRegion(std::int32_t para1, std::int32_t pos1, std::int32_t para2,
                           std::int32_t pos2);
    ErrorCode ReplaceChars(std::int32_t para, std::int32_t pos, std::int32_t oldCount,
                           const char* newText, std::int32_t newCount);
    // Adds one line of a file being loaded, before the final paragraph; not recorded for undo.
    // continues: the file line goes on in the next paragraph.
    ErrorCode AppendPara(const char* text, std::int32_t length, bool continues = false);
    // As a loader appends: over-long lines become several paragraphs, and with trim each
    // paragraph loses its trailing blanks.
    ErrorCode AppendLine(const char* text, std::int32_t length, bool trimWhiteSpace);
    // The paragraphs of a line still being read whose text is sure whatever follows (enough
    // of the line is known past them); returns how many of text's bytes they took, and err
    // when the store refused one. AppendLine then adds the rest of the line.
    std::int32_t AppendLineHead(const char* text, std::int32_t length, ErrorCode& err);
    // How much of an over-long line goes into one paragraph: up to the last blank within the
    // limit, or the limit itself when there is none.
    static std::int32_t PieceLength(const char* text, std::int32_t length, std::int32_t limit,
                                    TQedEncoding enc = TQedEncoding::Windows1252);
    // Whether paragraph n ends without a line break (its file line goes on in the next one).
    bool Continues(std::int32_t n);
    // Marks how paragraph n ends; recorded for undo.
    void SetContinues(std::int32_t n, bool continues);
    // Records where the caret is, for undo and redo to return to.
    void RecordCaret(std::int32_t para, std::int32_t pos);
    bool BeginGroup() { return undo_->BeginGroup(); }
    void EndGroup(bool saved) { undo_->EndGroup(saved); }

    // Undo or redo one group; caret receives the position to put the caret at.
    bool Undo(TParaPos& caret);
    bool Redo(TParaPos& caret);

    // Bookmarks 0..9; numbers above 9 are ignored.
    void SetBookmark(int n, std::int32_t line, std::int32_t col);
    void SetBookmarkAt(int n, TParaPos p);
    TParaPos Bookmark(int n) const { return n >= 0 && n <= 9 ? bookmarks_[n] : TParaPos{}; }

    // The display lines the last edit changed.
    std::int32_t FirstChangedLine() const { return lastFirst_; }
    std::int32_t LastChangedLine() const { return lastLast_; }

    // The limit check before a change that adds newParas paragraphs and newBytes bytes to
    // paragraph para (0 for none).
    ErrorCode CheckLimits(std::int32_t para, std::int32_t newParas, std::int64_t newBytes);

private:
    friend class EditScope;
    enum class Change {
        ParaInserted,
        ParaDeleted,
        CharsInserted,
        CharsDeleted,
        Replaced,
        Split,
        Join
    };

    struct Located {
        NodeHandle h = kNoNode;
        std::int32_t firstLine = 0;
    };
    struct Cursor {
        NodeHandle h = kNoNode;
        std::int32_t para = 0;
        std::int32_t firstLine = 0;
    };
    struct IndexEntry {
        NodeHandle h = kNoNode;
        std::int32_t firstLine = 0;
    };
    static constexpr std::int32_t kIndexStep = 16;
    Cursor nearestStart(std::int32_t dFirst, std::int32_t dLast, std::int32_t dCache,
                        std::int32_t& d) const;
    Located walk(Cursor from, std::int32_t para);
    void noteCheckpoint(NodeHandle h, std::int32_t para, std::int32_t firstLine);
    void invalidateIndex(std::int32_t para, bool structural);
    Located locate(std::int32_t para);
    Located locateLine(std::int32_t line, std::int32_t& para);
    void setCache(NodeHandle h, std::int32_t para, std::int32_t firstLine);
    TParaNode& node(NodeHandle h) { return pool_[h]; }
    std::int32_t effectiveParaLengthLimit() const;
    bool recording() const { return !replaying_; }

    // Primitives: one change each, recorded, wrapped, counted and adjusted; no limit checks.
    void insertCharsAt(std::int32_t para, std::int32_t pos, const char* chars, std::int32_t n);
    void deleteCharsAt(std::int32_t para, std::int32_t pos, std::int32_t n);
    void replaceCharsAt(std::int32_t para, std::int32_t pos, std::int32_t oldN, const char* chars,
                        std::int32_t newN);
    NodeHandle newNode(const char* text, std::int32_t n);
    void linkAt(NodeHandle h, NodeHandle next, std::int32_t para, std::int32_t firstLine);
    void linkBefore(std::int32_t para, NodeHandle h);
    NodeHandle unlink(std::int32_t para);
    void insertParaBefore(std::int32_t para, const char* text, std::int32_t n);
    void insertParaAfter(std::int32_t para, const char* text, std::int32_t n,
                         bool continues = false);
    void setContinuesAt(std::int32_t para, bool continues);
    void deletePara(std::int32_t para);
    void reverse(const TUndoRecord& r, bool undo, TParaPos& caret);

    void reserveText(TParaNode& n, std::uint32_t needed);
    void freeNode(NodeHandle h);

    void rewrap(NodeHandle h, std::int32_t firstLine, std::int32_t offset, std::int32_t removed,
                std::int32_t inserted);
    void storeLineStarts(TParaNode& n, const std::vector<std::uint16_t>& starts);
    void rewrapAll();
    void markChanged(std::int32_t first, std::int32_t last);
    void adjust(Change c, std::int32_t para, std::int32_t pos, std::int32_t n, std::int32_t m = 0);
    void beginEdit() {
        // The bookmarks before an edit matter only once bookmarks are in use.
        if (editDepth_++ == 0 && bookmarksSet_) {
            editBefore_ = bookmarks_;
            groupsBefore_ = undo_->GroupsNumbered();
        }
    }
    void endEdit();

    TQedParaView* owner_;
    NodePool pool_;
    TextArena arena_;
    std::unique_ptr<TUndoBuffer> undo_;
    NodeHandle first_ = kNoNode;
    NodeHandle last_ = kNoNode;
    NodeHandle cacheNode_ = kNoNode;
    std::int32_t cachePara_ = 1;
    std::int32_t cacheLine_ = 1; // first display line of the cached paragraph

    std::int32_t paraCount_ = 0;
    std::int32_t lineCount_ = 0;
    std::int32_t byteCount_ = -2;
    std::int32_t paraLimit_ = kNoLimit;
    std::int32_t byteLimit_ = kNoLimit;
    std::int32_t paraLengthLimit_ = 32767;
    bool wordWrap_;
    std::int32_t wrapColumn_ = 80;
    int tabSize_ = 8;
    TQedEncoding encoding_ = TQedEncoding::Windows1252;
    bool modified_ = false;
    bool adjusting_ = true;
    bool replaying_ = false;
    std::array<TParaPos, 10> bookmarks_{};
    bool bookmarksSet_ = false; // once any was set: edits then keep them in step
    // The bookmarks before and after each undo group, so that undo and redo put back what the
    // edits' own adjustment cannot (a bookmark in a removed paragraph).
    struct BookmarkStep {
        std::uint64_t serial; // the group's place among all groups ever numbered
        std::uint64_t top;    // the undo history's top index just after the group
        bool undone;
        std::array<TParaPos, 10> before, after;
    };
    std::vector<BookmarkStep> bookmarkSteps_;
    std::array<TParaPos, 10> editBefore_{};
    std::uint64_t groupsBefore_ = 0;
    void noteBookmarkStep();
    void replayBookmarks(std::uint64_t top, const std::array<TParaPos, 10>& was, bool undo);
    void relink(std::int32_t para, NodeHandle h);

    int editDepth_ = 0;
    std::int32_t changeFirst_ = kMaxInt32;
    std::int32_t changeLast_ = 0;
    std::int32_t lastFirst_ = 0;
    std::int32_t lastLast_ = 0;

    std::vector<IndexEntry> index_; // paragraphs 1, 1 + kIndexStep, ...
    std::uint64_t lookupSteps_ = 0;
    std::size_t indexValid_ = 0;

    std::vector<std::uint16_t> oldStarts_;
    std::vector<std::uint16_t> newStarts_;
};

// Views hear about the lines an edit changed once, when the outermost edit ends: a command
// that makes many edits (a replace-all) wraps them in one, so that the views follow once.
class EditScope {
public:
    explicit EditScope(TParaList& l) : l_(l) { l_.beginEdit(); }
    ~EditScope() { l_.endEdit(); }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    TParaList& l_;
};

// One undo group for the length of a scope.
class TUndoGroupScope {
public:
    explicit TUndoGroupScope(TParaList& l) : l_(l), saved_(l.BeginGroup()) {}
    ~TUndoGroupScope() { l_.EndGroup(saved_); }
    TUndoGroupScope(const TUndoGroupScope&) = delete;
    TUndoGroupScope& operator=(const TUndoGroupScope&) = delete;

private:
    TParaList& l_;
    bool saved_;
};

} // namespace qed
