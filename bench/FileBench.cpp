// Loading, saving and painting a document with the HTML editor, against QPlainTextEdit and a
// plain write() of the same bytes, in the same run.

#include "BenchSupport.h"
#include "BenchText.h"
#include "editor/Encoding.h"
#include "editor/HtmlEditor.h"
#include "editor/qt/QedEditorWidget.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#ifdef HAVE_QSCINTILLA
#include <Qsci/qsciscintilla.h>
#endif
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace bench;
namespace fs = std::filesystem;

// Creates one temporary folder per process on the first call; mkdtemp replaces the XXXXXX with a
// unique suffix, and every later call returns the same path, so all files of the run share it and
// main can remove them together.
const fs::path& folder() {
    static const fs::path dir = [] {
        std::string t = (fs::temp_directory_path() / "quillant-bench-XXXXXX").string();
        return fs::path(::mkdtemp(t.data()));
    }();
    return dir;
}

// The same 10 MB text on disk with CR LF and with LF line ends.
const std::string& crlfFile() {
    static const std::string name = [] {
        const std::string n = (folder() / "crlf.htm").string();
        // The temporary ofstream is destroyed at the end of this statement, which flushes and
        // closes it, so the file is complete before its name is returned; binary mode writes the
        // bytes unchanged.
        std::ofstream(n, std::ios::binary) << text();
        return n;
    }();
    return name;
}

// Same generator as the CR LF page but with "\n" between lines, so the two load benchmarks differ
// only in their line ends.
const std::string& lfFile() {
    static const std::string name = [] {
        const std::string n = (folder() / "lf.htm").string();
        std::ofstream(n, std::ios::binary) << generateHtml(kLines, "\n");
        return n;
    }();
    return name;
}

// A 10 MB UTF-8 page, a third of its bytes outside ASCII.
const std::string& utf8Text() {
    // Multiplying before dividing means integer division truncates only once, keeping the line
    // count within one of five sixths of kLines.
    static const std::string t = generateUtf8Html(kLines * 5 / 6);
    return t;
}
// Writes the very string that utf8Text returns, so the file benchmarks and the in-memory ones
// (EndUtf8, TypeUtf8, Detect) see the same content.
const std::string& utf8File() {
    static const std::string name = [] {
        const std::string n = (folder() / "utf8.htm").string();
        std::ofstream(n, std::ios::binary) << utf8Text();
        return n;
    }();
    return name;
}

// Each round builds a fresh editor, so every load starts from an empty document. ParaCount goes to
// DoNotOptimize so the loaded result is used and the load cannot be dropped.
void loadEditor(benchmark::State& st, const std::string& file) {
    for (auto _ : st) {
        auto ed = std::make_unique<qed::TQedHtmlEditor>();
        ed->LoadFromFile(file);
        benchmark::DoNotOptimize(ed->ParaCount());
        st.PauseTiming(); // the editor's destruction is not part of loading
        ed.reset();
        st.ResumeTiming();
    }
}
void LoadCrLf_Editor(benchmark::State& st) {
    loadEditor(st, crlfFile());
}
void LoadLf_Editor(benchmark::State& st) {
    loadEditor(st, lfFile());
}

// Reads the whole file and hands it over in one setPlainText call. Latin-1 maps each byte to one
// character, so the ASCII files need no UTF-8 decoding; the UTF-8 file passes utf8 so its
// multibyte sequences become single characters.
void loadPlainTextEdit(benchmark::State& st, const std::string& file, bool utf8 = false) {
    for (auto _ : st) {
        auto edit = std::make_unique<QPlainTextEdit>();
        QFile f(QString::fromStdString(file));
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        edit->setPlainText(utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes));
        benchmark::DoNotOptimize(edit->blockCount());
        st.PauseTiming();
        edit.reset();
        st.ResumeTiming();
    }
}
void LoadCrLf_QPlainTextEdit(benchmark::State& st) {
    loadPlainTextEdit(st, crlfFile());
}
void LoadLf_QPlainTextEdit(benchmark::State& st) {
    loadPlainTextEdit(st, lfFile());
}

