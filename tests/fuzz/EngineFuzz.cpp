// The editor engine under a random sequence of commands, checked after each against a model of
// the text: its paragraphs, whose positions must always fall between whole characters. Where a
// command's effect is plain (typing, Enter, Tab, Backspace, Delete, cut, copy, paste, replace
// all) the model predicts the text and the bookmarks; moves, selections, search, word wrap and
// undo and redo must leave a text the model accepts. At the end, undoing everything gives back
// the first text and redoing everything the last.

#include "FuzzSupport.h"
#include "editor/Controller.h"
#include "editor/HtmlEditor.h"
#include "editor/Wrap.h"
#include "tests/support/PastedLines.h"

#include <array>
#include <memory>
#include <vector>

using namespace qed;

namespace {

using Paras = std::vector<std::string>;

class IdleTimer : public TQedPlatformTimer {
public:
    bool Start(std::uint32_t) override { return true; }
    void Stop() override {}
    std::uint32_t TickCount() const override { return 0; }
};

class Host : public TQedNullHost {
public:
    std::string clipboard;
    bool ClipboardText(std::string& text) override {
        text = clipboard;
        return true;
    }
    bool SetClipboardText(const std::string& text) override {
        clipboard = text;
        return true;
    }
};

// The editor with the positions the checks need.
class Editor : public TQedHtmlEditor {
public:
    TParaPos AnchorPP() const { return anchorPP_; }
    Paras Text() {
        Paras out;
        for (std::int32_t p = 1; p <= ParaCount(); ++p)
            out.push_back(GetPara(p));
        return out;
    }
};

// Characters each encoding can hold, typed one at a time.
const char* const kUtf8Chars[] = {"a",
                                  "b",
                                  " ",
                                  "\t",
                                  "<",
                                  ">",
                                  "&",
                                  ";",
                                  "\"",
                                  "x",
                                  "\xC3\xA9",         // é
                                  "\xC3\x89",         // É
                                  "\xCE\xA9",         // Ω
                                  "\xCF\x89",         // ω
                                  "\xE4\xB8\xAD",     // a wide character
                                  "\xF0\x9F\x98\x80", // an emoji
                                  "\xCC\x81"};        // a combining acute accent
const char* const kCp1252Chars[] = {"a",    "b",    " ",    "\t",   "<",    ">",
                                    "&",    ";",    "\"",   "x",    "\xE9", "\xC9",
                                    "\x80", "\x9C", "\xFF", "\xA0", "\x81"};

struct Model {
    TQedEncoding enc;
    Paras text{""};
    std::array<TParaPos, 10> marks{};
    // Deletions leave bookmarks to the store's own rules (its model test holds them): after
    // one, the bookmarks are taken from the editor and only checked to lie between characters.
    bool marksKnown = true;

    std::string& at(std::int32_t p) { return text[std::size_t(p - 1)]; }
    std::int32_t len(std::int32_t p) { return std::int32_t(at(p).size()); }

    // Whether a position (1-based byte) falls between two characters of its paragraph.
    bool boundary(TParaPos pp) {
        if (pp.Para < 1 || pp.Para > std::int32_t(text.size()) || pp.Pos < 1) return false;
        const std::string& s = at(pp.Para);
        const std::size_t b = std::size_t(pp.Pos - 1);
        return b >= s.size() || CharStartAt(enc, s, b) == b;
    }

    // What a text that was valid stays: no edit may cut a UTF-8 character in two.
    // Whether the caret may stand at byte at of t: not inside a character, nor between a
    // character and the combining marks that follow it.
    bool caretStop(const std::string& t, std::size_t at) const { return IsCaretStop(enc, t, at); }

    bool valid() {
        if (enc != TQedEncoding::Utf8) return true;
        for (const std::string& s : text)
            for (std::size_t i = 0; i < s.size();) {
                const int n =
                    Utf8SequenceLength(reinterpret_cast<const unsigned char*>(&s[i]), s.size() - i);
                if (n == 0) return false;
                i += std::size_t(n);
            }
        return true;
    }

