// Search and replace over the paragraphs, with a Boyer-Moore-Horspool scan.

#include "editor/CustomEditor.h"

#include "editor/Cp1252.h"

#include <algorithm>
#include <array>

namespace qed {

namespace {

class Scanner {
public:
    Scanner(const std::string& pattern, bool matchCase) : matchCase_(matchCase) {
        for (int c = 0; c < 256; ++c)
            fold_[std::size_t(c)] = matchCase ? static_cast<unsigned char>(c)
                                              : UpperCp1252(static_cast<unsigned char>(c));
        for (char c : pattern)
            pattern_.push_back(char(fold_[static_cast<unsigned char>(c)]));
        const std::size_t m = pattern_.size();
        skip_.fill(std::int32_t(m));
        for (std::size_t i = 0; i + 1 < m; ++i)
            skip_[static_cast<unsigned char>(pattern_[i])] = std::int32_t(m - 1 - i);
    }

    std::int32_t Length() const { return std::int32_t(pattern_.size()); }

    // The first match starting at or after `from` and ending at or before `to` (0-based).
    std::int32_t Find(const char* t, std::int32_t from, std::int32_t to) const {
        const std::int32_t m = Length();
        std::int32_t i = from;
        while (i + m <= to) {
            std::int32_t k = m - 1;
            while (k >= 0 && fold_[static_cast<unsigned char>(t[i + k])] ==
                                 static_cast<unsigned char>(pattern_[std::size_t(k)]))
                --k;
            if (k < 0) return i;
            i += skip_[fold_[static_cast<unsigned char>(t[i + m - 1])]];
        }
        return -1;
    }

    bool Equals(const std::string& s) const {
        if (std::int32_t(s.size()) != Length()) return false;
        return Find(s.data(), 0, Length()) == 0;
    }

private:
    bool matchCase_;
    std::array<unsigned char, 256> fold_{};
    std::array<std::int32_t, 256> skip_{};
    std::string pattern_;
};

} // namespace

bool TQedCustomEditor::Search(const std::string& s, std::uint8_t options) {
    return Replace(s, std::string(), std::uint8_t(options & ~(soReplaceOnce | soReplaceAll))) >= 0;
}

std::int32_t TQedCustomEditor::Replace(const std::string& s, const std::string& r,
                                       std::uint8_t options) {
    if (s.empty() || s.find('\0') != std::string::npos) return -1;
    // A paragraph never holds a line break or a NUL, so a replacement that does is refused.
    if ((options & (soReplaceOnce | soReplaceAll)) &&
        r.find_first_of(std::string("\n\0", 2)) != std::string::npos)
        return -1;
    // A read-only text is searched, never changed.
    if (readOnly_) options &= std::uint8_t(~(soReplaceOnce | soReplaceAll));
    const bool backward = options & soBackward;
    const bool replaceAll = options & soReplaceAll;
    const bool replacing = replaceAll || (options & soReplaceOnce);
    const bool wholeWords = options & soWholeWords;
    const bool inSelection = options & soSelectionOnly;
    const Scanner scan(s, options & soMatchCase);
    const std::int32_t m = scan.Length();
    const std::int32_t rn = std::int32_t(r.size());
    TQedBusyScope busy(*host_);

    // The scope, as paragraph positions; its end is exclusive.
    TParaPos scopeStart{1, 1};
    TParaPos scopeEnd{ParaCount(), store_->ParaLength(ParaCount()) + 1};
    if (inSelection) {
        if (!HasSelection()) return -1;
        selectionOrdered(scopeStart, scopeEnd);
    } else if (!(options & soWholeText)) {
        const TParaPos c{caretPP_.Para,
                         std::min(caretPP_.Pos, store_->ParaLength(caretPP_.Para) + 1)};
        (backward ? scopeEnd : scopeStart) = c;
    }

    std::int32_t count = 0;
    ErrorCode err = kOk;
    TParaPos at = backward ? scopeEnd : scopeStart;
    TUndoGroupScope group(*store_);

    // A selection that is the search text (within one paragraph, as every match is) is
    // replaced first.
    TParaPos from, to;
    selectionOrdered(from, to);
    if (replacing && HasSelection() && from.Para == to.Para && scan.Equals(SelectionText())) {
        err = store_->ReplaceChars(from.Para, from.Pos, m, r.data(), rn);
        if (err) {
            DoOnError(err);
            return err;
        }
        ++count;
        // The scope's ends move with the text; one inside the replaced text goes after it.
        for (TParaPos* p : {&scopeStart, &scopeEnd})
            if (p->Para == from.Para && p->Pos > from.Pos)
                p->Pos = p->Pos >= from.Pos + m ? p->Pos + rn - m : from.Pos + rn;
        at = backward ? from : TParaPos{from.Para, from.Pos + rn};
        anchorPP_ = caretPP_ = at;
    }

    auto wordEdges = [&](const char* t, std::int32_t len, std::int32_t i) {
        return (i == 0 || IsDelimiter(t[i - 1])) && (i + m >= len || IsDelimiter(t[i + m]));
    };

    bool found = false;
    TParaPos match;
    TParaPos lastReplacementEnd{0, 0};
    while (at.Para >= scopeStart.Para && at.Para <= scopeEnd.Para) {
        const TParaNode* n = store_->GetPara(at.Para);
        if (!n) break;
        const char* t = n->chars();
        const std::int32_t len = n->Length;
        const std::int32_t lo = at.Para == scopeStart.Para ? scopeStart.Pos - 1 : 0;
        const std::int32_t hi = at.Para == scopeEnd.Para ? std::min(scopeEnd.Pos - 1, len) : len;
        std::int32_t hit = -1;
        if (!backward) {
            std::int32_t from = std::max(at.Pos - 1, lo);
            while ((hit = scan.Find(t, from, hi)) >= 0 && wholeWords && !wordEdges(t, len, hit))
                from = hit + 1;
        } else {
            // The last match inside the characters before the current position.
            const std::int32_t prefix = std::min(at.Pos - 1, hi);
            for (std::int32_t from = lo, h; (h = scan.Find(t, from, prefix)) >= 0; from = h + 1)
                if (!wholeWords || wordEdges(t, len, h)) hit = h;
        }
        if (hit < 0) {
            if (backward) {
                if (at.Para - 1 < scopeStart.Para) break;
                at = {at.Para - 1, store_->ParaLength(at.Para - 1) + 1};
            } else {
                at = {at.Para + 1, 1};
            }
            continue;
        }
        found = true;
        match = {at.Para, hit + 1};
        if (!replaceAll) break;
        err = store_->ReplaceChars(match.Para, match.Pos, m, r.data(), rn);
        if (err) break;
        ++count;
        if (match.Para == scopeEnd.Para) scopeEnd.Pos += rn - m;
        lastReplacementEnd = {match.Para, match.Pos + rn};
        at = backward ? match : lastReplacementEnd;
    }

    if (err) {
        DoOnError(err);
        return err;
    }
    if (replaceAll) {
        if (inSelection) {
            anchorPP_ = scopeStart;
            anchor_ = toDisplay(scopeStart);
            setCaretPara(scopeEnd, true);
        } else if (count) {
            setCaretPara(lastReplacementEnd);
        }
        if (count) textChanged();
        return count ? count : -1;
    }
    if (found) {
        const TParaPos end{match.Para, match.Pos + m};
        anchorPP_ = backward ? end : match;
        anchor_ = toDisplay(anchorPP_);
        setCaretPara(backward ? match : end, true);
    }
    if (count) {
        if (!found) setCaretPara(at);
        textChanged();
        return count;
    }
    return found ? 0 : -1;
}

} // namespace qed
