#include "editor/ParaList.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

namespace qed {

namespace {
std::uint32_t roundUp(std::uint32_t v, std::uint32_t step) {
    return (v + step - 1) / step * step;
}
} // namespace

// Collects the store's own bookmark and view adjustments while a compound edit runs, so that
// the edit can adjust once by its own rule at the end.
class NoAdjust {
public:
    explicit NoAdjust(bool& flag) : flag_(flag), saved_(flag) { flag_ = false; }
    ~NoAdjust() { flag_ = saved_; }

private:
    bool& flag_;
    bool saved_;
};

TParaList::TParaList(TQedParaView* owner, bool wordWrap, std::uint32_t undoSize)
    : owner_(owner), undo_(std::make_unique<TUndoBuffer>(this, undoSize)), wordWrap_(wordWrap) {
    const NodeHandle h = newNode("", 0);
    first_ = last_ = h;
    paraCount_ = 1;
    lineCount_ = 1;
    byteCount_ = 0;
    setCache(h, 1, 1);
}

TParaList::~TParaList() {
    undo_.reset(); // frees the paragraphs its records keep
    for (NodeHandle h = first_; h != kNoNode;) {
        const NodeHandle next = node(h).Next;
        freeNode(h);
        h = next;
    }
}

// ---------------------------------------------------------------------------------------------
// Settings

void TParaList::SetWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    rewrapAll();
}

void TParaList::SetWrapColumn(std::int32_t col) {
    if (col == wrapColumn_) return;
    wrapColumn_ = col;
    if (wordWrap_) rewrapAll();
}

void TParaList::SetTabSize(int size) {
    if (size == tabSize_) return;
    tabSize_ = size;
    if (wordWrap_) rewrapAll();
}

void TParaList::SetEncoding(TQedEncoding e) {
    if (e == encoding_) return;
    encoding_ = e;
    // Columns change with the encoding, and so do the lines when they wrap.
    rewrapAll();
}

void TParaList::ChangeEncoding(TQedEncoding e) {
    if (e == encoding_) return;
    auto bit = [](TQedEncoding x) { return x == TQedEncoding::Windows1252 ? 1 : 0; };
    if (recording()) undo_->Add(ukEncoding, modified_, 1, bit(encoding_) << 1 | bit(e), 0, nullptr);
    modified_ = true;
    SetEncoding(e);
}

void TParaList::SetUndoBufferSize(std::uint32_t size) {
    undo_.reset();
    undo_ = std::make_unique<TUndoBuffer>(this, size);
    bookmarkSteps_.clear(); // they belong to the history that went
}

std::int32_t TParaList::effectiveParaLengthLimit() const {
    return std::min(paraLengthLimit_, kMaxParaLength);
}

// ---------------------------------------------------------------------------------------------
// Lookup

void TParaList::setCache(NodeHandle h, std::int32_t para, std::int32_t firstLine) {
    cacheNode_ = h;
    cachePara_ = para;
    cacheLine_ = firstLine;
}

// The checkpoint index keeps every kIndexStep-th paragraph with its first line, so that a
// lookup far from the cache and from both ends walks at most kIndexStep paragraphs. Entries are
// valid as a prefix: an edit drops those it may have shifted, and walks forward refill them.
void TParaList::noteCheckpoint(NodeHandle h, std::int32_t para, std::int32_t firstLine) {
    if ((para - 1) % kIndexStep != 0) return;
    const std::size_t i = std::size_t((para - 1) / kIndexStep);
    if (i != indexValid_) return;
    if (index_.size() <= i) index_.resize(i + 1);
    index_[i] = {h, firstLine};
    ++indexValid_;
}

void TParaList::invalidateIndex(std::int32_t para, bool structural) {
    // A paragraph inserted or removed at para moves every paragraph from para on; a changed
    // line count moves the first lines of the paragraphs after it.
    const std::size_t keep = structural ? std::size_t((para - 1 + kIndexStep - 1) / kIndexStep)
                                        : std::size_t((para - 1) / kIndexStep + 1);
    indexValid_ = std::min(indexValid_, keep);
}

TParaList::Located TParaList::walk(Cursor c, std::int32_t para) {
    for (;;) {
        noteCheckpoint(c.h, c.para, c.firstLine);
        if (c.para >= para) break;
        ++lookupSteps_;
        c.firstLine += node(c.h).LineCount;
        c.h = node(c.h).Next;
        ++c.para;
    }
    while (c.para > para) {
        ++lookupSteps_;
        c.h = node(c.h).Prev;
        c.firstLine -= node(c.h).LineCount;
        --c.para;
    }
    setCache(c.h, c.para, c.firstLine);
    return {c.h, c.firstLine};
}

// The first paragraph wins unless another start is nearer; the last wins a tie with the cache.
TParaList::Cursor TParaList::nearestStart(std::int32_t dFirst, std::int32_t dLast,
                                          std::int32_t dCache, std::int32_t& d) const {
    if (dCache >= dFirst && dLast >= dFirst) {
        d = dFirst;
        return {first_, 1, 1};
    }
    if (dLast <= dCache) {
        d = dLast;
        return {last_, paraCount_, lineCount_ - pool_[last_].LineCount + 1};
    }
    d = dCache;
    return {cacheNode_, cachePara_, cacheLine_};
}

TParaList::Located TParaList::locate(std::int32_t para) {
    if (para < 1 || para > paraCount_) return {};
    if (para == cachePara_) return {cacheNode_, cacheLine_};
    // Walk from whichever of the first, the cached and the last paragraph is nearest; a
    // checkpoint of the index when it is nearer still.
    const std::int32_t dFirst = para - 1;
    const std::int32_t dLast = paraCount_ - para;
    const std::int32_t dCache = para > cachePara_ ? para - cachePara_ : cachePara_ - para;
    std::int32_t d;
    Cursor c = nearestStart(dFirst, dLast, dCache, d);
    if (indexValid_ > 0) {
        const std::size_t i = std::min(std::size_t((para - 1) / kIndexStep), indexValid_ - 1);
        const std::int32_t ip = std::int32_t(i) * kIndexStep + 1;
        if (para - ip < d) c = {index_[i].h, ip, index_[i].firstLine};
    }
    return walk(c, para);
}