    void deleteRegion(TParaPos a, TParaPos b) {
        a.Pos = std::min(a.Pos, len(a.Para) + 1);
        b.Pos = std::min(b.Pos, len(b.Para) + 1);
        if (a.Para == b.Para) {
            at(a.Para).erase(std::size_t(a.Pos - 1), std::size_t(b.Pos - a.Pos));
            // A bookmark on a deleted character goes; one after them moves back.
            for (TParaPos& m : marks)
                if (m.Para == a.Para && m.Pos >= b.Pos)
                    m.Pos -= b.Pos - a.Pos;
                else if (m.Para == a.Para && m.Pos >= a.Pos)
                    m = {};
            return;
        }
        marksKnown = false; // across paragraphs: deletions and a join, the store's own test
        at(a.Para) = at(a.Para).substr(0, std::size_t(a.Pos - 1)) +
                     at(b.Para).substr(std::size_t(b.Pos - 1));
        text.erase(text.begin() + a.Para, text.begin() + b.Para);
    }

    void insertChars(TParaPos p, const std::string& s) {
        std::string& t = at(p.Para);
        if (std::size_t(p.Pos - 1) > t.size()) t.resize(std::size_t(p.Pos - 1), ' ');
        t.insert(std::size_t(p.Pos - 1), s);
        for (TParaPos& m : marks)
            if (m.Para == p.Para && m.Pos >= p.Pos) m.Pos += std::int32_t(s.size());
    }

    // Enter without indent: the tail goes to a new paragraph, blanks before the cut are dropped.
    void split(TParaPos p) {
        std::string& t = at(p.Para);
        const std::int32_t pos = std::min(p.Pos, len(p.Para) + 1);
        if (pos == 1) {
            text.insert(text.begin() + (p.Para - 1), "");
            for (TParaPos& m : marks)
                if (m.Para >= p.Para) ++m.Para;
            return;
        }
        const std::string tail = t.substr(std::size_t(pos - 1));
        std::int32_t cut = pos;
        while (cut > 1 && isBlank(t[std::size_t(cut - 2)]))
            --cut;
        t.erase(std::size_t(cut - 1));
        text.insert(text.begin() + p.Para, tail);
        for (TParaPos& m : marks) {
            if (m.Para > p.Para)
                ++m.Para;
            else if (m.Para == p.Para && m.Pos >= pos)
                m = {p.Para + 1, m.Pos - pos + 1};
            else if (m.Para == p.Para && m.Pos >= cut)
                m = {};
        }
    }

    // A text with line breaks put in as the store puts in a pasted text: each line break
    // (CR LF, LF, or CRs before one) splits, trimming blanks before it; a break at the start of
    // a paragraph puts the line before it whole.
    void insertText(TParaPos p, const std::string& t) {
        for (const auto& [content, endsLine] : PastedLines(t)) {
            if (endsLine && p.Pos == 1) {
                text.insert(text.begin() + (p.Para - 1), content);
                for (TParaPos& m : marks)
                    if (m.Para >= p.Para) ++m.Para;
            } else {
                if (!content.empty()) insertChars(p, content);
                p.Pos += std::int32_t(content.size());
                if (endsLine) split(p);
            }
            if (endsLine) p = {p.Para + 1, 1};
        }
    }

