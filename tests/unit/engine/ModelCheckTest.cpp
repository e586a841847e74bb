// A long random sequence of edits, checked after every step against a plain model of the text
// (a vector of strings with its own bookmarks); then everything undone and redone again.

#include "EngineTestSupport.h"
#include "editor/Wrap.h"
#include "tests/support/PastedLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace qed;
using namespace enginetest;

namespace {

// The text as a list of strings, changed by the rules the store promises.
struct Model {
    // The model starts as one empty paragraph, as a new store does. Paragraphs are numbered from 1
    // everywhere, so paragraph p is text[p - 1].
    Paras text{""};
    // Ten bookmarks. A Para of 0 means unset, and the rules below clear a bookmark to that value
    // when the text under it is removed.
    std::array<TParaPos, 10> marks{};
    // Longest paragraph allowed. run() lowers it to 40, together with the store's own limit, for
    // the limited configurations.
    std::int32_t limit = 32767;

    std::int32_t len(std::int32_t p) const { return std::int32_t(text[std::size_t(p - 1)].size()); }
    std::string& at(std::int32_t p) { return text[std::size_t(p - 1)]; }

    // Visits only set bookmarks (Para not 0), so no rule moves an unset one into the text.
    template <class F>
    void eachMark(F f) {
        for (auto& m : marks)
            if (m.Para) f(m);
    }