TParaList::Located TParaList::locateLine(std::int32_t line, std::int32_t& para) {
    para = 0;
    if (line < 1 || line > lineCount_) return {};
    if (!wordWrap_) {
        para = line;
        return locate(line);
    }
    auto contains = [&](NodeHandle h, std::int32_t first) {
        return line >= first && line < first + node(h).LineCount;
    };
    if (contains(cacheNode_, cacheLine_)) {
        para = cachePara_;
        return {cacheNode_, cacheLine_};
    }
    const std::int32_t dFirst = line - 1;
    const std::int32_t dLast = lineCount_ - line;
    const std::int32_t dCache = line > cacheLine_ ? line - cacheLine_ : cacheLine_ - line;
    std::int32_t d;
    Cursor c = nearestStart(dFirst, dLast, dCache, d);
    if (indexValid_ > 0) {
        // The last checkpoint that starts at or before the line.
        const auto it =
            std::upper_bound(index_.begin(), index_.begin() + std::ptrdiff_t(indexValid_), line,
                             [](std::int32_t l, const IndexEntry& e) { return l < e.firstLine; });
        if (it != index_.begin()) {
            const std::size_t i = std::size_t(it - index_.begin()) - 1;
            if (line - index_[i].firstLine < d)
                c = {index_[i].h, std::int32_t(i) * kIndexStep + 1, index_[i].firstLine};
        }
    }
    for (;;) {
        noteCheckpoint(c.h, c.para, c.firstLine);
        if (line < c.firstLine + node(c.h).LineCount) break;
        ++lookupSteps_;
        c.firstLine += node(c.h).LineCount;
        c.h = node(c.h).Next;
        ++c.para;
    }
    while (line < c.firstLine) {
        ++lookupSteps_;
        c.h = node(c.h).Prev;
        c.firstLine -= node(c.h).LineCount;
        --c.para;
    }
    setCache(c.h, c.para, c.firstLine);
    para = c.para;
    return {c.h, c.firstLine};
}

TParaNode* TParaList::GetPara(std::int32_t n) {
    const Located l = locate(n);
    return l.h ? &node(l.h) : nullptr;
}

std::int32_t TParaList::ParaLength(std::int32_t n) {
    const TParaNode* p = GetPara(n);
    return p ? p->Length : 0;
}

std::int32_t TParaList::FirstLineOf(std::int32_t n) {
    return locate(n).firstLine;
}

TLineRef TParaList::GetLine(std::int32_t line) {
    std::int32_t para;
    const Located l = locateLine(line, para);
    if (!l.h) return {};
    TParaNode& n = node(l.h);
    const std::int32_t k = line - l.firstLine + 1;
    return {n.chars() + n.lineStart(k), n.lineLength(k), &n};
}

TParaPos TParaList::LineToPara(std::int32_t line) {
    std::int32_t para;
    const Located l = locateLine(line, para);
    if (!l.h) return {};
    return {para, line - l.firstLine + 1};
}

TParaPos TParaList::ParaPosToLineCol(std::int32_t para, std::int32_t pos) {
    const Located l = locate(para);
    if (!l.h) return {};
    const TParaNode& n = node(l.h);
    std::int32_t k = 1;
    if (n.LineCount > 1) {
        // The last line whose start is at most pos - 1.
        const std::uint16_t* s = n.LineStarts;
        k = std::int32_t(std::upper_bound(s + 1, s + n.LineCount, pos - 1) - s);
    }
    return {l.firstLine + k - 1, pos - n.lineStart(k)};
}

TParaPos TParaList::ParaToDisplay(std::int32_t para, std::int32_t pos) {
    const TParaPos lc = ParaPosToLineCol(para, pos);
    if (lc.Para == 0) return {};
    const TParaNode& n = node(cacheNode_);
    const std::int32_t start = n.lineStart(lc.Para - cacheLine_ + 1);
    const std::int32_t inLine = lc.Pos - 1;
    // Columns past the end of the text count one each.
    const std::int32_t real = std::min<std::int32_t>(inLine, n.Length - start);
    return {lc.Para, columnOfOffset(n.chars(), start, real, tabSize_, encoding_) + (inLine - real)};
}

TParaPos TParaList::DisplayToPara(std::int32_t line, std::int32_t col) {
    std::int32_t para;
    const Located l = locateLine(line, para);
    if (!l.h) return {};
    const TParaNode& n = node(l.h);
    const std::int32_t k = line - l.firstLine + 1;
    const std::int32_t start = n.lineStart(k);
    return {para, start +
                      offsetOfColumn(n.chars(), start, n.lineLength(k), col, tabSize_, encoding_) +
                      1};
}

// ---------------------------------------------------------------------------------------------
// Change bookkeeping

void TParaList::markChanged(std::int32_t first, std::int32_t last) {
    changeFirst_ = std::min(changeFirst_, first);
    changeLast_ = std::max(changeLast_, last);
}