    // The bytes between two positions, CR LF between paragraphs.
    std::string slice(TParaPos a, TParaPos b) {
        std::string out;
        for (std::int32_t p = a.Para; p <= b.Para; ++p) {
            const std::int32_t from = p == a.Para ? std::min(a.Pos, len(p) + 1) : 1;
            const std::int32_t to = p == b.Para ? std::min(b.Pos, len(p) + 1) : len(p) + 1;
            if (to > from) out += at(p).substr(std::size_t(from - 1), std::size_t(to - from));
            if (p < b.Para) out += "\r\n";
        }
        return out;
    }
};

std::string joined(const Paras& paras) {
    std::string out;
    for (const std::string& p : paras)
        out += "[" + p + "]";
    return out;
}

bool before(TParaPos a, TParaPos b) {
    return a.Para < b.Para || (a.Para == b.Para && a.Pos < b.Pos);
}

struct Run {
    fuzz::FuzzInput in;
    Host host;
    TQedController controller{std::make_unique<IdleTimer>()};
    Editor ed;
    Model model;
    int errors = 0;
    const bool trace = std::getenv("FUZZ_TRACE") != nullptr; // each step, for reading a finding
    const char* const* chars;
    int charCount;

    Run(const std::uint8_t* data, std::size_t size) : in(data, size) {
        ed.SetHost(&host);
        ed.SetController(&controller);
        ed.SetFontMetrics(8, 16);
        ed.SetClientSize(8 * 20 + 30, 16 * 6);
        ed.OnError = [this](ErrorCode&) { ++errors; };
        const bool cp1252 = in.Bool();
        model.enc = cp1252 ? TQedEncoding::Windows1252 : TQedEncoding::Utf8;
        ed.SetEncodingInfo({model.enc, false});
        chars = cp1252 ? kCp1252Chars : kUtf8Chars;
        charCount = int(std::size(kUtf8Chars));
        static_assert(std::size(kUtf8Chars) == std::size(kCp1252Chars));
        // Room for every change of the longest inputs; a larger block only costs the sanitizer
        // its bookkeeping on every run.
        ed.SetUndoBufferSize(1u << 17);
        ed.AutoIndent = in.Bool();
        ed.SetTabType(TTabType(in.Range(0, 2)));
        ed.SetWrapAtLeft(in.Bool());
        if (in.Bool()) ed.SetParaLengthLimit(in.Range(8, 40));
    }

    std::string someChars(int most) {
        std::string s;
        for (int n = in.Range(0, most); n > 0; --n)
            s += chars[in.Range(0, charCount - 1)];
        return s;
    }

    // A text with line breaks of every kind, for the clipboard.
    std::string someLines() {
        std::string s;
        for (int n = in.Range(0, 12); n > 0; --n) {
            switch (in.Range(0, 5)) {
            case 0:
                s += "\r\n";
                break;
            case 1:
                s += "\n";
                break;
            case 2:
                s += "\r\r\n";
                break;
            default:
                s += chars[in.Range(0, charCount - 1)];
            }
        }
        return s;
    }

    bool hasMarks() {
        for (const std::string& s : model.text)
            if (s.find("\xCC\x81") != std::string::npos) return true;
        return false;
    }

    void check(const char* what) {
        const Paras now = ed.Text();
        FUZZ_CHECK(now == model.text, std::string("text after ") + what + ": " + joined(now) +
                                          ", not " + joined(model.text));
        FUZZ_CHECK(model.valid(), std::string("a character cut in two by ") + what);
        FUZZ_CHECK(model.boundary(ed.CaretParaPos()),
                   std::string("caret inside a character after ") + what);
        FUZZ_CHECK(model.boundary(ed.AnchorPP()),
                   std::string("anchor inside a character after ") + what);
        const TQedDisplayPos c = ed.Caret();
        FUZZ_CHECK(c.Line >= 1 && c.Line <= ed.LineCount() && c.Col >= 1, "caret on a line");
        for (int b = 0; b < 10; ++b) {
            const TParaPos m = ed.Store().Bookmark(b);
            const TParaPos want = model.marks[std::size_t(b)];
            FUZZ_CHECK(m == want, std::string("bookmark ") + std::to_string(b) + " after " + what +
                                      " at " + std::to_string(m.Para) + "," +
                                      std::to_string(m.Pos) + ", not " + std::to_string(want.Para) +
                                      "," + std::to_string(want.Pos));
            if (m.Para)
                FUZZ_CHECK(model.boundary(m), "bookmark " + std::to_string(b) + " at " +
                                                  std::to_string(m.Para) + "," +
                                                  std::to_string(m.Pos) + " inside a character");
        }
    }