    // Inserting past the end first pads with blanks, and the padding counts against the limit:
    // "ab" with pos 5 gives pad 2, inserts "  x" at 3 and yields "ab  x". Bookmarks at or after
    // the insertion point move right by the whole insertion, so one at the point itself ends up
    // behind the new text.
    ErrorCode insertChars(std::int32_t p, std::int32_t pos, const std::string& s) {
        if (s.empty()) return kOk;
        const std::int32_t pad = std::max(pos - 1 - len(p), 0);
        if (len(p) + pad + std::int32_t(s.size()) > limit) return kErrParaTooLarge;
        if (pad) pos = len(p) + 1;
        const std::string ins = std::string(std::size_t(pad), ' ') + s;
        at(p).insert(std::size_t(pos - 1), ins);
        eachMark([&](TParaPos& m) {
            if (m.Para == p && m.Pos >= pos) m.Pos += std::int32_t(ins.size());
        });
        return kOk;
    }
    // Nothing happens past the paragraph's end or for n <= 0; otherwise n is clipped to what
    // follows pos. Bookmarks inside the removed run are cleared, and those after it shift left by
    // n.
    void deleteChars(std::int32_t p, std::int32_t pos, std::int32_t n) {
        if (pos > len(p) || n <= 0) return;
        n = std::min(n, len(p) - pos + 1);
        at(p).erase(std::size_t(pos - 1), std::size_t(n));
        eachMark([&](TParaPos& m) {
            if (m.Para != p || m.Pos < pos) return;
            if (m.Pos >= pos + n)
                m.Pos -= n;
            else
                m = {};
        });
    }
    // Bookmarks in paragraph p and below move down one paragraph.
    void insertParaBefore(std::int32_t p, const std::string& s) {
        text.insert(text.begin() + (p - 1), s);
        eachMark([&](TParaPos& m) {
            if (m.Para >= p) ++m.Para;
        });
    }
    // Bookmarks in the removed paragraph are cleared, and those below it move up one.
    void deletePara(std::int32_t p) {
        text.erase(text.begin() + (p - 1));
        eachMark([&](TParaPos& m) {
            if (m.Para == p)
                m = {};
            else if (m.Para > p)
                --m.Para;
        });
    }
    // Splitting at position 1 only adds an empty paragraph before p and ignores the indent.
    // Otherwise the tail plus the indent must fit the limit. Trim moves the cut back over blanks
    // before pos, so "ab  cd" split at 5 keeps "ab" and moves "cd". The indent is indent / tabs
    // TABs followed by the remainder in blanks, or all blanks when tabs is 0: 10 with 4 gives two
    // TABs and two blanks.
    ErrorCode split(std::int32_t p, std::int32_t pos, bool trim, std::int32_t indent, int tabs) {
        pos = std::clamp(pos, 1, len(p) + 1);
        if (pos == 1) {
            insertParaBefore(p, "");
            return kOk;
        }
        const std::string tail = at(p).substr(std::size_t(pos - 1));
        if (std::int32_t(tail.size()) + indent > limit) return kErrParaTooLarge;
        std::int32_t cut = pos;
        if (trim)
            while (cut > 1 && isBlank(at(p)[std::size_t(cut - 2)]))
                --cut;
        std::string ind;
        if (indent > 0) {
            if (tabs > 0) ind.assign(std::size_t(indent / tabs), '\t');
            ind.append(std::size_t(tabs > 0 ? indent % tabs : indent), ' ');
        }
        at(p).erase(std::size_t(cut - 1));
        text.insert(text.begin() + p, ind + tail);
        const std::int32_t i = std::int32_t(ind.size());
        // Bookmarks at or after pos follow the tail, shifted by the indent: position 5 in "ab
        // cd", split without indent, becomes 2,1. Bookmarks on the trimmed blanks, between cut and
        // pos, are cleared.
        eachMark([&](TParaPos& m) {
            if (m.Para > p)
                ++m.Para;
            else if (m.Para == p && m.Pos >= pos)
                m = {p + 1, m.Pos - (pos - 1) + i};
            else if (m.Para == p && m.Pos >= cut)
                m = {};
        });
        return kOk;
    }
    // Joining the last paragraph does nothing, and pos 1 deletes paragraph p. Otherwise the next
    // paragraph's text goes in at pos, and p is padded with blanks when pos lies past its end. The
    // limit therefore counts the longer of pos - 1 and p's length: "abc" joined at 6 becomes "abc
    // " followed by the next text.
    ErrorCode join(std::int32_t p, std::int32_t pos) {
        if (p + 1 > std::int32_t(text.size())) return kOk;
        if (pos == 1) {
            deletePara(p);
            return kOk;
        }
        const std::int32_t l1 = len(p), l2 = len(p + 1);
        if (std::max(pos - 1, l1) + l2 > limit) return kErrCannotJoin;
        const std::string second = at(p + 1);
        if (pos - 1 > l1) at(p).append(std::size_t(pos - 1 - l1), ' ');
        at(p).insert(std::size_t(pos - 1), second);
        text.erase(text.begin() + p);
        // When the text went into the middle of p, bookmarks after it shift right by its length.
        // Bookmarks of the joined paragraph land at their old position plus pos - 1.
        eachMark([&](TParaPos& m) {
            if (m.Para == p && pos <= l1 && m.Pos >= pos)
                m.Pos += l2;
            else if (m.Para > p + 1)
                --m.Para;
            else if (m.Para == p + 1)
                m = {p, m.Pos + pos - 1};
        });
        return kOk;
    }
    // Both ends are clamped into their paragraphs, and an empty or reversed region does nothing.
    // The limit check covers the paragraph the join will build, except when both ends are at
    // column 1: then whole paragraphs go and nothing is joined.
    ErrorCode deleteRegion(std::int32_t p1, std::int32_t pos1, std::int32_t p2, std::int32_t pos2) {
        pos1 = std::clamp(pos1, 1, len(p1) + 1);
        pos2 = std::clamp(pos2, 1, len(p2) + 1);
        if (p1 > p2 || (p1 == p2 && pos1 >= pos2)) return kOk;
        if (p1 == p2) {
            deleteChars(p1, pos1, pos2 - pos1);
            return kOk;
        }
        if (!(pos1 == 1 && pos2 == 1) && pos1 - 1 + len(p2) - (pos2 - 1) > limit)
            return kErrCannotJoin;
        if (pos1 == 1 && pos2 == 1) {
            for (std::int32_t k = p1; k < p2; ++k)
                deletePara(p1);
            return kOk;
        }
        // The same sum was checked above, so the join at the end of the cut first paragraph passes
        // its limit check. With pos1 at 1 that paragraph is empty, and the join at 1 just deletes
        // it.
        deleteChars(p1, pos1, len(p1) - pos1 + 1);
        deleteChars(p2, 1, pos2 - 1);
        for (std::int32_t k = p1 + 1; k < p2; ++k)
            deletePara(p1 + 1);
        return join(p1, len(p1) + 1);
    }
    // oldN is clipped to the characters after pos, and a pos past the end pads with blanks as in
    // insertChars. The limit is checked only when the paragraph grows, so a replacement that does
    // not make it longer is never refused for length.
    ErrorCode replace(std::int32_t p, std::int32_t pos, std::int32_t oldN, const std::string& s) {
        const std::int32_t l = len(p);
        const std::int32_t pad = std::max(pos - 1 - l, 0);
        oldN = std::clamp(oldN, 0, std::max(l - pos + 1, 0));
        const std::int32_t newN = std::int32_t(s.size());
        if (oldN == 0 && newN == 0) return kOk;
        if (pad + newN - oldN > 0 && l + pad + newN - oldN > limit) return kErrParaTooLarge;
        std::string ins = std::string(std::size_t(pad), ' ') + s;
        if (pad) pos = l + 1;
        at(p).replace(std::size_t(pos - 1), std::size_t(oldN), ins);
        const std::int32_t m2 = std::int32_t(ins.size());
        // Bookmarks within the overlap of the old and new text stay put. Those after the old text
        // shift by the size change, and those on old characters beyond the new text are cleared.
        // Replacing "ef" in "defg" at 2 with "X": a mark at 2 stays, one at 3 is cleared, one at 4
        // becomes 3.
        eachMark([&](TParaPos& m) {
            if (m.Para != p || m.Pos < pos + std::min(oldN, m2)) return;
            if (m.Pos >= pos + oldN)
                m.Pos += m2 - oldN;
            else
                m = {};
        });
        return kOk;
    }
    // p and pos give the insertion point on entry and the end of the inserted text on return. Text
    // without an LF is a plain insertion. Otherwise each PastedLines entry is handled in turn. A
    // complete line at column 1 becomes a paragraph of its own before p. Anything else is
    // inserted, and where the line ends the paragraph is split there, trimmed and without indent.
    // An error returns at once, with the lines before it already applied.
    ErrorCode insertText(std::int32_t& p, std::int32_t& pos, const std::string& t) {
        if (t.empty()) return kOk;
        if (t.find('\n') == std::string::npos) {
            const ErrorCode e = insertChars(p, pos, t);
            if (!e) pos += std::int32_t(t.size());
            return e;
        }
        for (const auto& [content, endsLine] : PastedLines(t)) {
            if (endsLine && pos == 1) {
                insertParaBefore(p, content);
            } else {
                if (ErrorCode err = insertChars(p, pos, content)) return err;
                pos += std::int32_t(content.size());
                if (endsLine)
                    if (ErrorCode err = split(p, pos, true, 0, 0)) return err;
            }
            if (endsLine) ++p, pos = 1;
        }
        return kOk;
    }
};

// Drives one store and the model with the same random edits and checks them against each other
// after every step. Then it undoes and redoes the whole recorded history.
class Checker {
public:
    // The wrap column 12 and tab size 4 must match the values compare() passes to wrapParagraph.
    Checker(std::uint32_t seed, std::uint16_t undoSize, bool wrap)
        : rng_(seed), store_(&view_, wrap, undoSize) {
        store_.SetWrapColumn(12);
        store_.SetTabSize(4);
    }

