// File lines longer than a paragraph: cut into several paragraphs on load, and written back as
// the one line they were, through edits and undo.

#include "EngineTestSupport.h"
#include "editor/HtmlEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace qed;
namespace fs = std::filesystem;

namespace {

class Files {
public:
    Files() {
        std::string t = (fs::temp_directory_path() / "quillant-longline-XXXXXX").string();
        dir_ = ::mkdtemp(t.data());
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

private:
    fs::path dir_;
};

// A minified page: tags and words with single blanks, no line break.
std::string minified(std::size_t size) {
    static const std::string unit =
        "<p class=\"x\">Lorem ipsum &amp; dolor</p> <a href=\"#\">b</a>";
    std::string s;
    s.reserve(size + unit.size());
    while (s.size() < size)
        s += unit;
    s.resize(size);
    return s;
}

struct Editor {
    enginetest::RecordingHost host;
    TQedHtmlEditor ed;
    std::vector<ErrorCode> errors;
    Editor() {
        ed.SetHost(&host);
        ed.SetUndoBufferSize(1 << 20); // room to undo edits of whole pieces
        ed.OnError = [this](ErrorCode& c) { errors.push_back(c); };
    }
};

// Equal bytes; on a difference, where it starts rather than megabytes of text.
testing::AssertionResult sameBytes(const std::string& got, const std::string& want) {
    if (got == want) return testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    return testing::AssertionFailure()
           << "sizes " << got.size() << " and " << want.size() << ", first difference at byte " << i
           << ": \"" << got.substr(i, 20) << "\" for \"" << want.substr(i, 20) << "\"";
}

TEST(LongLines, ASevenMegabyteOneLinePageComesBackByteForByte) {
    Files f;
    const std::string page = minified(7 * 1024 * 1024) + "\r\n";
    Editor e;
    e.ed.LoadFromFile(f.Write("page.htm", page));
    EXPECT_GT(e.ed.ParaCount(), 200); // cut into paragraphs the editor can show
    EXPECT_FALSE(e.ed.Modified());
    e.ed.SaveToFile(f.Path("page.htm"));
    EXPECT_TRUE(sameBytes(f.Read("page.htm"), page));
}

TEST(LongLines, ALineEditedInItsMiddleStaysOneLine) {
    Files f;
    const std::string line = minified(70000);
    const std::string file = "<html>\r\n" + line + "\r\nend\r\n";
    Editor e;
    e.ed.LoadFromFile(f.Write("a.htm", file));
    ASSERT_GE(e.ed.ParaCount(), 5); // <html>, three pieces, end, and the final empty one

    // Change a character in the middle piece, and the text of the line before it.
    const std::int32_t middle = 3;
    ASSERT_TRUE(e.ed.Store().Continues(middle));
    e.ed.SetCaretPosition(middle, 100);
    e.ed.ExecuteCommand(ccDel); // a full piece takes a character once it has room
    e.ed.ExecuteCommand(ccChar, 'Z');
    e.ed.SetCaretPosition(1, 6);
    e.ed.ExecuteCommand(ccChar, '!');
    std::string expected = "<html!>\r\n" + line + "\r\nend\r\n";
    const std::size_t at = 8 + 1 + std::size_t(e.ed.ParaLength(2)) + 99;
    expected[at] = 'Z';
    e.ed.SaveToFile(f.Path("b.htm"));
    EXPECT_TRUE(sameBytes(f.Read("b.htm"), expected));

    // Undone, the file is the original again.
    e.ed.Undo();
    e.ed.Undo();
    e.ed.Undo();
    e.ed.SaveToFile(f.Path("c.htm"));
    EXPECT_TRUE(sameBytes(f.Read("c.htm"), file));
    EXPECT_TRUE(e.errors.empty());
}

TEST(LongLines, AnEnterBreaksTheLineWhereItIsPressedAndUndoJoinsItAgain) {
    Files f;
    const std::string line = minified(40000);
    const std::string file = line + "\r\n";
    Editor e;
    e.ed.LoadFromFile(f.Write("a.htm", file));
    ASSERT_TRUE(e.ed.Store().Continues(1));
    const std::int32_t first = e.ed.ParaLength(1);

    // Enter in the first piece: a real line break there, the rest still one line.
    e.ed.SetCaretPosition(1, 11);
    e.ed.KeyDown(VK_RETURN, 0);
    e.ed.SaveToFile(f.Path("b.htm"));
    EXPECT_TRUE(sameBytes(f.Read("b.htm"), line.substr(0, 10) + "\r\n" + line.substr(10) + "\r\n"));

    // Backspace at the start of the line joins the two again: one file line as before.
    e.ed.SetCaretPosition(2, 1);
    e.ed.ExecuteCommand(ccBack);
    EXPECT_EQ(e.ed.ParaLength(1), first);
    e.ed.SaveToFile(f.Path("c.htm"));
    EXPECT_TRUE(sameBytes(f.Read("c.htm"), file));

    // Undo and redo of both edits: the line break comes and goes with the Enter.
    e.ed.Undo();
    e.ed.SaveToFile(f.Path("d.htm"));
    EXPECT_TRUE(sameBytes(f.Read("d.htm"), f.Read("b.htm")));
    e.ed.Undo();
    e.ed.SaveToFile(f.Path("e.htm"));
    EXPECT_TRUE(sameBytes(f.Read("e.htm"), file));
    e.ed.Redo();
    e.ed.Redo();
    e.ed.SaveToFile(f.Path("g.htm"));
    EXPECT_TRUE(sameBytes(f.Read("g.htm"), file));
}

TEST(LongLines, InsertFileKeepsALongLineOneLine) {
    Files f;
    const std::string line = minified(40000);
    Editor e;
    e.ed.InsertString("top\r\n");
    e.ed.SetCaretPosition(2, 1);
    e.ed.InsertFile(f.Write("in.htm", line + "\r\nnext\r\n"));
    e.ed.SaveToFile(f.Path("out.htm"));
    EXPECT_TRUE(sameBytes(f.Read("out.htm"), "top\r\n" + line + "\r\nnext\r\n"));
    e.ed.Undo();
    EXPECT_EQ(enginetest::TextOf(e.ed), "top\n");
    EXPECT_TRUE(e.errors.empty());
}

} // namespace