void TParaList::noteBookmarkStep() {
    // Nothing to note or to drop until bookmarks are in use: loading and typing pay nothing.
    if (replaying_ || (!bookmarksSet_ && bookmarkSteps_.empty())) return;
    // A recorded change drops the redo history, and with it the steps of undone groups; the
    // groups the history let go take their steps along.
    const std::uint64_t dropped = undo_->TopIndex() - undo_->UndoCount();
    const bool noRedo = undo_->RedoCount() == 0;
    std::erase_if(bookmarkSteps_,
                  [&](const BookmarkStep& s) { return (noRedo && s.undone) || s.top <= dropped; });
    // Every group is noted once bookmarks are in use, also one that left them in place: its
    // undo may delete text a bookmark sits at the start of.
    if (!bookmarksSet_ || undo_->UndoCount() == 0) return;
    const std::uint64_t serial = undo_->GroupsNumbered();
    if (serial == groupsBefore_) {
        // A later edit of the same group (typing that merged, the second half of a paste,
        // typing that goes on after an undo). The last step not undone is that group's: a
        // group begun before bookmarks were in use has none, and nor has any group before it.
        if (!bookmarkSteps_.empty() && !bookmarkSteps_.back().undone) {
            bookmarkSteps_.back().after = bookmarks_;
            bookmarkSteps_.back().top = undo_->TopIndex();
        }
        // Else the group began before bookmarks were in use, and where they stood at its start
        // is not known: its undo and redo leave them where the replayed edits move them.
        return;
    }
    bookmarkSteps_.push_back({serial, undo_->TopIndex(), false, editBefore_, bookmarks_});
}

void TParaList::replayBookmarks(std::uint64_t top, const std::array<TParaPos, 10>& was, bool undo) {
    const auto it = std::find_if(bookmarkSteps_.begin(), bookmarkSteps_.end(),
                                 [&](const BookmarkStep& s) { return s.top == top; });
    if (it != bookmarkSteps_.end() && it->undone == !undo) {
        it->undone = undo;
        // A bookmark set anew since the group's edits keeps what the replay made of it.
        const auto& from = undo ? it->after : it->before;
        const auto& to = undo ? it->before : it->after;
        for (std::size_t i = 0; i < bookmarks_.size(); ++i)
            if (was[i] == from[i]) bookmarks_[i] = to[i];
    }
}

void TParaList::endEdit() {
    if (editDepth_ == 1 && (bookmarksSet_ || !bookmarkSteps_.empty())) noteBookmarkStep();
    if (--editDepth_ > 0 || changeLast_ == 0) return;
    lastFirst_ = changeFirst_;
    lastLast_ = changeLast_;
    changeFirst_ = kMaxInt32;
    changeLast_ = 0;
    TQedParaView* v = owner_;
    if (!v) return;
    do {
        v->LinesChanged(lastFirst_, lastLast_);
        v = v->NextView();
    } while (v != owner_);
}

void TParaList::adjust(Change c, std::int32_t para, std::int32_t pos, std::int32_t n,
                       std::int32_t m) {
    if (!adjusting_ || (!bookmarksSet_ && !owner_)) return;
    // clamp: views keep a position inside deleted text at the start of the deletion, where a
    // bookmark is unset.
    auto one = [&](TParaPos& x, bool clamp) {
        if (x.Para == 0) return;
        switch (c) {
        case Change::ParaInserted: // before paragraph para
            if (x.Para >= para) ++x.Para;
            break;
        case Change::ParaDeleted:
            if (x.Para == para) {
                x = clamp ? TParaPos{std::min(para, paraCount_), 1} : TParaPos{};
            } else if (x.Para > para) {
                --x.Para;
            }
            break;
        case Change::CharsInserted:
            if (x.Para == para && x.Pos >= pos) x.Pos += n;
            break;
        case Change::CharsDeleted:
            if (x.Para != para || x.Pos < pos) break;
            if (x.Pos >= pos + n)
                x.Pos -= n;
            else if (clamp)
                x.Pos = pos;
            else
                x = {};
            break;
        case Change::Replaced: { // n old characters became m new ones
            if (x.Para != para) break;
            // A position in the part both texts share stays only where a new character starts.
            const auto startsCharacter = [&] {
                const TParaNode* node = GetPara(para);
                const std::string_view t(node->chars(), std::size_t(node->Length));
                return CharStartAt(encoding_, t, std::size_t(x.Pos - 1)) == std::size_t(x.Pos - 1);
            };
            if (x.Pos < pos + std::min(n, m) && (x.Pos <= pos || startsCharacter())) break;
            if (x.Pos >= pos + n)
                x.Pos += m - n;
            else if (clamp)
                x.Pos = pos + m;
            else
                x = {};
            break;
        }
        case Change::Split: // at pos, with an indent of n characters
            if (x.Para > para)
                ++x.Para;
            else if (x.Para == para && x.Pos >= pos)
                x = {para + 1, x.Pos - (pos - 1) + n};
            break;
        case Change::Join: // para + 1 appended to para at pos
            if (x.Para > para + 1)
                --x.Para;
            else if (x.Para == para + 1)
                x = {para, x.Pos + pos - 1};
            break;
        }
    };
    for (TParaPos& b : bookmarks_)
        if (b.Para) one(b, false);
    TQedParaView* v = owner_;
    if (!v) return;
    do {
        for (int i = 0; i < v->TrackedPositionCount(); ++i)
            one(v->TrackedPosition(i), true);
        v = v->NextView();
    } while (v != owner_);
}

ErrorCode TParaList::CheckLimits(std::int32_t para, std::int32_t newParas, std::int64_t newBytes) {
    if (newParas > 0 || para > paraLimit_) {
        std::int64_t allowed = paraLimit_;
        if (paraLimit_ != kNoLimit && para <= paraLimit_ && node(last_).Length == 0) ++allowed;
        if (std::int64_t(paraCount_) + newParas > allowed) return kErrTooManyParas;
    }
    if (std::int64_t(byteCount_) + newBytes > byteLimit_) return kErrTextTooLarge;
    if (para > 0 && newParas == 0 &&
        std::int64_t(ParaLength(para)) + newBytes > effectiveParaLengthLimit())
        return kErrParaTooLarge;
    return kOk;
}

// ---------------------------------------------------------------------------------------------
// Wrapping