#ifdef HAVE_QSCINTILLA
// setUtf8 is called before setText so the widget is already in the matching mode when the text
// arrives; lines() is read so the load's result is used.
void loadScintilla(benchmark::State& st, const std::string& file, bool utf8 = false) {
    for (auto _ : st) {
        auto edit = std::make_unique<QsciScintilla>();
        QFile f(QString::fromStdString(file));
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        edit->setUtf8(utf8);
        edit->setText(utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes));
        benchmark::DoNotOptimize(edit->lines());
        st.PauseTiming();
        edit.reset();
        st.ResumeTiming();
    }
}
void LoadCrLf_QScintilla(benchmark::State& st) {
    loadScintilla(st, crlfFile());
}
void LoadUtf8_QScintilla(benchmark::State& st) {
    loadScintilla(st, utf8File(), true);
}
#endif

void LoadUtf8_Editor(benchmark::State& st) {
    loadEditor(st, utf8File());
}
void LoadUtf8_QPlainTextEdit(benchmark::State& st) {
    loadPlainTextEdit(st, utf8File(), true);
}

// Ctrl+End then End on the UTF-8 page, from its top: the columns of the last line are
// measured character by character.
void EndUtf8_Editor(benchmark::State& st) {
    // The file is loaded once, outside the loop, so only the caret moves are timed.
    qed::TQedHtmlEditor ed;
    ed.LoadFromFile(utf8File());
    for (auto _ : st) {
        // Putting the caret back at the top each round makes every round cover the whole document;
        // otherwise later rounds would start at the end and move nowhere.
        ed.SetCaretPosition(1, 1);
        ed.ExecuteCommand(qed::ccLastPage);
        ed.ExecuteCommand(qed::ccEnd);
        benchmark::DoNotOptimize(ed.Caret());
    }
}
void EndUtf8_QPlainTextEdit(benchmark::State& st) {
    QPlainTextEdit edit;
    // Takes the text from memory instead of the file; it holds the same bytes as utf8File.
    edit.setPlainText(QString::fromUtf8(utf8Text().data(), qsizetype(utf8Text().size())));
    for (auto _ : st) {
        // Start first, for the same reason as the editor's reset to the top.
        edit.moveCursor(QTextCursor::Start);
        edit.moveCursor(QTextCursor::End);
        benchmark::DoNotOptimize(edit.textCursor().position());
    }
}

// 1,000 characters typed in the middle of the UTF-8 page, every other one outside ASCII.
void TypeUtf8_Editor(benchmark::State& st) {
    // The document is loaded once, so the typed text piles up across rounds; each round starts
    // again from the same line and column.
    qed::TQedHtmlEditor ed;
    ed.LoadFromFile(utf8File());
    const std::string chars[] = {"a", "\xC3\xA9", "b", "\xCE\xA9", "c", "\xE6\xBC\xA2"};
    // i % 6 cycles through the six entries, so 1,000 characters are 166 full cycles plus the first
    // four entries.
    for (auto _ : st) {
        ed.SetCaretPosition(kLines / 3, 5);
        for (int i = 0; i < 1000; ++i)
            ed.TypeString(chars[i % 6]);
    }
}
void TypeUtf8_QPlainTextEdit(benchmark::State& st) {
    QPlainTextEdit edit;
    edit.setPlainText(QString::fromUtf8(utf8Text().data(), qsizetype(utf8Text().size())));
    const QString chars[] = {"a", QStringLiteral(u"\u00e9"), "b", QStringLiteral(u"\u03a9"),
                             "c", QStringLiteral(u"\u6f22")};
    for (auto _ : st) {
        // A new cursor at the same block each round; insertText leaves the cursor after what it
        // inserted, so the characters go in one after another. Moving right by 4 from the block's
        // start matches the editor's column 5.
        QTextCursor c(edit.document()->findBlockByNumber(kLines / 3));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
        for (int i = 0; i < 1000; ++i)
            c.insertText(chars[i % 6]);
    }
}