    // Takes the editor's text and bookmarks after a command whose effect is not predicted; the
    // checks of characters still hold.
    void adopt() {
        model.text = ed.Text();
        for (int b = 0; b < 10; ++b)
            model.marks[std::size_t(b)] = ed.Store().Bookmark(b);
    }

    void step() {
        const TParaPos caret = ed.CaretParaPos(), anchor = ed.AnchorPP();
        const bool sel = ed.HasSelection();
        const TParaPos from = before(anchor, caret) ? anchor : caret;
        const TParaPos to = before(anchor, caret) ? caret : anchor;
        const int errorsBefore = errors;
        bool predicted = true;
        const char* what = "?";
        const Model saved = model;
        const int kind = in.Range(0, 24);
        switch (kind) {
        case 0:
        case 1:
        case 2: { // typing one character
            what = "typing";
            const std::string ch = chars[in.Range(0, charCount - 1)];
            if (ch.size() == 1)
                ed.ExecuteCommand(ccChar, ch[0]);
            else
                ed.TypeString(ch);
            if (sel) {
                model.deleteRegion(from, to);
                model.insertChars(from, ch);
            } else if (ed.InsertMode() || caret.Pos > model.len(caret.Para)) {
                model.insertChars(caret, ch);
            } else {
                // Overwriting: the character (with its marks) under the caret gives way.
                const std::string& t = model.at(caret.Para);
                const auto oldN =
                    std::int32_t(NextCaretStop(model.enc, t, std::size_t(caret.Pos - 1)) -
                                 std::size_t(caret.Pos - 1));
                const auto newN = std::int32_t(ch.size());
                model.at(caret.Para).replace(std::size_t(caret.Pos - 1), std::size_t(oldN), ch);
                // A mark in the part both share stays where a new character starts.
                for (TParaPos& m : model.marks) {
                    if (m.Para != caret.Para) continue;
                    if (m.Pos < caret.Pos + std::min(oldN, newN) &&
                        (m.Pos <= caret.Pos || model.boundary(m)))
                        continue;
                    if (m.Pos >= caret.Pos + oldN)
                        m.Pos += newN - oldN;
                    else
                        m = {};
                }
            }
            break;
        }
        case 3: {
            what = "Enter";
            // With AutoIndent the new line starts at the caret's line's indent, or at the
            // caret's column when that is less: predicted where the line is the paragraph
            // (no word wrap) and no selection moves it.
            std::int32_t indent = -1;
            if (ed.AutoIndent && !sel && !ed.WordWrap()) {
                const std::string& t = model.at(caret.Para);
                const auto blanks = std::int32_t(t.find_first_not_of(" \t") == std::string::npos
                                                     ? t.size()
                                                     : t.find_first_not_of(" \t"));
                indent = std::min(columnOfOffset(t.data(), 0, blanks, ed.TabSize(), model.enc),
                                  ed.Caret().Col) -
                         1;
            }
            ed.ExecuteCommand(ccNewLine);
            if (sel) model.deleteRegion(from, to);
            // In overwrite mode Enter only moves to the next line.
            if (!ed.InsertMode()) break;
            if (!ed.AutoIndent) {
                model.split(sel ? from : caret);
            } else if (indent < 0) {
                predicted = false;
            } else {
                // At a line's start the line only moves down: no indent.
                const bool atStart = caret.Pos == 1;
                model.split(caret);
                const int tabs = ed.TabType() == ttReal ? ed.TabSize() : 0;
                std::string fill(std::size_t(tabs > 0 ? indent / tabs : 0), '\t');
                fill.append(std::size_t(tabs > 0 ? indent % tabs : indent), ' ');
                if (!atStart && !fill.empty()) model.insertChars({caret.Para + 1, 1}, fill);
                // Where bookmarks at the break go once the indent is in is the store's own test.
                model.marksKnown = false;
            }
            break;
        }
        case 4:
            what = "Tab";
            ed.ExecuteCommand(ccTab);
            if (ed.TabType() == ttReal && (ed.InsertMode() || sel)) {
                if (sel) model.deleteRegion(from, to);
                model.insertChars(sel ? from : caret, "\t");
            } else {
                predicted = false;
            }
            break;
        case 5:
        case 6:
            what = "Backspace";
            ed.ExecuteCommand(ccBack);
            if (sel) {
                model.deleteRegion(from, to);
            } else if (caret.Pos > 1 && caret.Pos <= model.len(caret.Para) + 1) {
                const std::size_t p =
                    PrevCharStart(model.enc, model.at(caret.Para), std::size_t(caret.Pos - 1));
                model.deleteRegion({caret.Para, std::int32_t(p) + 1}, caret);
            } else {
                predicted = false; // a join; where its bookmarks go is the store's own test
            }
            break;
        case 7:
        case 8:
            what = "Delete";
            ed.ExecuteCommand(ccDel);
            if (sel) {
                model.deleteRegion(from, to);
            } else if (caret.Pos <= model.len(caret.Para)) {
                const std::size_t e =
                    NextCaretStop(model.enc, model.at(caret.Para), std::size_t(caret.Pos - 1));
                model.deleteRegion(caret, {caret.Para, std::int32_t(e) + 1});
            } else {
                predicted = false;
            }
            break;
        case 9: { // moves, plain and extending
            what = "a move";
            static const TQedCommand moves[] = {
                ccLeft,        ccRight,        ccUp,           ccDown,        ccHome,
                ccEnd,         ccWordLeft,     ccWordRight,    ccNextPage,    ccPrevPage,
                ccTopOfPage,   ccBotOfPage,    ccFirstPage,    ccLastPage,    ccExtendLeft,
                ccExtendRight, ccExtendUp,     ccExtendDown,   ccExtendHome,  ccExtendEnd,
                ccExtWordLeft, ccExtWordRight, ccExtendPgDn,   ccExtendPgUp,  ccExtFirstPage,
                ccExtLastPage, ccScrollUp,     ccScrollDown,   ccPageLeft,    ccPageRight,
                ccIns,         ccExtTopOfPage, ccExtBotOfPage, ccGotoMarker0, ccGotoMarker5};
            for (int n = in.Range(1, 4); n > 0; --n)
                ed.ExecuteCommand(moves[in.Range(0, int(std::size(moves)) - 1)]);
            break;
        }
        case 10: { // a selection set directly, or by the mouse
            what = "a selection";
            const int how = in.Range(0, 3);
            const int x = in.Range(0, 200), y = in.Range(0, 100);
            // (Arguments are read one by one: their order of evaluation is the compiler's.)
            if (how == 0) {
                const int l1 = in.Range(1, ed.LineCount()), c1 = in.Range(1, 30);
                const int l2 = in.Range(1, ed.LineCount()), c2 = in.Range(1, 30);
                ed.SetSelection(l1, c1, l2, c2, in.Bool());
            } else if (how == 1) {
                ed.MouseDown(x, y, in.Bool() ? unsigned(ssShift) : 0u);
                const int x2 = in.Range(0, 200), y2 = in.Range(0, 100);
                ed.MouseDrag(x2, y2);
                ed.MouseUp();
            } else if (how == 2) {
                ed.DoubleClick(x, y, 0);
            } else {
                ed.SelectAll(in.Bool());
            }
            break;
        }
        case 11:
            what = "copy";
            ed.ExecuteCommand(ccCopy);
            if (sel) FUZZ_CHECK(host.clipboard == model.slice(from, to), "copied text");
            break;
        case 12:
            what = "cut";
            ed.ExecuteCommand(ccCut);
            if (sel) {
                FUZZ_CHECK(host.clipboard == model.slice(from, to), "cut text");
                model.deleteRegion(from, to);
            }
            break;
        case 13:
        case 14:
            what = "paste";
            if (in.Bool()) host.clipboard = someLines();
            ed.ExecuteCommand(ccPaste);
            if (!host.clipboard.empty()) {
                if (sel) model.deleteRegion(from, to);
                model.insertText(sel ? from : caret, host.clipboard);
            }
            break;
        case 15: { // search
            what = "search";
            const std::string s = someChars(3);
            const std::uint8_t options = in.Byte() & ~(soReplaceAll | soReplaceOnce);
            // Searched for as typed in the whole text, a text that stands in it between two
            // places the caret may stand is found.
            bool there = false;
            if ((options & (soWholeText | soMatchCase | soWholeWords | soSelectionOnly)) ==
                (soWholeText | soMatchCase))
                for (const std::string& t : model.text)
                    for (std::size_t at = s.empty() ? std::string::npos : t.find(s);
                         at != std::string::npos && !there; at = t.find(s, at + 1))
                        there = model.caretStop(t, at) && model.caretStop(t, at + s.size());
            const bool found = ed.Search(s, options);
            FUZZ_CHECK(found || !there, "\"" + s + "\" is in the text but was not found");
            if (found) {
                const TParaPos a = ed.AnchorPP(), c = ed.CaretParaPos();
                const std::string found = before(a, c) ? model.slice(a, c) : model.slice(c, a);
                // A match takes the combining marks after it along: the caret never parts them
                // from their character.
                if (options & soMatchCase)
                    FUZZ_CHECK(found.compare(0, s.size(), s) == 0,
                               "found \"" + found + "\" for \"" + s + "\"");
                FUZZ_CHECK(DecodeText(model.enc, found).size() >= DecodeText(model.enc, s).size(),
                           "found \"" + found + "\" for \"" + s + "\"");
            }
            break;
        }
        case 16: { // replace all in the whole text, case kept
            what = "replace";
            const std::string s = someChars(3), r = someChars(3);
            const bool all = in.Bool();
            if (trace)
                std::fprintf(stderr, "replace \"%s\" with \"%s\"%s\n", s.c_str(), r.c_str(),
                             all ? " everywhere" : "");
            const std::uint8_t options =
                soMatchCase | soWholeText | (all ? soReplaceAll : soReplaceOnce);
            const std::int32_t n = ed.Replace(s, r, options);
            // A replacement that begins with a combining mark makes the character before it
            // whole with it, which a later match may then end before: the count depends on
            // the order the matches are replaced in, which the model does not follow.
            const bool markFirst = r.rfind("\xCC\x81", 0) == 0;
            if (all && !s.empty() && !hasMarks() && !markFirst) {
                // A selection that is the search text is replaced first; the scan from the
                // start then passes over its replacement.
                std::int32_t count = 0, skipPara = 0;
                std::size_t skipBegin = 0, skipEnd = 0;
                if (sel && from.Para == to.Para && model.slice(from, to) == s) {
                    skipPara = from.Para;
                    skipBegin = std::size_t(from.Pos - 1);
                    skipEnd = skipBegin + r.size();
                    model.at(from.Para).replace(skipBegin, s.size(), r);
                    ++count;
                }
                for (std::int32_t p = 1; p <= std::int32_t(model.text.size()); ++p) {
                    std::string& t = model.at(p);
                    for (std::size_t i = t.find(s); i != std::string::npos;) {
                        if (p == skipPara && i < skipEnd && i + s.size() > skipBegin) {
                            i = t.find(s, i + 1);
                            continue;
                        }
                        t.replace(i, s.size(), r);
                        ++count;
                        if (p == skipPara && i < skipBegin) {
                            skipBegin += r.size() - s.size();
                            skipEnd += r.size() - s.size();
                        }
                        i = t.find(s, i + r.size());
                    }
                }
                if (count)
                    FUZZ_CHECK(n == count || errors > errorsBefore,
                               "replaced \"" + s + "\" with \"" + r + "\" " + std::to_string(n) +
                                   " times, not " + std::to_string(count));
                // Bookmarks inside replaced text: the store's own test covers their rules.
                for (int b = 0; b < 10; ++b)
                    model.marks[std::size_t(b)] = ed.Store().Bookmark(b);
            } else {
                predicted = false;
            }
            break;
        }
        case 17:
            what = "word wrap";
            if (in.Bool())
                ed.SetWordWrap(!ed.WordWrap());
            else
                ed.SetWrapColumn(in.Range(1, 30));
            break;
        case 18:
        case 19:
            what = "undo";
            ed.ExecuteCommand(ccUndo);
            predicted = false;
            break;
        case 20:
            what = "redo";
            ed.ExecuteCommand(ccRedo);
            predicted = false;
            break;
        case 21: { // a bookmark at the caret
            what = "a bookmark";
            const int b = in.Range(0, 9);
            ed.SetMarker(b);
            const TParaPos m = ed.Store().Bookmark(b);
            FUZZ_CHECK(m.Para == caret.Para, "bookmark on the caret's paragraph");
            model.marks[std::size_t(b)] = m;
            break;
        }
        case 22:
            what = "typing a text";
            ed.TypeString(someChars(6));
            predicted = false;
            break;
        case 23: {
            what = "the caret placed";
            const int line = in.Range(1, ed.LineCount()), col = in.Range(1, 40);
            ed.SetCaretPosition(line, col);
            break;
        }
        default:
            what = "tab size";
            ed.SetTabSize(in.Range(1, 9));
            break;
        }
        // A refused edit (a limit reached) leaves the text as a model of the limits would:
        // take what the editor holds.
        if (!predicted || errors != errorsBefore) {
            model = saved;
            adopt();
        } else if (!model.marksKnown) {
            for (int b = 0; b < 10; ++b)
                model.marks[std::size_t(b)] = ed.Store().Bookmark(b);
        }
        model.marksKnown = true;
        if (trace) {
            std::string marks;
            for (int b = 0; b < 10; ++b)
                if (const TParaPos m = ed.Store().Bookmark(b); m.Para)
                    marks += " " + std::to_string(b) + "@" + std::to_string(m.Para) + "," +
                             std::to_string(m.Pos);
            std::fprintf(stderr, "%s -> %s caret %d,%d%s\n", what, joined(model.text).c_str(),
                         ed.CaretParaPos().Para, ed.CaretParaPos().Pos, marks.c_str());
        }
        check(what);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run run(data, size);
    // A first text made of the same characters, lines and all.
    run.ed.InsertString(run.someLines());
    run.ed.Store().UndoBuffer().Clear();
    // Records let go from the oldest end when the history is full count from here.
    const std::uint64_t letGo = run.ed.Store().UndoBuffer().TopIndex();
    run.ed.SetCaretPosition(1, 1);
    run.adopt();
    const Paras first = run.model.text;
    for (int steps = 0; !run.in.Empty() && steps < 400; ++steps)
        run.step();
    // What was undone and not done again is redone first, so that the history is one line.
    auto redoAll = [&] {
        TParaPos at;
        while (run.ed.Store().Redo(at)) {
        }
    };
    redoAll();
    const Paras last = run.ed.Text();
    while (run.ed.Store().UndoBuffer().UndoCount() > 0) {
        TParaPos at;
        if (!run.ed.Store().Undo(at)) break;
    }
    const TUndoBuffer& u = run.ed.Store().UndoBuffer();
    // Unless the history was full and let its oldest changes go.
    if (u.DroppedChanges() == 0 && !u.Overflow() && u.TopIndex() == letGo)
        FUZZ_CHECK(run.ed.Text() == first, "undoing everything gives the first text");
    redoAll();
    FUZZ_CHECK(run.ed.Text() == last, "redoing everything gives the last text: " + joined(last) +
                                          " became " + joined(run.ed.Text()));
    return 0;
}