void TParaList::storeLineStarts(TParaNode& n, const std::vector<std::uint16_t>& starts) {
    const std::int32_t count = std::int32_t(starts.size());
    if (count <= 1) {
        delete[] n.LineStarts;
        n.LineStarts = nullptr;
        n.LineCap = 0;
        n.LineCount = 1;
        return;
    }
    if (n.LineCap < count) {
        // Room for an estimate of the lines a paragraph of this length needs, in steps of 8.
        const std::int32_t w = std::max(wrapColumn_, 1);
        std::int32_t est = n.Length / w;
        est = est + est / 5 + 7;
        const std::uint32_t cap = roundUp(std::uint32_t(std::max(est, count + 1)), 8);
        auto* table = new std::uint16_t[cap];
        delete[] n.LineStarts;
        n.LineStarts = table;
        n.LineCap = std::uint16_t(std::min<std::uint32_t>(cap, 0xffff));
    }
    std::copy(starts.begin(), starts.end(), n.LineStarts);
    if (count < n.LineCap) n.LineStarts[count] = 0;
    n.LineCount = std::uint16_t(count); // distinct 16-bit starts: at most 65,535 lines
}

void TParaList::rewrap(NodeHandle h, std::int32_t firstLine, std::int32_t offset,
                       std::int32_t removed, std::int32_t inserted) {
    TParaNode& n = node(h);
    if (!wordWrap_ || wrapDisabled(wrapColumn_)) {
        markChanged(firstLine, firstLine);
        return;
    }
    const std::int32_t oldCount = n.LineCount;
    oldStarts_.assign(1, 0);
    for (std::int32_t k = 2; k <= oldCount; ++k)
        oldStarts_.push_back(n.LineStarts[k - 1]);

    // Start at the line before the one holding the edit: a shorter word there may now fit on
    // the upper line.
    const std::int32_t holding =
        std::int32_t(std::upper_bound(oldStarts_.begin() + 1, oldStarts_.end(), offset) -
                     oldStarts_.begin()); // 1-based
    const std::int32_t from = std::max(holding - 1, 1);
    newStarts_.assign(oldStarts_.begin(), oldStarts_.begin() + from);

    const char* text = n.chars();
    const std::int32_t len = n.Length;
    const bool needsWalk = !isPlainText(text, len, encoding_);
    const std::int32_t shift = inserted - removed;
    const std::int32_t syncFrom = offset + removed; // old offsets from here on merely shift
    std::size_t j = std::size_t(from);
    std::int32_t syncLine = 0; // 1-based new line where the old layout resumed
    for (std::int32_t s = newStarts_.back(); len > 0;) {
        s = nextLineStart(text, len, s, wrapColumn_, tabSize_, needsWalk, encoding_);
        if (s >= len) break;
        while (j < oldStarts_.size() && (oldStarts_[j] < syncFrom || oldStarts_[j] + shift < s))
            ++j;
        if (j < oldStarts_.size() && oldStarts_[j] + shift == s) {
            syncLine = std::int32_t(newStarts_.size()) + 1;
            for (; j < oldStarts_.size(); ++j)
                newStarts_.push_back(std::uint16_t(oldStarts_[j] + shift));
            break;
        }
        newStarts_.push_back(std::uint16_t(s));
    }
    storeLineStarts(n, newStarts_);

    // The upper line changed only if the line holding the edit now starts elsewhere.
    std::int32_t firstChanged = holding;
    if (holding > 1 &&
        (std::size_t(holding) > newStarts_.size() ||
         newStarts_[std::size_t(holding - 1)] != oldStarts_[std::size_t(holding - 1)]))
        firstChanged = holding - 1;
    std::int32_t lastChanged = syncLine ? syncLine - 1 : n.LineCount;
    lastChanged = std::max(lastChanged, std::min(firstChanged, std::int32_t(n.LineCount)));
    firstChanged = std::min(firstChanged, std::int32_t(n.LineCount));
    const std::int32_t delta = n.LineCount - oldCount;
    lineCount_ += delta;
    if (delta) invalidateIndex(cachePara_, false); // the edited paragraph is the cached one
    markChanged(firstLine + firstChanged - 1, delta ? kMaxInt32 : firstLine + lastChanged - 1);
}

void TParaList::rewrapAll() {
    const bool busy = byteCount_ > 10000 && owner_;
    if (busy) owner_->BeginBusy();
    std::int32_t lines = 0;
    for (NodeHandle h = first_; h != kNoNode; h = node(h).Next) {
        TParaNode& n = node(h);
        if (wordWrap_) {
            wrapParagraph(n.chars(), n.Length, wrapColumn_, tabSize_, newStarts_, encoding_);
            storeLineStarts(n, newStarts_);
        } else {
            newStarts_.assign(1, 0);
            storeLineStarts(n, newStarts_);
        }
        lines += n.LineCount;
    }
    lineCount_ = lines;
    indexValid_ = 0;
    setCache(first_, 1, 1);
    if (busy) owner_->EndBusy();
    lastFirst_ = 1;
    lastLast_ = kMaxInt32;
    TQedParaView* v = owner_;
    if (!v) return;
    do {
        v->Reposition();
        v = v->NextView();
    } while (v != owner_);
}

// ---------------------------------------------------------------------------------------------
// Nodes

void TParaList::reserveText(TParaNode& n, std::uint32_t needed) {
    if (n.alloc() >= needed) return;
    // The first buffer fits its text; later growth comes in steps of 16 so typing rarely moves it.
    const std::uint32_t size = n.Text ? roundUp(needed, 16) : roundUp(needed, 8);
    char* t = arena_.allocate(size);
    if (n.Text) {
        std::memcpy(t, n.Text, std::size_t(n.Length) + 1);
        arena_.release(n.Text, n.alloc());
    } else {
        t[0] = 0;
    }
    n.Text = t;
    n.AllocEighths = std::uint16_t(size / 8);
}