    // Inclusive at both ends.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Up to maxLen characters drawn from letters, blanks, a TAB and a hyphen. With lines set it
    // also draws CR and LF, and LF is twice as likely as CR.
    std::string randomText(int maxLen, bool lines) {
        static const char plain[] = "abcde  \t-";
        static const char withBreaks[] = "abcde  \t-\r\n\n";
        const char* set = lines ? withBreaks : plain;
        const int setLen = int(strlen(set));
        std::string s;
        for (int n = pick(0, maxLen); n > 0; --n)
            s += set[pick(0, setLen - 1)];
        return s;
    }

    // Description of the latest step, shown in failure traces and stored with its undo group.
    std::string lastStep;

    // Index of the bookmark the latest step set, or -1 if it set none.
    int lastMarkSet = -1;

    // Positions run up to three past a paragraph's end, so padding and clamping are exercised.
    // Kinds 0 and 1 share a case, as do 6 and 7, so text insertion and region deletion each come
    // twice as often as the other edits.
    void step() {
        lastStep.clear();
        lastMarkSet = -1;
        const std::int32_t paraCount = std::int32_t(model_.text.size());
        const std::int32_t p = pick(1, paraCount);
        const std::int32_t pos = pick(1, model_.len(p) + 3);
        ErrorCode got = kOk, want = kOk;
        const int kind = pick(0, 9);
        lastStep =
            "kind " + std::to_string(kind) + " at " + std::to_string(p) + "," + std::to_string(pos);
        switch (kind) {
        case 0:
        case 1: {
            const std::string t = randomText(14, true);
            // Store and model each move their own copy of the position. The end positions are
            // compared only when the model accepted the text.
            std::int32_t sp = p, spos = pos, mp = p, mpos = pos;
            lastStep = "insert text at " + std::to_string(p) + "," + std::to_string(pos);
            got = store_.InsertText(sp, spos, t.c_str());
            want = model_.insertText(mp, mpos, t);
            if (!want) {
                EXPECT_EQ((TParaPos{sp, spos}), (TParaPos{mp, mpos}));
            }
            break;
        }
        case 2: { // typing runs, which merge in the history
            const std::string t = randomText(3, false);
            got = store_.InsertChars(p, pos, std::int32_t(t.size()), t.data());
            want = model_.insertChars(p, pos, t);
            break;
        }
        case 3: {
            const int n = pick(1, 4);
            store_.DeleteChars(p, pos, n);
            model_.deleteChars(p, pos, n);
            break;
        }
        case 4: {
            std::int32_t indent = pick(0, 6);
            const int tabs = pick(0, 4);
            const bool trim = pick(0, 1);
            lastStep = "split " + std::to_string(p) + "," + std::to_string(pos) + " indent " +
                       std::to_string(indent) + " tabs " + std::to_string(tabs);
            // asked keeps the indent as requested, so the model gets that value whatever SplitPara
            // does with the variable it is handed.
            const std::int32_t asked = indent;
            got = store_.SplitPara(p, pos, trim, indent, tabs);
            want = model_.split(p, pos, trim, asked, tabs);
            break;
        }
        case 5:
            got = store_.JoinParas(p, pos);
            want = model_.join(p, pos);
            break;
        case 6:
        case 7: {
            // The region ends at most three paragraphs down, clipped to the last. With p2 == p and
            // pos2 < pos the region is reversed, and both store and model must do nothing.
            const std::int32_t p2 = std::min(paraCount, p + pick(0, 3));
            const std::int32_t pos2 = pick(1, model_.len(p2) + 2);
            got = store_.DeleteRegion(p, pos, p2, pos2);
            want = model_.deleteRegion(p, pos, p2, pos2);
            break;
        }
        case 8: {
            const std::string t = randomText(4, false);
            const int oldN = pick(0, 4);
            got = store_.ReplaceChars(p, pos, oldN, t.data(), std::int32_t(t.size()));
            want = model_.replace(p, pos, oldN, t);
            break;
        }
        case 9: {
            const int b = pick(0, 9);
            // Bookmarks are placed only at or before the paragraph's end.
            const TParaPos m{p, std::min(pos, model_.len(p) + 1)};
            store_.SetBookmarkAt(b, m);
            model_.marks[std::size_t(b)] = m;
            lastMarkSet = b;
            break;
        }
        }
        // Refusals must agree too: the same error code, kOk included.
        EXPECT_EQ(got, want);
    }

