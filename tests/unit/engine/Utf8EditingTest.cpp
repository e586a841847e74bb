// UTF-8 text in the editor: files keep their bytes and their encoding, and every edit, move,
// column, wrap and search takes a character whole.

#include "EngineTestSupport.h"
#include "editor/HtmlEditor.h"
#include "editor/VirtualKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

using namespace qed;
using namespace enginetest;

namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "qed-utf8-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const char* name) const { return (path / name).string(); }
};

void spit(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

std::string slurp(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct HtmlEditor {
    RecordingHost host;
    TQedHtmlEditor ed;
    HtmlEditor() {
        ed.SetHost(&host);
        ed.SetFontMetrics(8, 16);
        ed.SetClientSize(400, 320);
    }
};

constexpr TQedEncoding U8 = TQedEncoding::Utf8;
constexpr TQedEncoding W1252 = TQedEncoding::Windows1252;

} // namespace

TEST(Utf8Files, EachFileKeepsItsEncodingAndItsBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        TQedEncodingInfo detected;
        std::string eAcute; // "é" as typed at the end, in the file's encoding
    };
    const Case cases[] = {
        {"ascii", "<P>plain</P>\r\n", {U8, false}, "\xC3\xA9"},
        {"utf-8 letters, wide, emoji, combining",
         "Caf\xC3\xA9 \xC2\xBD \xE2\x80\x94 \xCE\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80 "
         "e\xCC\x81\r\n",
         {U8, false},
         "\xC3\xA9"},
        {"utf-8 with a byte-order mark",
         "\xEF\xBB\xBF<P>Caf\xC3\xA9</P>\r\n",
         {U8, true},
         "\xC3\xA9"},
        {"windows-1252 with 80-9F", "\x93quoted\x94 \x80 \x97\r\n", {W1252, false}, "\xE9"},
        {"latin-1", "Caf\xE9\r\n", {W1252, false}, "\xE9"},
        {"utf-8 with one invalid byte", "Caf\xC3\xA9 \xFF\r\n", {W1252, false}, "\xE9"},
        {"meta charset", "<META CHARSET=\"iso-8859-1\">\r\n", {W1252, false}, "\xE9"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        spit(dir / "page.htm", c.bytes);
        HtmlEditor e;
        e.ed.DefaultEncoding = U8;
        e.ed.LoadFromFile(dir / "page.htm");
        EXPECT_EQ(e.ed.EncodingInfo(), c.detected) << c.name;
        e.ed.SaveToFile(dir / "same.htm");
        EXPECT_EQ(slurp(dir / "same.htm"), c.bytes) << c.name;
        // Typing at the end of the text writes the character in the file's own encoding.
        e.ed.SetCaretPosition(1, 1);
        e.ed.ExecuteCommand(ccEnd);
        e.ed.TypeString(EncodeChar(c.detected.Encoding, 0xE9));
        e.ed.SaveToFile(dir / "typed.htm");
        std::string expected = c.bytes;
        expected.insert(expected.size() - 2, c.eAcute);
        EXPECT_EQ(slurp(dir / "typed.htm"), expected) << c.name;
    }
}

TEST(Utf8Files, ReopenReadsTheSameBytesInTheOtherEncoding) {
    TempDir dir;
    spit(dir / "page.htm", "Caf\xC3\xA9\r\n");
    HtmlEditor e;
    e.ed.LoadFromFile(dir / "page.htm");
    EXPECT_EQ(e.ed.Encoding(), U8);
    e.ed.LoadFromFileAs(dir / "page.htm", W1252);
    EXPECT_EQ(e.ed.Encoding(), W1252);
    EXPECT_EQ(e.ed.GetPara(1), "Caf\xC3\xA9");
    e.ed.ExecuteCommand(ccEnd);
    EXPECT_EQ(e.ed.Caret().Col, 6); // two characters of their own now
    e.ed.LoadFromFileAs(dir / "page.htm", U8);
    e.ed.ExecuteCommand(ccEnd);
    EXPECT_EQ(e.ed.Caret().Col, 5);
    // The next plain load goes by the bytes again.
    e.ed.LoadFromFileAs(dir / "page.htm", W1252);
    e.ed.LoadFromFile(dir / "page.htm");
    EXPECT_EQ(e.ed.Encoding(), U8);
}

TEST(Utf8Files, ConvertRewritesTheTextAndUndoTakesItBack) {
    HtmlEditor e;
    e.ed.SetEncodingInfo({U8, false});
    e.ed.InsertString("Caf\xC3\xA9 \xCE\xA9\r\n\xE2\x80\x94");
    e.ed.SetModified(false);
    EXPECT_EQ(e.ed.ConvertTo(W1252), 1u); // only Omega has no Windows-1252 byte
    EXPECT_EQ(e.ed.Encoding(), W1252);
    EXPECT_EQ(TextOf(e.ed), "Caf\xE9 &#937;\n\x97");
    EXPECT_TRUE(e.ed.Modified());
    e.ed.Undo();
    EXPECT_EQ(e.ed.Encoding(), U8);
    EXPECT_EQ(TextOf(e.ed), "Caf\xC3\xA9 \xCE\xA9\n\xE2\x80\x94");
    e.ed.Redo();
    EXPECT_EQ(e.ed.Encoding(), W1252);
    EXPECT_EQ(TextOf(e.ed), "Caf\xE9 &#937;\n\x97");
    EXPECT_EQ(e.ed.ConvertTo(U8), 0u);
    EXPECT_EQ(TextOf(e.ed), "Caf\xC3\xA9 &#937;\n\xE2\x80\x94");
}

TEST(Utf8Files, AConversionThatCannotFitChangesNothing) {
    HtmlEditor e;
    e.ed.SetEncodingInfo({W1252, false});
    e.ed.SetParaLengthLimit(10);
    e.ed.InsertString("\xE9\xE9\xE9\xE9\xE9\xE9\r\nabc\r\n\xE9");
    const std::string before = TextOf(e.ed);
    std::vector<ErrorCode> errors;
    e.ed.OnError = [&](ErrorCode& c) { errors.push_back(c); };
    EXPECT_EQ(e.ed.ConvertTo(U8), 0u); // six letters need twelve bytes in UTF-8
    EXPECT_EQ(errors, std::vector<ErrorCode>{kErrParaTooLarge});
    EXPECT_EQ(e.ed.Encoding(), W1252);
    EXPECT_EQ(TextOf(e.ed), before);
}

namespace {

struct Utf8Fixture : EditorFixture {
    explicit Utf8Fixture(const std::string& text) {
        ed.Store().SetEncoding(U8);
        Load(text);
    }
    void Key(TQedKey k, unsigned shift = 0) { ed.KeyDown(k, shift); }
};

const std::string kMixed = "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80"
                           "e\xCC\x81z"; // a é 漢 😀 é z

} // namespace

TEST(Utf8Editing, CaretMovesOverWholeCharacters) {
    Utf8Fixture f(kMixed);
    // Columns: a 1, é 2, 漢 3-4, 😀 5-6, e+mark 7, z 8, end 9.
    const std::int32_t right[] = {2, 3, 5, 7, 8, 9};
    for (std::int32_t col : right) {
        f.Key(VK_RIGHT);
        EXPECT_EQ(f.Caret().Col, col);
    }
    const std::int32_t left[] = {8, 7, 5, 3, 2, 1};
    for (std::int32_t col : left) {
        f.Key(VK_LEFT);
        EXPECT_EQ(f.Caret().Col, col);
    }
    // A click in the second column of a wide character puts the caret before it.
    f.ed.SetCaretPosition(1, 4);
    EXPECT_EQ(f.Caret().Col, 3);
    EXPECT_EQ(f.ed.CaretParaPos().Pos, 4);
    // Shift+Right selects a whole character.
    f.Key(VK_RIGHT, ssShift);
    EXPECT_EQ(f.ed.SelectionText(), "\xE6\xBC\xA2");
}

TEST(Utf8Editing, MarksALineBeginsWithTakeAColumnOfTheirOwn) {
    // Two combining marks with no letter before them, then "b" and "c": the caret stands
    // before the marks, after them, after "b" and after "c", each in a column of its own.
    const std::string marks = "\xCC\x81\xCC\x88";
    Utf8Fixture f(marks + "bc");
    const std::int32_t right[] = {5, 6, 7, 7}, rightCols[] = {2, 3, 4, 4};
    for (int i = 0; i < 4; ++i) {
        f.Key(VK_RIGHT);
        EXPECT_EQ(f.ed.CaretParaPos().Pos, right[i]);
        EXPECT_EQ(f.Caret().Col, rightCols[i]);
    }
    for (int i = 0; i < 3; ++i)
        f.Key(VK_LEFT);
    EXPECT_EQ(f.ed.CaretParaPos().Pos, 1);
    f.ed.SetCaretPosition(1, 2);
    EXPECT_EQ(f.ed.CaretParaPos().Pos, 5);
    // A search for the marks and their neighbour selects all of it.
    EXPECT_TRUE(f.ed.Search(marks + "b", soWholeText | soMatchCase));
    EXPECT_EQ(f.ed.SelectionText(), marks + "b");
    // A line of marks alone still has two places for the caret.
    Utf8Fixture alone(marks);
    alone.Key(VK_END);
    EXPECT_EQ(alone.Caret().Col, 2);
    EXPECT_TRUE(alone.ed.Search(marks, soWholeText | soMatchCase));
    EXPECT_EQ(alone.ed.SelectionText(), marks);
    // Delete takes the marks together.
    f.ed.SetCaretPosition(1, 1);
    f.Key(VK_DELETE);
    EXPECT_EQ(f.ed.GetPara(1), "bc");
}

TEST(Utf8Editing, EnterOverASelectionPutsTheBreakInItsPlace) {
    // The selection runs from after "a" to the start of a line of a lone mark: deleting it
    // alone would put the mark on the "a"; Enter puts a line break in its place instead.
    Utf8Fixture f("a\r\nb\r\n\xCC\x81");
    f.ed.SetSelection(1, 2, 3, 1, true);
    f.Key(VK_RETURN);
    EXPECT_EQ(f.Text(), "a\n\xCC\x81");
    EXPECT_EQ(f.ed.CaretParaPos(), (TParaPos{2, 1}));
}

TEST(Utf8Editing, BackspaceAndDeleteTakeWholeCharacters) {
    Utf8Fixture f(kMixed);
    f.ed.ExecuteCommand(ccEnd);
    const char* afterBack[] = {"a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80"
                               "e\xCC\x81",
                               "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80"
                               "e", // the mark goes, its letter stays
                               "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80",
                               "a\xC3\xA9\xE6\xBC\xA2",
                               "a\xC3\xA9",
                               "a",
                               ""};
    for (const char* text : afterBack) {
        f.Key(VK_BACK);
        EXPECT_EQ(f.Text(), text);
    }
    f.Load(kMixed);
    const char* afterDelete[] = {"\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80"
                                 "e\xCC\x81z",
                                 "\xE6\xBC\xA2\xF0\x9F\x98\x80"
                                 "e\xCC\x81z",
                                 "\xF0\x9F\x98\x80"
                                 "e\xCC\x81z",
                                 "e\xCC\x81z",
                                 "z", // a letter goes with its marks
                                 ""};
    for (const char* text : afterDelete) {
        f.Key(VK_DELETE);
        EXPECT_EQ(f.Text(), text);
    }
}

TEST(Utf8Editing, OverwriteReplacesOneWholeCharacter) {
    Utf8Fixture f("\xE6\xBC\xA2x");
    f.ed.SetInsertMode(false);
    f.ed.TypeString("\xC3\xA9");
    EXPECT_EQ(f.Text(), "\xC3\xA9x");
    f.ed.ExecuteCommand(ccChar, 'y');
    EXPECT_EQ(f.Text(), "\xC3\xA9y");
}

TEST(Utf8Editing, ColumnsCountWideCharactersAndTabs) {
    Utf8Fixture f("\xE6\xBC\xA2\tx\xC3\xA9y");
    f.ed.ExecuteCommand(ccEnd);
    EXPECT_EQ(f.Caret().Col, 12); // 漢 1-2, TAB to 8, x 9, é 10, y 11
    f.Key(VK_LEFT);
    f.Key(VK_LEFT);
    EXPECT_EQ(f.Caret().Col, 10);
    EXPECT_EQ(f.ed.CaretParaPos().Pos, 6);
    std::int32_t col = 0;
    f.ed.GetCaretPosition(col);
    EXPECT_EQ(col, 10);
}

TEST(Utf8Editing, WrapKeepsCharactersWhole) {
    Utf8Fixture f("");
    f.ed.SetWordWrap(true);
    f.ed.SetWrapColumn(4);
    f.ed.InsertString("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE6\xBC\xA2\xE6\xBC\xA2");
    EXPECT_EQ(f.ed.LineCount(), 3);
    EXPECT_EQ(f.ed.GetStringLine(1), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(f.ed.GetStringLine(2), "\xC3\xA9\xE6\xBC\xA2");
    EXPECT_EQ(f.ed.GetStringLine(3), "\xE6\xBC\xA2");
}

TEST(Utf8Editing, SearchIgnoringCaseFoldsWholeLetters) {
    struct Case {
        const char* text;
        const char* find;
        bool matchCase;
        bool found;
    };
    const Case cases[] = {
        {"caf\xC3\xA9", "CAF\xC3\x89", false, true}, // é = É
        {"caf\xC3\xA9", "CAF\xC3\x89", true, false},
        {"\xCE\xA9mega", "\xCF\x89MEGA", false, true},                         // Ω = ω
        {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\x98\xD0\xA0", false, true}, // Мир = мИР
        {"na\xC3\xAFve", "NA\xC3\x8FVE", false, true},
        {"\xC3\xA9", "\xC3", false, false}, // never half a character
    };
    for (const Case& c : cases) {
        Utf8Fixture f(c.text);
        const std::uint8_t options = soWholeText | (c.matchCase ? soMatchCase : 0);
        EXPECT_EQ(f.ed.Search(c.find, options), c.found) << c.text << " / " << c.find;
        if (c.found) {
            EXPECT_EQ(f.ed.SelectionText(), c.text) << c.text;
        }
    }
}

// Random valid UTF-8 text under random edits, against a model that works on code points.
TEST(Utf8Editing, RandomEditsMatchACodePointModel) {
    std::mt19937 rng(16);
    const char32_t pool[] = {'a', 'b', ' ', '<', '>', 0xE9, 0xBD, 0x2014, 0x3A9, 0x6F22, 0x1F600};
    for (int round = 0; round < 40; ++round) {
        std::u32string model;
        std::size_t caret = 0; // in code points
        Utf8Fixture f("");
        for (int step = 0; step < 60; ++step) {
            switch (rng() % 6) {
            case 0:
            case 1: { // type
                const char32_t c = pool[rng() % std::size(pool)];
                f.ed.TypeString(EncodeChar(U8, c));
                model.insert(caret++, 1, c);
                break;
            }
            case 2: // Backspace
                f.Key(VK_BACK);
                if (caret > 0) model.erase(--caret, 1);
                break;
            case 3: // Delete
                f.Key(VK_DELETE);
                if (caret < model.size()) model.erase(caret, 1);
                break;
            case 4: // Left
                f.Key(VK_LEFT);
                if (caret > 0) --caret;
                break;
            default: // Right
                f.Key(VK_RIGHT);
                if (caret < model.size()) ++caret;
                break;
            }
            ASSERT_EQ(f.Text(), EncodeText(U8, model)) << "round " << round << " step " << step;
            ASSERT_EQ(f.ed.CaretParaPos().Pos,
                      std::int32_t(EncodeText(U8, model.substr(0, caret)).size()) + 1)
                << "round " << round << " step " << step;
        }
        // Undoing everything gives back the empty text.
        TParaPos at;
        while (f.ed.Store().Undo(at)) {
        }
        EXPECT_EQ(f.Text(), "");
    }
}