NodeHandle TParaList::newNode(const char* text, std::int32_t len) {
    const NodeHandle h = pool_.create();
    TParaNode& n = node(h);
    if (len > 0) {
        try {
            reserveText(n, std::uint32_t(len) + 1);
        } catch (...) {
            pool_.destroy(h);
            throw;
        }
        std::memcpy(n.Text, text, std::size_t(len));
        n.Text[len] = 0;
        n.Length = std::uint16_t(len);
        if (wordWrap_ && !wrapDisabled(wrapColumn_)) {
            wrapParagraph(n.Text, len, wrapColumn_, tabSize_, newStarts_, encoding_);
            storeLineStarts(n, newStarts_);
        }
    }
    return h;
}

void TParaList::freeNode(NodeHandle h) {
    TParaNode& n = node(h);
    arena_.release(n.Text, n.alloc());
    delete[] n.LineStarts;
    pool_.destroy(h);
}

// Links node h in before node next (after the last paragraph for no node) as paragraph para,
// whose first display line is firstLine.
void TParaList::linkAt(NodeHandle h, NodeHandle next, std::int32_t para, std::int32_t firstLine) {
    TParaNode& n = node(h);
    n.Next = next;
    n.Prev = next ? node(next).Prev : last_;
    if (n.Prev)
        node(n.Prev).Next = h;
    else
        first_ = h;
    if (next)
        node(next).Prev = h;
    else
        last_ = h;
    ++paraCount_;
    lineCount_ += n.LineCount;
    byteCount_ += n.Length + 2;
    modified_ = true;
    invalidateIndex(para, true);
    setCache(h, para, firstLine);
}

void TParaList::linkBefore(std::int32_t para, NodeHandle h) {
    std::int32_t firstLine = lineCount_ + 1;
    NodeHandle next = kNoNode;
    if (para <= paraCount_) {
        const Located at = locate(para);
        next = at.h;
        firstLine = at.firstLine;
    }
    linkAt(h, next, para, firstLine);
    markChanged(std::max(firstLine - 1, 1), kMaxInt32);
    adjust(Change::ParaInserted, para, 0, 0);
}

// A paragraph brought back by undo or redo is wrapped by today's settings, not by those it
// had when it was removed.
void TParaList::relink(std::int32_t para, NodeHandle h) {
    TParaNode& n = node(h);
    if (wordWrap_ && !wrapDisabled(wrapColumn_))
        wrapParagraph(n.chars(), n.Length, wrapColumn_, tabSize_, newStarts_, encoding_);
    else
        newStarts_.assign(1, 0);
    storeLineStarts(n, newStarts_);
    linkBefore(para, h);
}

NodeHandle TParaList::unlink(std::int32_t para) {
    const Located at = locate(para);
    TParaNode& n = node(at.h);
    if (n.Prev)
        node(n.Prev).Next = n.Next;
    else
        first_ = n.Next;
    if (n.Next)
        node(n.Next).Prev = n.Prev;
    else
        last_ = n.Prev;
    --paraCount_;
    lineCount_ -= n.LineCount;
    byteCount_ -= n.Length + 2;
    modified_ = true;
    invalidateIndex(para, true);
    if (n.Next)
        setCache(n.Next, para, at.firstLine);
    else
        setCache(n.Prev, para - 1, at.firstLine - node(n.Prev).LineCount);
    n.Next = n.Prev = kNoNode;
    markChanged(std::max(at.firstLine - 1, 1), kMaxInt32);
    adjust(Change::ParaDeleted, para, 0, 0);
    return at.h;
}

void TParaList::insertParaBefore(std::int32_t para, const char* text, std::int32_t n) {
    const NodeHandle h = newNode(text, n);
    const bool was = modified_;
    linkBefore(para, h);
    if (recording()) undo_->AddNode(ukInsertBefore, was, para, h);
}

void TParaList::insertParaAfter(std::int32_t para, const char* text, std::int32_t n,
                                bool continues) {
    const NodeHandle h = newNode(text, n);
    node(h).Continues = continues;
    const bool was = modified_;
    linkBefore(para + 1, h);
    if (recording()) undo_->AddNode(ukInsertAfter, was, para, h);
}

void TParaList::setContinuesAt(std::int32_t para, bool continues) {
    TParaNode* n = GetPara(para);
    if (!n || n->Continues == continues) return;
    if (recording())
        undo_->Add(ukParaEnd, modified_, para, (n->Continues ? 2 : 0) | (continues ? 1 : 0), 0,
                   nullptr);
    n->Continues = continues;
    modified_ = true;
}

bool TParaList::Continues(std::int32_t n) {
    const TParaNode* p = GetPara(n);
    return p && p->Continues;
}

void TParaList::SetContinues(std::int32_t n, bool continues) {
    setContinuesAt(n, continues);
}

void TParaList::deletePara(std::int32_t para) {
    const bool was = modified_;
    const NodeHandle h = unlink(para);
    // The record keeps the very node so that undo can link it in again.
    if (!recording() || !undo_->AddNode(ukDeletePara, was, para, h)) freeNode(h);
}

void TParaList::insertCharsAt(std::int32_t para, std::int32_t pos, const char* chars,
                              std::int32_t cnt) {
    if (cnt <= 0) return;
    const Located at = locate(para);
    TParaNode& n = node(at.h);
    assert(pos >= 1 && pos <= n.Length + 1 && n.Length + cnt <= kMaxParaLength);
    if (recording()) undo_->Add(ukInsertChars, modified_, para, pos, std::uint16_t(cnt), chars);
    reserveText(n, std::uint32_t(n.Length + cnt + 1));
    char* at0 = n.Text + pos - 1;
    std::memmove(at0 + cnt, at0, std::size_t(n.Length - pos + 2)); // with the NUL
    std::memcpy(at0, chars, std::size_t(cnt));
    n.Length = std::uint16_t(n.Length + cnt);
    byteCount_ += cnt;
    modified_ = true;
    rewrap(at.h, at.firstLine, pos - 1, 0, cnt);
    adjust(Change::CharsInserted, para, pos, cnt);
}