    // Everything the store says about itself agrees with the model and with a fresh wrap.
    void compare() {
        ASSERT_EQ(paras(store_), model_.text);
        ASSERT_EQ(store_.ParaCount(), std::int32_t(model_.text.size()));
        // Bytes as in a file with a two-byte break between paragraphs and none after the last:
        // {"ab", "c"} gives -2 + 4 + 3 = 5.
        std::int32_t bytes = -2, lines = 0;
        std::vector<std::uint16_t> starts;
        for (std::int32_t p = 1; p <= store_.ParaCount(); ++p) {
            const std::string& s = model_.text[std::size_t(p - 1)];
            bytes += std::int32_t(s.size()) + 2;
            const TParaNode* n = store_.GetPara(p);
            // With wrap on, each paragraph's line starts must equal a fresh wrap of its text. With
            // wrap off, each paragraph is one display line.
            if (store_.WordWrap()) {
                wrapParagraph(s.data(), std::int32_t(s.size()), 12, 4, starts);
                ASSERT_EQ(n->LineCount, std::int32_t(starts.size())) << "paragraph " << p;
                for (std::int32_t k = 1; k <= n->LineCount; ++k)
                    ASSERT_EQ(n->lineStart(k), starts[std::size_t(k - 1)]) << "paragraph " << p;
            } else {
                ASSERT_EQ(n->LineCount, 1);
            }
            lines += n->LineCount;
        }
        ASSERT_EQ(store_.ByteCount(), bytes);
        ASSERT_EQ(store_.LineCount(), lines);
        // Checks one random display line. Its text pointer must be the paragraph's characters at
        // the start of that line; LineToPara gives the paragraph, and in Pos the line within it.
        const std::int32_t line = pick(1, lines);
        const TLineRef r = store_.GetLine(line);
        const TParaPos lp = store_.LineToPara(line);
        const TParaNode* n = store_.GetPara(lp.Para);
        ASSERT_EQ(r.Text, n->chars() + n->lineStart(lp.Pos));
        for (int b = 0; b < 10; ++b)
            ASSERT_EQ(store_.Bookmark(b), model_.marks[std::size_t(b)]);
    }