// Telling the encoding, the part of loading that reads every byte once more.
void Detect_Utf8(benchmark::State& st) {
    // Scans the in-memory page only, with no file read, so kComparisons can weigh it against
    // loading the same page.
    for (auto _ : st)
        benchmark::DoNotOptimize(qed::DetectEncoding(utf8Text(), qed::TQedEncoding::Utf8));
}
// The same scan over the ASCII text, weighed against loading the CR LF file.
void Detect_Ascii(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(qed::DetectEncoding(text(), qed::TQedEncoding::Utf8));
}

// Each save makes a new file, so that none finds the last one's pages in the cache.
std::string freshName(const char* stem) {
    // One counter shared by every stem, incremented before use: the first call gives
    // "saved-1.htm", the next "written-2.htm" or "saved-2.htm", so no name repeats during the run.
    static int n = 0;
    return (folder() / (stem + std::to_string(++n) + ".htm")).string();
}

// The editor is loaded once; each round saves it to a new name and deletes the file with the clock
// paused.
void Save_Editor(benchmark::State& st) {
    qed::TQedHtmlEditor ed;
    ed.LoadFromFile(crlfFile());
    for (auto _ : st) {
        const std::string out = freshName("saved-");
        ed.SaveToFile(out);
        st.PauseTiming();
        ::unlink(out.c_str());
        st.ResumeTiming();
    }
}

// The least a safe save can cost, done as the editor does it: a temporary file beside the
// target, one write of the bytes, a flush to disk, a rename over the target, a flush of the
// folder.
void Save_SafeWrite(benchmark::State& st) {
    for (auto _ : st) {
        const std::string out = freshName("written-"), temp = out + ".tmp";
        // O_EXCL makes open fail if the file already exists; the fresh name keeps it from
        // existing.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        benchmark::DoNotOptimize(::write(fd, text().data(), text().size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), out.c_str());
        // Syncing the folder makes the renamed entry durable, not just the file's bytes.
        const int dir = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
        st.PauseTiming();
        ::unlink(out.c_str());
        st.ResumeTiming();
    }
}

// Builds the editor, shows it off screen, sizes it to exactly sixty rows and scrolls to the
// middle; only render is timed.
void Paint_Editor(benchmark::State& st) {
    auto logic = std::make_unique<qed::TQedHtmlEditor>();
    logic->LoadFromFile(crlfFile());
    logic->SetColors(qed::clBlack, qed::clNavy, qed::clRed, qed::clGreen);
    qedqt::QedEditorWidget w(std::move(logic));
    // The widget acts as shown, receiving sizes and events, but is never put on a screen.
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    w.resize(900, 400);
    // Lets the show and resize take effect, so the viewport's height reflects the frame and scroll
    // bars before it is measured.
    QCoreApplication::processEvents();
    // Sixty rows in the viewport, whatever the frame and scroll bars take.
    w.resize(900, 60 * w.Logic().LineHeight() + (w.height() - w.viewport()->height()));
    // Delivers the second resize, so VisibleRows below sees the final size.
    QCoreApplication::processEvents();
    // Starts the visible rows in the middle of the document rather than at its top.
    w.Logic().SetTopLine(kLines / 2);
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    // With the error set, the benchmark's loop runs no rounds, so nothing is timed at a wrong
    // height.
    if (w.Logic().VisibleRows() != 60) st.SkipWithError("the window does not show 60 rows");
    for (auto _ : st)
        w.render(&image);
}
void Paint_QPlainTextEdit(benchmark::State& st) {
    QPlainTextEdit edit;
    edit.setPlainText(qtext());
    edit.setFont(QFont("Courier New", 10));
    // Sixty line spacings of the chosen font plus the frame at top and bottom, so both widgets
    // paint about sixty rows.
    edit.resize(900, 60 * QFontMetrics(edit.font()).lineSpacing() + 2 * edit.frameWidth());
    QImage image(edit.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st)
        edit.render(&image);
}

