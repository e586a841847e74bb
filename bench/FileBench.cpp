// Loading, saving and painting a document with the HTML editor, against QPlainTextEdit and a
// plain write() of the same bytes, in the same run.

#include "BenchSupport.h"
#include "BenchText.h"
#include "editor/HtmlEditor.h"
#include "editor/qt/QedEditorWidget.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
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

void loadPlainTextEdit(benchmark::State& st, const std::string& file) {
    for (auto _ : st) {
        auto edit = std::make_unique<QPlainTextEdit>();
        QFile f(QString::fromStdString(file));
        f.open(QIODevice::ReadOnly);
        edit->setPlainText(QString::fromLatin1(f.readAll()));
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
    {"Save/Editor", Save_Editor, 5},
    {"Save/WriteCall", Save_WriteCall, 5},
    {"Save/WriteAndFlush", Save_WriteAndFlush, 5},
    {"Paint/Editor", Paint_Editor, 50},
    {"Paint/QPlainTextEdit", Paint_QPlainTextEdit, 50},
};

const std::vector<Comparison> kComparisons = {
    {"load 10 MB CR LF file", "LoadCrLf/Editor", "LoadCrLf/QPlainTextEdit", ">= 5x"},
    {"load 10 MB LF file", "LoadLf/Editor", "LoadLf/QPlainTextEdit", ">= 5x"},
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
    const int rc = runBenchmarks(argc, argv, kBenchmarks, kComparisons);
    std::error_code ec;
    fs::remove_all(folder(), ec);
    return rc;
}