    // After every edit, view positions (the two carets set in run()) must lie in existing
    // paragraphs, and set bookmarks must not point past the last one.
    void positionsValid() {
        for (const TParaPos& v : view_.positions) {
            ASSERT_GE(v.Para, 1);
            ASSERT_LE(v.Para, store_.ParaCount());
            ASSERT_GE(v.Pos, 1);
        }
        for (int b = 0; b < 10; ++b) {
            const TParaPos m = store_.Bookmark(b);
            if (m.Para) {
                ASSERT_LE(m.Para, store_.ParaCount());
            }
        }
    }

    // The text of every display line, as a full wrap of the model would show it.
    std::vector<std::string> displayLines() {
        std::vector<std::string> out;
        for (std::int32_t line = 1; line <= store_.LineCount(); ++line) {
            const TLineRef r = store_.GetLine(line);
            out.emplace_back(r.Text, std::size_t(r.Length));
        }
        return out;
    }

    // Every display line that differs after a step lies in a range the store reported; lines
    // becomes the display lines after the step.
    void changedLinesReported(std::vector<std::string>& lines) {
        // Lines are compared by index, so a line that merely moved down counts as changed, and so
        // does a line present on one side only. Each of these must fall inside a first-to-last
        // range the store reported.
        const std::vector<std::string> before = std::move(lines);
        lines = displayLines();
        const std::vector<std::string>& after = lines;
        const std::size_t n = std::max(before.size(), after.size());
        for (std::size_t i = 0; i < n; ++i) {
            const bool same = i < before.size() && i < after.size() && before[i] == after[i];
            if (same) continue;
            const std::int32_t line = std::int32_t(i) + 1;
            const bool reported =
                std::any_of(view_.changes.begin(), view_.changes.end(),
                            [&](const auto& c) { return line >= c.first && line <= c.second; });
            ASSERT_TRUE(reported) << "line " << line << " changed unreported";
        }
    }