void TParaList::deleteCharsAt(std::int32_t para, std::int32_t pos, std::int32_t cnt) {
    if (cnt <= 0) return;
    const Located at = locate(para);
    TParaNode& n = node(at.h);
    assert(pos >= 1 && pos + cnt - 1 <= n.Length);
    char* at0 = n.Text + pos - 1;
    if (recording()) undo_->Add(ukDeleteChars, modified_, para, pos, std::uint16_t(cnt), at0);
    std::memmove(at0, at0 + cnt, std::size_t(n.Length - (pos - 1) - cnt + 1));
    n.Length = std::uint16_t(n.Length - cnt);
    byteCount_ -= cnt;
    modified_ = true;
    rewrap(at.h, at.firstLine, pos - 1, cnt, 0);
    adjust(Change::CharsDeleted, para, pos, cnt);
}

void TParaList::replaceCharsAt(std::int32_t para, std::int32_t pos, std::int32_t oldN,
                               const char* chars, std::int32_t newN) {
    const Located at = locate(para);
    TParaNode& n = node(at.h);
    assert(pos >= 1 && pos + oldN - 1 <= n.Length && n.Length - oldN + newN <= kMaxParaLength);
    if (recording())
        undo_->AddReplace(modified_, para, pos, n.chars() + pos - 1, std::uint16_t(oldN), chars,
                          std::uint16_t(newN));
    reserveText(n, std::uint32_t(n.Length - oldN + newN + 1));
    char* at0 = n.Text + pos - 1;
    std::memmove(at0 + newN, at0 + oldN, std::size_t(n.Length - (pos - 1) - oldN + 1));
    std::memcpy(at0, chars, std::size_t(newN));
    n.Length = std::uint16_t(n.Length - oldN + newN);
    byteCount_ += newN - oldN;
    modified_ = true;
    rewrap(at.h, at.firstLine, pos - 1, oldN, newN);
    adjust(Change::Replaced, para, pos, oldN, newN);
}

