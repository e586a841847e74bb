// Search and replace over the paragraphs, with a Boyer-Moore-Horspool scan.

#include "editor/CustomEditor.h"

#include "editor/Cp1252.h"
#include "editor/Encoding.h"

#include <algorithm>
#include <array>

namespace qed {

namespace {

// UTF-8 text with every letter in its lower-case form, byte for byte as long as the text: a
// letter whose other case takes another number of bytes is left as it is, so that offsets in
// the folded text are offsets in the text.
void foldUtf8(const char* t, std::int32_t n, std::string& out) {
    out.assign(t, std::size_t(n));
    for (std::int32_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z') out[std::size_t(i)] = char(b + 32);
            ++i;
            continue;
        }
        const TQedChar c = DecodeChar(TQedEncoding::Utf8, t + i, std::size_t(n - i));
        const char32_t f = FoldCase(c.Cp);
        if (f != c.Cp && c.Bytes > 1) {
            const std::string e = EncodeChar(TQedEncoding::Utf8, f);
            if (std::int32_t(e.size()) == c.Bytes) out.replace(std::size_t(i), e.size(), e);
        }
        i += c.Bytes;
    }
}

bool hasHighByte(const char* t, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(t[i]) >= 0x80) return true;
    return false;
}

class Scanner {
public:
    Scanner(const std::string& pattern, bool matchCase, TQedEncoding enc)
        : foldUtf8_(!matchCase && enc == TQedEncoding::Utf8) {
        for (int c = 0; c < 256; ++c) {
            const auto b = static_cast<unsigned char>(c);
            // UTF-8 letters fold as whole characters (Prepare); bytes fold only in ASCII.
            fold_[std::size_t(c)] = matchCase   ? b
                                    : foldUtf8_ ? (b >= 'A' && b <= 'Z' ? b + 32 : b)
                                                : UpperCp1252(b);
        }
        std::string folded = pattern;
        if (foldUtf8_) foldUtf8(pattern.data(), std::int32_t(pattern.size()), folded);
        for (char c : folded)
            pattern_.push_back(char(fold_[static_cast<unsigned char>(c)]));
        const std::size_t m = pattern_.size();
        skip_.fill(std::int32_t(m));
        for (std::size_t i = 0; i + 1 < m; ++i)
            skip_[static_cast<unsigned char>(pattern_[i])] = std::int32_t(m - 1 - i);
    }

    std::int32_t Length() const { return std::int32_t(pattern_.size()); }

    // The text Find is to scan: the text itself, or its letters folded as whole characters.
    const char* Prepare(const char* t, std::int32_t n) {
        if (!foldUtf8_ || !hasHighByte(t, n)) return t;
        foldUtf8(t, n, folded_);
        return folded_.data();
    }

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

    bool Equals(const std::string& s) {
        if (std::int32_t(s.size()) != Length()) return false;
        return Find(Prepare(s.data(), Length()), 0, Length()) == 0;
    }

private:
    bool foldUtf8_;
    std::string folded_;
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
    Scanner scan(s, options & soMatchCase, Encoding());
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
    // The views follow once, at the end: each replacement telling them would cost a walk of
    // its paragraph, and a replace-all in a long line would take time squared.
    EditScope batch(*store_);

    // A selection that is the search text (within one paragraph, as every match is) is
    // replaced first.
    TParaPos from, to;
    selectionOrdered(from, to);
    // The replaced selection, which a replace-all then scans past: 0-based bytes of its paragraph.
    std::int32_t skipPara = 0, skipBegin = 0, skipEnd = 0;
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
        // Replacing all covers the whole scope, before the selection too.
        if (replaceAll) {
            at = backward ? scopeEnd : scopeStart;
            skipPara = from.Para;
            skipBegin = from.Pos - 1;
            skipEnd = skipBegin + rn;
        }
    }

    // A match starts and ends where the caret may stand (not before a combining mark, which the
    // caret never parts from its character: "aaa" is not found in "aaa" + a combining accent),
    // and between words when whole words count.
    const TQedEncoding enc = Encoding();
    auto edges = [&](const char* t, std::int32_t len, std::int32_t i) {
        const std::string_view text(t, std::size_t(len));
        auto caretStop = [&](std::size_t at) { return IsCaretStop(enc, text, at); };
        if (!caretStop(std::size_t(i)) || !caretStop(std::size_t(i + m))) return false;
        return !wholeWords ||
               ((i == 0 || IsDelimiter(t[i - 1])) && (i + m >= len || IsDelimiter(t[i + m])));
    };
    auto inReplaced = [&](std::int32_t para, std::int32_t i) {
        return para == skipPara && i < skipEnd && i + m > skipBegin;
    };

    bool found = false;
    TParaPos match;
    TParaPos lastReplacementEnd{0, 0};
    while (at.Para >= scopeStart.Para && at.Para <= scopeEnd.Para) {
        const TParaNode* n = store_->GetPara(at.Para);
        if (!n) break;
        const std::int32_t len = n->Length;
        const char* t = scan.Prepare(n->chars(), len);
        const std::int32_t lo = at.Para == scopeStart.Para ? scopeStart.Pos - 1 : 0;
        const std::int32_t hi = at.Para == scopeEnd.Para ? std::min(scopeEnd.Pos - 1, len) : len;
        std::int32_t hit = -1;
        if (!backward) {
            std::int32_t from = std::max(at.Pos - 1, lo);
            while ((hit = scan.Find(t, from, hi)) >= 0 &&
                   (!edges(t, len, hit) || inReplaced(at.Para, hit)))
                from = hit + 1;
        } else {
            // The last match inside the characters before the current position.
            const std::int32_t prefix = std::min(at.Pos - 1, hi);
            for (std::int32_t from = lo, h; (h = scan.Find(t, from, prefix)) >= 0; from = h + 1)
                if (edges(t, len, h) && !inReplaced(at.Para, h)) hit = h;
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
        if (match.Para == skipPara && hit < skipBegin) {
            skipBegin += rn - m;
            skipEnd += rn - m;
        }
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
