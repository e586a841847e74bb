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
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace bench;
namespace fs = std::filesystem;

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
        std::ofstream(n, std::ios::binary) << text();
        return n;
    }();
    return name;
}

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
    static const std::string t = generateUtf8Html(kLines * 5 / 6);
    return t;
}
const std::string& utf8File() {
    static const std::string name = [] {
        const std::string n = (folder() / "utf8.htm").string();
        std::ofstream(n, std::ios::binary) << utf8Text();
        return n;
    }();
    return name;
}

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

void LoadUtf8_Editor(benchmark::State& st) {
    loadEditor(st, utf8File());
}
void LoadUtf8_QPlainTextEdit(benchmark::State& st) {
    loadPlainTextEdit(st, utf8File(), true);
}

// Ctrl+End then End on the UTF-8 page, from its top: the columns of the last line are
// measured character by character.
void EndUtf8_Editor(benchmark::State& st) {
    qed::TQedHtmlEditor ed;
    ed.LoadFromFile(utf8File());
    for (auto _ : st) {
        ed.SetCaretPosition(1, 1);
        ed.ExecuteCommand(qed::ccLastPage);
        ed.ExecuteCommand(qed::ccEnd);
        benchmark::DoNotOptimize(ed.Caret());
    }
}
void EndUtf8_QPlainTextEdit(benchmark::State& st) {
    QPlainTextEdit edit;
    edit.setPlainText(QString::fromUtf8(utf8Text().data(), qsizetype(utf8Text().size())));
    for (auto _ : st) {
        edit.moveCursor(QTextCursor::Start);
        edit.moveCursor(QTextCursor::End);
        benchmark::DoNotOptimize(edit.textCursor().position());
    }
}

// 1,000 characters typed in the middle of the UTF-8 page, every other one outside ASCII.
void TypeUtf8_Editor(benchmark::State& st) {
    qed::TQedHtmlEditor ed;
    ed.LoadFromFile(utf8File());
    const std::string chars[] = {"a", "\xC3\xA9", "b", "\xCE\xA9", "c", "\xE6\xBC\xA2"};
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
        QTextCursor c(edit.document()->findBlockByNumber(kLines / 3));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
        for (int i = 0; i < 1000; ++i)
            c.insertText(chars[i % 6]);
    }
}

// Telling the encoding, the part of loading that reads every byte once more.
void Detect_Utf8(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(qed::DetectEncoding(utf8Text(), qed::TQedEncoding::Utf8));
}
void Detect_Ascii(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(qed::DetectEncoding(text(), qed::TQedEncoding::Utf8));
}

void Save_Editor(benchmark::State& st) {
    qed::TQedHtmlEditor ed;
    ed.LoadFromFile(crlfFile());
    const std::string out = (folder() / "saved.htm").string();
    for (auto _ : st)
        ed.SaveToFile(out);
}

// One write() of the same bytes: the least a save can cost, with and without the flush to
// disk that a safe save makes.
void writeOnce(benchmark::State& st, bool flush) {
    const std::string out = (folder() / "written.htm").string();
    for (auto _ : st) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, text().data(), text().size()));
        if (flush) ::fsync(fd);
        ::close(fd);
    }
}
void Save_WriteCall(benchmark::State& st) {
    writeOnce(st, false);
}
void Save_WriteAndFlush(benchmark::State& st) {
    writeOnce(st, true);
}

void Paint_Editor(benchmark::State& st) {
    auto logic = std::make_unique<qed::TQedHtmlEditor>();
    logic->LoadFromFile(crlfFile());
    logic->SetColors(qed::clBlack, qed::clNavy, qed::clRed, qed::clGreen);
    qedqt::QedEditorWidget w(std::move(logic));
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    w.resize(900, 400);
    QCoreApplication::processEvents();
    // Sixty rows in the viewport, whatever the frame and scroll bars take.
    w.resize(900, 60 * w.Logic().LineHeight() + (w.height() - w.viewport()->height()));
    QCoreApplication::processEvents();
    w.Logic().SetTopLine(kLines / 2);
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    if (w.Logic().VisibleRows() != 60) st.SkipWithError("the window does not show 60 rows");
    for (auto _ : st)
        w.render(&image);
}
void Paint_QPlainTextEdit(benchmark::State& st) {
    QPlainTextEdit edit;
    edit.setPlainText(qtext());
    edit.setFont(QFont("Courier New", 10));
    edit.resize(900, 60 * QFontMetrics(edit.font()).lineSpacing() + 2 * edit.frameWidth());
    QImage image(edit.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st)
        edit.render(&image);
}