void TParaList::RecordCaret(std::int32_t para, std::int32_t pos) {
    if (recording()) undo_->Add(ukCaret, modified_, para, pos, 0, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Edits

ErrorCode TParaList::InsertChars(std::int32_t para, std::int32_t pos, std::int32_t count,
                                 const char* chars) {
    const std::int32_t len = ParaLength(para);
    if (!GetPara(para) || pos < 1 || count <= 0) return kOk;
    const std::int32_t pad = std::max(pos - 1 - len, 0);
    if (const ErrorCode e = CheckLimits(para, 0, std::int64_t(pad) + count)) return e;
    EditScope scope(*this);
    if (pad == 0) {
        insertCharsAt(para, pos, chars, count);
    } else {
        // Past the end the gap fills with spaces; one record holds gap and text.
        std::string s(std::size_t(pad), ' ');
        s.append(chars, std::size_t(count));
        insertCharsAt(para, len + 1, s.data(), std::int32_t(s.size()));
    }
    return kOk;
}

ErrorCode TParaList::DeleteChars(std::int32_t para, std::int32_t pos, std::int32_t count) {
    const std::int32_t len = ParaLength(para);
    if (!GetPara(para) || pos < 1 || pos > len || count <= 0) return kOk;
    EditScope scope(*this);
    deleteCharsAt(para, pos, std::min(count, len - pos + 1));
    return kOk;
}

ErrorCode TParaList::ReplaceChars(std::int32_t para, std::int32_t pos, std::int32_t oldCount,
                                  const char* newText, std::int32_t newCount) {
    const std::int32_t len = ParaLength(para);
    if (!GetPara(para) || pos < 1) return kOk;
    const std::int32_t pad = std::max(pos - 1 - len, 0);
    oldCount = std::clamp(oldCount, 0, std::max(len - pos + 1, 0));
    newCount = std::max(newCount, 0);
    if (oldCount == 0 && newCount == 0) return kOk;
    const std::int64_t growth = std::int64_t(pad) + newCount - oldCount;
    if (growth > 0)
        if (const ErrorCode e = CheckLimits(para, 0, growth)) return e;
    EditScope scope(*this);
    if (pad == 0) {
        replaceCharsAt(para, pos, oldCount, newText, newCount);
    } else {
        std::string s(std::size_t(pad), ' ');
        s.append(newText, std::size_t(newCount));
        replaceCharsAt(para, len + 1, 0, s.data(), std::int32_t(s.size()));
    }
    return kOk;
}

ErrorCode TParaList::SplitPara(std::int32_t para, std::int32_t pos, bool trim, std::int32_t& indent,
                               int tabs) {
    if (!GetPara(para)) return kOk;
    const std::int32_t len = ParaLength(para);
    pos = std::clamp(pos, 1, len + 1);
    if (pos == 1) {
        if (const ErrorCode e = CheckLimits(para, 1, 2)) return e;
        EditScope scope(*this);
        insertParaBefore(para, "", 0);
        indent = 0;
        return kOk;
    }
    const std::int32_t tail = len - pos + 1;
    indent = std::max(indent, 0);
    if (tail + indent > effectiveParaLengthLimit()) return kErrParaTooLarge;
    if (const ErrorCode e = CheckLimits(para, 1, std::int64_t(2) + indent)) return e;

    EditScope scope(*this);
    TUndoGroupScope group(*this);
    std::int32_t cut = pos;
    {
        NoAdjust once(adjusting_);
        RecordCaret(para, pos);
        const TParaNode* head = GetPara(para);
        const char* text = head->chars();
        if (trim)
            while (cut > 1 && isBlank(text[cut - 2]))
                --cut;
        // The tail keeps the paragraph's end; the head now ends in a line break.
        insertParaAfter(para, text + pos - 1, tail, head->Continues);
        setContinuesAt(para, false);
        deleteCharsAt(para, cut, len - cut + 1);
        if (indent > 0) {
            std::string s;
            if (tabs > 0) s.assign(std::size_t(indent / tabs), '\t');
            s.append(std::size_t(tabs > 0 ? indent % tabs : indent), ' ');
            insertCharsAt(para + 1, 1, s.data(), std::int32_t(s.size()));
            indent = std::int32_t(s.size());
        }
        RecordCaret(para + 1, indent + 1);
    }
    adjust(Change::Split, para, pos, indent);
    adjust(Change::CharsDeleted, para, cut, pos - cut); // trimmed blanks
    return kOk;
}

ErrorCode TParaList::JoinParas(std::int32_t para, std::int32_t pos) {
    if (!GetPara(para) || !GetPara(para + 1) || pos < 1) return kOk;
    EditScope scope(*this);
    if (pos == 1) {
        deletePara(para);
        return kOk;
    }
    const std::int32_t len1 = ParaLength(para);
    const std::int32_t len2 = ParaLength(para + 1);
    if (std::max(pos - 1, len1) + len2 > effectiveParaLengthLimit()) return kErrCannotJoin;

    TUndoGroupScope group(*this);
    {
        NoAdjust once(adjusting_);
        std::string s(std::size_t(std::max(pos - 1 - len1, 0)), ' '); // gap past the end
        s.append(GetPara(para + 1)->chars(), std::size_t(len2));
        insertCharsAt(para, std::min(pos, len1 + 1), s.data(), std::int32_t(s.size()));
        setContinuesAt(para, GetPara(para + 1)->Continues);
        deletePara(para + 1);
        RecordCaret(para, pos);
    }
    if (pos <= len1) adjust(Change::CharsInserted, para, pos, len2);
    adjust(Change::Join, para, pos, 0);
    return kOk;
}

ErrorCode TParaList::DeleteRegion(std::int32_t para1, std::int32_t pos1, std::int32_t para2,
                                  std::int32_t pos2) {
    if (!GetPara(para1) || !GetPara(para2)) return kOk;
    pos1 = std::clamp(pos1, 1, ParaLength(para1) + 1);
    pos2 = std::clamp(pos2, 1, ParaLength(para2) + 1);
    if (para1 > para2 || (para1 == para2 && pos1 >= pos2)) return kOk;
    if (para1 == para2) return DeleteChars(para1, pos1, pos2 - pos1);

    // Refuse before changing anything when the joined paragraph could not be made.
    if (!(pos1 == 1 && pos2 == 1) &&
        pos1 - 1 + ParaLength(para2) - (pos2 - 1) > effectiveParaLengthLimit())
        return kErrCannotJoin;

    EditScope scope(*this);
    TUndoGroupScope group(*this);
    if (pos1 == 1 && pos2 == 1) {
        for (std::int32_t k = para1; k < para2; ++k)
            deletePara(para1);
        return kOk;
    }
    DeleteChars(para1, pos1, ParaLength(para1) - pos1 + 1);
    DeleteChars(para2, 1, pos2 - 1);
    for (std::int32_t k = para1 + 1; k < para2; ++k)
        deletePara(para1 + 1);
    return JoinParas(para1, ParaLength(para1) + 1);
}

ErrorCode TParaList::InsertText(std::int32_t& para, std::int32_t& pos, const char* text) {
    const std::size_t total = std::strlen(text);
    if (total > 0xffff) return kErrRegionTooLarge;
    if (!GetPara(para) || pos < 1 || total == 0) return kOk;

    const char* end = text + total;
    auto chunkEnd = [&](const char* from) {
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', std::size_t(end - from)));
        return lf ? lf + 1 : end;
    };
    // The content of a chunk ending in LF loses the LF and the CRs before it; any other CR
    // is an ordinary character.
    auto contentLength = [](const char* from, const char* to) {
        if (to[-1] != '\n') return std::int32_t(to - from);
        const char* e = to - 1;
        while (e > from && e[-1] == '\r')
            --e;
        return std::int32_t(e - from);
    };

    const char* ce = chunkEnd(text);
    if (ce == end && end[-1] != '\n') {
        const ErrorCode e = InsertChars(para, pos, std::int32_t(total), text);
        if (!e) pos += std::int32_t(total);
        return e;
    }

    EditScope scope(*this);
    const std::int32_t firstLine = std::max(ParaToDisplay(para, pos).Para - 1, 1);
    ErrorCode err = kOk;
    {
        TUndoGroupScope group(*this);
        for (const char* c = text; c < end && !err; c = ce, ce = c < end ? chunkEnd(c) : end) {
            const std::int32_t n = contentLength(c, ce);
            const bool endsLine = ce[-1] == '\n';
            if (endsLine && pos == 1) {
                err = n > effectiveParaLengthLimit() ? kErrParaTooLarge
                                                     : CheckLimits(para, 1, std::int64_t(n) + 2);
                if (err) break;
                insertParaBefore(para, c, n);
            } else {
                err = InsertChars(para, pos, n, c);
                if (err) break;
                pos += n;
                if (endsLine) {
                    std::int32_t noIndent = 0;
                    err = SplitPara(para, pos, true, noIndent, 0);
                }
            }
            if (endsLine && !err) {
                ++para;
                pos = 1;
            }
        }
    }
    markChanged(firstLine, kMaxInt32);
    return err;
}

ErrorCode TParaList::AppendPara(const char* text, std::int32_t length, bool continues) {
    if (length > kMaxParaLength) return kErrParaTooLarge;
    if (const ErrorCode e = CheckLimits(0, 1, std::int64_t(length) + 2)) return e;
    // Loading is not an edit to undo, and the place is always just before the last paragraph,
    // so the node is linked in directly: this runs once for every line of a file.
    const NodeHandle h = newNode(text, length);
    node(h).Continues = continues;
    const std::int32_t para = paraCount_;
    const std::int32_t firstLine = lineCount_ - node(last_).LineCount + 1;
    linkAt(h, last_, para, firstLine);
    EditScope scope(*this);
    markChanged(firstLine, kMaxInt32);
    adjust(Change::ParaInserted, para, 0, 0);
    return kOk;
}

std::int32_t TParaList::PieceLength(const char* text, std::int32_t length, std::int32_t limit,
                                    TQedEncoding enc) {
    if (length <= limit) return length;
    for (std::int32_t i = limit; i > 0; --i)
        if (isBlank(text[i - 1])) return i;
    // A hard cut falls between two characters, never inside one.
    const std::string_view t(text, std::size_t(length));
    const auto cut = std::int32_t(CharStartAt(enc, t, std::size_t(limit)));
    return cut > 0 ? cut : std::int32_t(NextCharStart(enc, t, 0));
}

ErrorCode TParaList::AppendLine(const char* text, std::int32_t length, bool trimWhiteSpace) {
    const std::int32_t limit = std::max(effectiveParaLengthLimit(), 1);
    // The file line's trailing blanks go before it is cut, so that none stays at the end of
    // a piece that the line continues after.
    if (trimWhiteSpace)
        while (length > 0 && isBlank(text[length - 1]))
            --length;
    do {
        const std::int32_t piece = PieceLength(text, length, limit, encoding_);
        const bool continues = piece < length;
        if (const ErrorCode e = AppendPara(text, piece, continues)) return e;
        text += piece;
        length -= piece;
    } while (length > 0);
    return kOk;
}

std::int32_t TParaList::AppendLineHead(const char* text, std::int32_t length, ErrorCode& err) {
    const std::int32_t limit = std::max(effectiveParaLengthLimit(), 1);
    std::int32_t taken = 0;
    // Blanks at the end of what is known may be the line's trailing blanks, which a trimming
    // load drops: they wait for the rest of the line.
    while (length > 0 && isBlank(text[length - 1]))
        --length;
    // Where a piece ends depends on up to three bytes past the limit (a character cut there).
    while (!err && length - taken >= limit + 4) {
        const std::int32_t piece = PieceLength(text + taken, length - taken, limit, encoding_);
        err = AppendPara(text + taken, piece, true);
        if (!err) taken += piece;
    }
    return taken;
}

// ---------------------------------------------------------------------------------------------
// Undo and redo

void TParaList::reverse(const TUndoRecord& r, bool undo, TParaPos& caret) {
    const char* data = reinterpret_cast<const char*>(r.Data);
    switch (r.Kind) {
    case ukCaret:
        break;
    case ukInsertChars:
    case ukDeleteChars:
        if ((r.Kind == ukInsertChars) == undo)
            deleteCharsAt(r.Para, r.Pos, r.Length);
        else
            insertCharsAt(r.Para, r.Pos, data, r.Length);
        break;
    case ukInsertBefore:
    case ukInsertAfter: {
        const std::int32_t p = r.Kind == ukInsertBefore ? r.Para : r.Para + 1;
        if (undo)
            unlink(p); // the record keeps the node for redo
        else
            relink(p, r.Node());
        break;
    }
    case ukDeletePara:
        if (undo)
            relink(r.Para, r.Node());
        else
            unlink(r.Para);
        break;
    case ukEncoding: // carries no caret position
        SetEncoding(((undo ? r.Pos >> 1 : r.Pos) & 1) ? TQedEncoding::Windows1252
                                                      : TQedEncoding::Utf8);
        return;
    case ukParaEnd: // carries no caret position
        node(locate(r.Para).h).Continues = ((undo ? r.Pos >> 1 : r.Pos) & 1) != 0;
        return;
    case ukReplaceChars: {
        const std::int32_t oldLen = std::int32_t(std::strlen(data));
        const char* newText = data + oldLen + 1;
        const std::int32_t newLen = std::int32_t(r.Length) - oldLen - 2;
        if (undo)
            replaceCharsAt(r.Para, r.Pos, newLen, data, oldLen);
        else
            replaceCharsAt(r.Para, r.Pos, oldLen, newText, newLen);
        break;
    }
    }
    caret = {r.Para, r.Pos};
    // Text put back by a redo leaves the caret after it, where the typing left it.
    if (!undo && r.Kind == ukInsertChars) caret.Pos += r.Length;
    if (!undo && r.Kind == ukReplaceChars)
        caret.Pos += std::int32_t(r.Length) - std::int32_t(std::strlen(data)) - 2;
}

bool TParaList::Undo(TParaPos& caret) {
    const int g = undo_->PeekUndoGroup();
    if (g < 0) return false;
    const auto was = bookmarks_;
    const std::uint64_t top = undo_->TopIndex();
    replaying_ = true;
    {
        EditScope scope(*this);
        TUndoRecord r;
        bool modified = modified_;
        while (undo_->PeekUndoGroup() == g && undo_->PopUndo(r)) {
            reverse(r, true, caret);
            modified = r.Modified;
        }
        modified_ = modified; // as it was before the oldest change of the group
        replayBookmarks(top, was, true);
    }
    replaying_ = false;
    return true;
}

bool TParaList::Redo(TParaPos& caret) {
    const int g = undo_->PeekRedoGroup();
    if (g < 0) return false;
    const auto was = bookmarks_;
    replaying_ = true;
    {
        EditScope scope(*this);
        TUndoRecord r;
        while (undo_->PeekRedoGroup() == g && undo_->PopRedo(modified_, r)) {
            reverse(r, false, caret);
            modified_ = true;
        }
        replayBookmarks(undo_->TopIndex(), was, false);
    }
    replaying_ = false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Bookmarks

void TParaList::SetBookmark(int n, std::int32_t line, std::int32_t col) {
    if (n < 0 || n > 9) return;
    const TParaPos p = DisplayToPara(line, col);
    if (p.Para) SetBookmarkAt(n, p);
}

void TParaList::SetBookmarkAt(int n, TParaPos p) {
    if (n < 0 || n > 9) return;
    bookmarks_[std::size_t(n)] = p;
    bookmarksSet_ = bookmarksSet_ || p.Para != 0;
}

} // namespace qed