    // The model before and after one undo group, and where the group ends in the history.
    struct Group {
        // The undo buffer's TopIndex right after the group's step. An undo must start from it, and
        // a redo must end at it.
        std::uint64_t top;
        Paras textBefore, textAfter;
        std::array<TParaPos, 10> marksBefore, marksAfter;
        // Bookmarks set while the group was the newest: typing merged into it later makes
        // their place after an undo a matter of taste, so they are not checked.
        unsigned unchecked = 0;
        // Step number and description, for the trace of this group's undo.
        std::string step;
    };

    std::array<TParaPos, 10> storeMarks() {
        std::array<TParaPos, 10> m;
        for (int b = 0; b < 10; ++b)
            m[std::size_t(b)] = store_.Bookmark(b);
        return m;
    }

    // Bookmarks the group moved come back; one set anew since may be wherever the edits took it.
    void marksReplayed(const std::array<TParaPos, 10>& was, const std::array<TParaPos, 10>& from,
                       const std::array<TParaPos, 10>& to, unsigned unchecked) {
        // A bookmark is checked only if it still stands where the group left it (was equals from)
        // and was not set while the group was the newest.
        for (std::size_t b = 0; b < 10; ++b)
            if (was[b] == from[b] && !(unchecked >> b & 1)) {
                ASSERT_EQ(store_.Bookmark(int(b)), to[b]) << "bookmark " << b;
            }
    }