// clang-format off
const std::vector<Registration> kBenchmarks = {
    {"LoadCrLf/Editor", LoadCrLf_Editor, 2},
    {"LoadCrLf/QPlainTextEdit", LoadCrLf_QPlainTextEdit, 1, 3},
#ifdef HAVE_QSCINTILLA
    {"LoadCrLf/QScintilla", LoadCrLf_QScintilla, 1, 3},
#endif
    {"LoadLf/Editor", LoadLf_Editor, 2},
    {"LoadLf/QPlainTextEdit", LoadLf_QPlainTextEdit, 1, 3},
    {"LoadUtf8/Editor", LoadUtf8_Editor, 2},
    {"LoadUtf8/QPlainTextEdit", LoadUtf8_QPlainTextEdit, 1, 3},
#ifdef HAVE_QSCINTILLA
    {"LoadUtf8/QScintilla", LoadUtf8_QScintilla, 1, 3},
#endif
    {"Detect/Utf8", Detect_Utf8, 10},
    {"Detect/Ascii", Detect_Ascii, 10},
    {"EndUtf8/Editor", EndUtf8_Editor, 50},
    {"EndUtf8/QPlainTextEdit", EndUtf8_QPlainTextEdit, 50},
    {"TypeUtf8/Editor", TypeUtf8_Editor, 2},
    {"TypeUtf8/QPlainTextEdit", TypeUtf8_QPlainTextEdit, 1, 3},
    {"Save/Editor", Save_Editor, 2},
    {"Save/SafeWrite", Save_SafeWrite, 2},
    {"Paint/Editor", Paint_Editor, 20},
    {"Paint/QPlainTextEdit", Paint_QPlainTextEdit, 20},
};
// clang-format on

const std::vector<Comparison> kComparisons = {
    {"load 10 MB CR LF file", "LoadCrLf/Editor", "LoadCrLf/QPlainTextEdit", ">= 5x"},
#ifdef HAVE_QSCINTILLA
    {"load 10 MB CR LF file (vs QScintilla)", "LoadCrLf/Editor", "LoadCrLf/QScintilla", "none"},
#endif
    {"load 10 MB LF file", "LoadLf/Editor", "LoadLf/QPlainTextEdit", ">= 5x"},
    {"load 10 MB UTF-8 file, 1/3 not ASCII", "LoadUtf8/Editor", "LoadUtf8/QPlainTextEdit", "none"},
    {"detecting its encoding (vs loading it)", "Detect/Utf8", "LoadUtf8/Editor", "none"},
    {"detecting an ASCII page's (vs loading it)", "Detect/Ascii", "LoadCrLf/Editor", "none"},
#ifdef HAVE_QSCINTILLA
    {"load the UTF-8 file (vs QScintilla)", "LoadUtf8/Editor", "LoadUtf8/QScintilla", "none"},
#endif
    {"Ctrl+End, End in it", "EndUtf8/Editor", "EndUtf8/QPlainTextEdit", "none"},
    {"type 1,000 characters in it", "TypeUtf8/Editor", "TypeUtf8/QPlainTextEdit", "none"},
    {"save (vs a safe write of the same bytes)", "Save/Editor", "Save/SafeWrite", "<= 2x slower"},
    {"paint 60 rows (vs QPlainTextEdit)", "Paint/Editor", "Paint/QPlainTextEdit", "none"},
};

} // namespace

int main(int argc, char** argv) {
    // Keeps any platform already set in the environment; otherwise uses offscreen. It must be set
    // before QApplication reads it.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv); // widgets for QPlainTextEdit and the editor's own widget
    (void)crlfFile();
    (void)lfFile();
    (void)utf8File();
    // Every byte of a multibyte UTF-8 sequence is 0x80 or above, so this counts bytes, not
    // characters: a two-byte character adds 2.
    std::size_t high = 0;
    for (const char c : utf8Text())
        high += static_cast<unsigned char>(c) >= 0x80;
    std::printf("UTF-8 page: %.1f MB, %.0f%% of its bytes outside ASCII\n",
                double(utf8Text().size()) / 1e6, 100.0 * double(high) / double(utf8Text().size()));
    // The three files were written above, before this call, so no benchmark's first round pays for
    // writing them.
    const int rc = runBenchmarks(argc, argv, kBenchmarks, kComparisons);
    std::error_code ec;
    // The error_code overload reports failure in ec instead of throwing, so the return code is
    // still passed on.
    fs::remove_all(folder(), ec);
    return rc;
}