const std::vector<Registration> kBenchmarks = {
    {"LoadCrLf/Editor", LoadCrLf_Editor, 5},
    {"LoadCrLf/QPlainTextEdit", LoadCrLf_QPlainTextEdit, 2},
    {"LoadLf/Editor", LoadLf_Editor, 5},
    {"LoadLf/QPlainTextEdit", LoadLf_QPlainTextEdit, 2},
    {"LoadUtf8/Editor", LoadUtf8_Editor, 5},
    {"LoadUtf8/QPlainTextEdit", LoadUtf8_QPlainTextEdit, 2},
    {"Detect/Utf8", Detect_Utf8, 20},
    {"Detect/Ascii", Detect_Ascii, 20},
    {"EndUtf8/Editor", EndUtf8_Editor, 200},
    {"EndUtf8/QPlainTextEdit", EndUtf8_QPlainTextEdit, 200},
    {"TypeUtf8/Editor", TypeUtf8_Editor, 5},
    {"TypeUtf8/QPlainTextEdit", TypeUtf8_QPlainTextEdit, 5},
    {"Save/Editor", Save_Editor, 5},
    {"Save/WriteCall", Save_WriteCall, 5},
    {"Save/WriteAndFlush", Save_WriteAndFlush, 5},
    {"Paint/Editor", Paint_Editor, 50},
    {"Paint/QPlainTextEdit", Paint_QPlainTextEdit, 50},
};

const std::vector<Comparison> kComparisons = {
    {"load 10 MB CR LF file", "LoadCrLf/Editor", "LoadCrLf/QPlainTextEdit", ">= 5x"},
    {"load 10 MB LF file", "LoadLf/Editor", "LoadLf/QPlainTextEdit", ">= 5x"},
    {"load 10 MB UTF-8 file, 1/3 not ASCII", "LoadUtf8/Editor", "LoadUtf8/QPlainTextEdit", "none"},
    {"detecting its encoding (vs loading it)", "Detect/Utf8", "LoadUtf8/Editor", "none"},
    {"detecting an ASCII page's (vs loading it)", "Detect/Ascii", "LoadCrLf/Editor", "none"},
    {"Ctrl+End, End in it", "EndUtf8/Editor", "EndUtf8/QPlainTextEdit", "none"},
    {"type 1,000 characters in it", "TypeUtf8/Editor", "TypeUtf8/QPlainTextEdit", "none"},
    {"save (vs one write call)", "Save/Editor", "Save/WriteCall", "<= 2x slower"},
    {"save (vs one write call + fsync)", "Save/Editor", "Save/WriteAndFlush", "<= 2x slower"},
    {"paint 60 rows (vs QPlainTextEdit)", "Paint/Editor", "Paint/QPlainTextEdit", "none"},
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv); // widgets for QPlainTextEdit and the editor's own widget
    (void)crlfFile();
    (void)lfFile();
    (void)utf8File();
    std::size_t high = 0;
    for (const char c : utf8Text())
        high += static_cast<unsigned char>(c) >= 0x80;
    std::printf("UTF-8 page: %.1f MB, %.0f%% of its bytes outside ASCII\n",
                double(utf8Text().size()) / 1e6, 100.0 * double(high) / double(utf8Text().size()));
    const int rc = runBenchmarks(argc, argv, kBenchmarks, kComparisons);
    std::error_code ec;
    fs::remove_all(folder(), ec);
    return rc;
}