    void run(int steps, bool limited) {
        if (limited) {
            // The limited runs give store and model a length limit of 40, which a few insertions
            // can reach, so refusals get checked as well.
            store_.SetParaLengthLimit(40);
            model_.limit = 40;
        }
        // Two view positions for positionsValid() to watch.
        view_.positions = {{1, 1}, {1, 1}};
        std::vector<Group> groups;
        std::vector<std::string> lines = displayLines();
        std::size_t mostParas = 0;
        const TUndoBuffer& u = store_.UndoBuffer();
        for (int i = 0; i < steps; ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Paras textBefore = model_.text;
            const auto marksBefore = model_.marks;

            // Read before the step. A step that opens a new group changes both TopIndex and
            // GroupsNumbered.
            const std::uint64_t top = u.TopIndex(), numbered = u.GroupsNumbered();
            view_.changes.clear();
            step();
            SCOPED_TRACE(lastStep);
            compare();
            if (::testing::Test::HasFailure()) return;
            positionsValid();
            changedLinesReported(lines);
            if (::testing::Test::HasFailure()) return;
            // A step that starts a group changes both numbers. Typing merged into the last group
            // leaves TopIndex where that group already ended, so only its after state is updated.
            if (u.UndoCount() == 0) {
                groups.clear(); // nothing of the past can be undone now
            } else if (u.TopIndex() != top && u.GroupsNumbered() != numbered) {
                groups.push_back({u.TopIndex(), textBefore, model_.text, marksBefore, model_.marks,
                                  0, std::to_string(i) + " " + lastStep});
            } else if (!groups.empty() && groups.back().top == u.TopIndex()) {
                groups.back().textAfter = model_.text; // typing merged into the last group
                groups.back().marksAfter = model_.marks;
            }
            // A bookmark set during the newest group is left out of that group's undo check.
            if (lastMarkSet >= 0 && !groups.empty()) groups.back().unchecked |= 1u << lastMarkSet;
            mostParas = std::max(mostParas, model_.text.size());
        }
        EXPECT_GT(mostParas, 8u) << "the random edits never built a text worth the name";

        // Every undo returns to exactly the state before its group; with enough history, to
        // the first.
        std::vector<Group> undone;
        TParaPos caret;
        // Each undo must start at the newest recorded group's TopIndex and restore the text from
        // before that group. The loop ends when the store has nothing more to undo; leftover
        // groups are checked only for the large histories below.
        for (;;) {
            const std::uint64_t top = u.TopIndex();
            const auto was = storeMarks();
            if (!store_.Undo(caret)) break;
            SCOPED_TRACE("undo of step " + (groups.empty() ? "" : groups.back().step));
            ASSERT_FALSE(groups.empty()) << "undo of a group that was never made";
            const Group& g = groups.back();
            ASSERT_EQ(g.top, top);
            ASSERT_EQ(paras(store_), g.textBefore) << "undo left another state";
            marksReplayed(was, g.marksAfter, g.marksBefore, g.unchecked);
            positionsValid();
            undone.push_back(g);
            groups.pop_back();
        }
        // The large histories hold all 1200 steps, so every group must have been undone and the
        // store must no longer be modified.
        if (store_.UndoBuffer().Size() >= 60000) {
            EXPECT_TRUE(groups.empty());
            EXPECT_FALSE(store_.Modified());
        }
        // Redo replays groups in the reverse order of their undo. Each must end at the group's
        // TopIndex with the text from after the group.
        for (;;) {
            const auto was = storeMarks();
            if (!store_.Redo(caret)) break;
            SCOPED_TRACE("redo");
            ASSERT_FALSE(undone.empty()) << "redo of a group never undone";
            const Group& g = undone.back();
            ASSERT_EQ(g.top, u.TopIndex());
            ASSERT_EQ(paras(store_), g.textAfter) << "redo left another state";
            marksReplayed(was, g.marksBefore, g.marksAfter, g.unchecked);
            positionsValid();
            undone.pop_back();
        }
        // After all the redos, the store matches the model as it stood after the last step, byte
        // count included.
        EXPECT_TRUE(undone.empty());
        EXPECT_EQ(paras(store_), model_.text);
        EXPECT_EQ(store_.ByteCount(), [&] {
            std::int32_t b = -2;
            for (auto& s : model_.text)
                b += std::int32_t(s.size()) + 2;
            return b;
        }());
    }

private:
    std::mt19937 rng_;
    // Holds the positions the store must keep valid and the line ranges it reports as changed.
    RecordingView view_;
    // Declared after view_, so the view is already constructed when the constructor hands its
    // address to the store.
    TParaList store_;
    Model model_;
};

// One configuration: undo buffer size, wrap on or off, length limit of 40 or the default, and the
// number of steps per seed.
struct Config {
    const char* name;
    std::uint16_t undoSize;
    bool wrap;
    bool limited;
    int steps; // the large histories hold every step, so undo returns to the start
};

class ModelCheck : public ::testing::TestWithParam<Config> {};

// Runs eight seeds per configuration, each with a fresh Checker. The first failure ends the test,
// and the seed in the trace lets the same sequence be repeated.
TEST_P(ModelCheck, RandomEditsMatchTheModelThenUndoAndRedoEverything) {
    const Config c = GetParam();
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Checker(seed, c.undoSize, c.wrap).run(c.steps, c.limited);
        if (HasFailure()) return;
    }
}

// Five configurations, from a history holding every step to no history at all. The name becomes
// the test's parameter name.
INSTANTIATE_TEST_SUITE_P(Buffers, ModelCheck,
                         ::testing::Values(Config{"large_history", 65000, false, false, 1200},
                                           Config{"large_history_wrapped", 65000, true, false,
                                                  1200},
                                           Config{"tiny_history_wrapped", 300, true, false, 3000},
                                           Config{"small_history_limited", 2000, true, true, 3000},
                                           Config{"no_history", 0, false, true, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
