// Opening a file as a user feels it, each measurement in a process of its own so that no
// figure inherits another's memory: the editor widget shown at 1200 x 800, the file loaded and
// painted, events processed until idle. Prints the CPU time from start to idle, the time from
// open to idle, and the peak memory above the empty window's.

#include "BenchStats.h"
#include "BenchText.h"
#include "editor/HtmlEditor.h"
#include "editor/qt/QedEditorWidget.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace bench;
namespace fs = std::filesystem;
constexpr int kReps = 5;

// A figure of /proc/self/status in MB: "VmHWM:" the highest resident set so far, "VmRSS:"
// the resident set now.
double statusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}

void settle(QWidget& w) {
    QCoreApplication::processEvents();
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&w, &paint);
    QCoreApplication::processEvents();
}

// One measurement in this process: prints "cpu-ms open-ms open-cpu-ms peak-mb now-mb", taken
// at idle with the window still open.
int child(int argc, char** argv, const std::string& what, const std::string& file) {
    const CpuClock cpu;
    QApplication app(argc, argv);
    double openMs = 0, openCpu = 0;
    auto report = [&] {
        std::printf("%.3f %.3f %.3f %.3f %.3f\n", cpu.Ms(), openMs, openCpu, statusMb("VmHWM:"),
                    statusMb("VmRSS:"));
    };
    if (what == "bare" || what == "label") {
        QWidget w;
        w.resize(1200, 800);
        if (what == "label") new QLabel("Quillant32", &w); // the font system starts
        w.show();
        settle(w);
        report();
        return 0;
    }
    auto logic = std::make_unique<qed::TQedHtmlEditor>();
    logic->FixedFont().SetName("Courier New");
    logic->FixedFont().SetSize(-12);
    qed::TQedHtmlEditor* editor = logic.get();
    qedqt::QedEditorWidget w(std::move(logic));
    w.resize(1200, 800);
    w.show();
    settle(w);
    if (what == "open") {
        const auto start = std::chrono::steady_clock::now();
        const CpuClock openClock;
        editor->LoadFromFile(file);
        settle(w);
        openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        openCpu = openClock.Ms();
    }
    report();
    return 0;
}

struct Figures {
    Samples cpu, open, openCpu, peak, now;
};

Figures measure(const char* self, const std::string& what, const std::string& file) {
    Figures f;
    for (int rep = 0; rep < kReps; ++rep) {
        const std::string cmd = std::string("'") + self + "' --child " + what + " '" + file + "'";
        FILE* p = ::popen(cmd.c_str(), "r");
        double c = 0, o = 0, oc = 0, m = 0, r = 0;
        if (!p || std::fscanf(p, "%lf %lf %lf %lf %lf", &c, &o, &oc, &m, &r) != 5)
            std::printf("  (the %s measurement failed)\n", what.c_str());
        if (p) ::pclose(p);
        f.cpu.push_back(c);
        f.open.push_back(o);
        f.openCpu.push_back(oc);
        f.peak.push_back(m);
        f.now.push_back(r);
    }
    return f;
}

std::string cell(const Samples& s) {
    const Spread sp = SpreadOf(s);
    char out[64];
    std::snprintf(out, sizeof out, "%.1f [%.1f - %.1f]", sp.median, sp.min, sp.max);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (argc >= 4 && std::string(argv[1]) == "--child") return child(1, argv, argv[2], argv[3]);

    const fs::path dir =
        fs::temp_directory_path() / ("quillant-open-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Page {
        const char* label;
        fs::path file;
        double mb;
        double allowedMs; // open to idle, as fast as it was when the target was set
    };
    std::vector<Page> pages;
    auto write = [&](const char* label, const char* name, const std::string& text, double ms) {
        std::ofstream(dir / name, std::ios::binary) << text;
        pages.push_back({label, dir / name, double(text.size()) / (1024.0 * 1024.0), ms});
    };
    write("10 MB page", "page10.htm", generateHtml(200000), 110);
    write("7 MB one-line page", "oneline.htm", generateHtml(140000, " "), 80);
    // "--quick" leaves out the 100 MB page.
    if (!(argc >= 2 && std::string(argv[1]) == "--quick"))
        write("100 MB page", "page100.htm", generateHtml(2000000), 0);

    std::printf("each figure: median [min - max] of %d processes\n\n", kReps);
    const Figures bare = measure(argv[0], "bare", "-");
    const Figures label = measure(argv[0], "label", "-");
    const Figures empty = measure(argv[0], "empty", "-");
    const char* row = "%-20s %22s %22s %22s %22s %22s\n";
    std::printf(row, "", "CPU to idle (ms)", "open to idle (ms)", "open CPU (ms)",
                "peak memory (MB)", "memory at idle (MB)");
    std::printf(row, "bare Qt window", cell(bare.cpu).c_str(), "-", "-", cell(bare.peak).c_str(),
                cell(bare.now).c_str());
    std::printf(row, "Qt window, one label", cell(label.cpu).c_str(), "-", "-",
                cell(label.peak).c_str(), cell(label.now).c_str());
    std::printf(row, "empty editor window", cell(empty.cpu).c_str(), "-", "-",
                cell(empty.peak).c_str(), cell(empty.now).c_str());
    const double floor = SpreadOf(empty.peak).median;
    std::vector<Target> targets = {{"start-up CPU (vs bare Qt)", SpreadOf(empty.cpu).median,
                                    SpreadOf(bare.cpu).median, "bare Qt window", "<= 1.5x slower"},
                                   // A window that shows any text starts the font system, which
                                   // the bare window never does.
                                   {"start-up CPU (vs text window)", SpreadOf(empty.cpu).median,
                                    SpreadOf(label.cpu).median, "Qt window, one label", "none"}};
    std::vector<std::pair<std::string, double>> memory;
    for (const Page& page : pages) {
        const Figures f = measure(argv[0], "open", page.file.string());
        std::printf(row, page.label, cell(f.cpu).c_str(), cell(f.open).c_str(),
                    cell(f.openCpu).c_str(), cell(f.peak).c_str(), cell(f.now).c_str());
        memory.push_back(
            {std::string("peak, ") + page.label, (SpreadOf(f.peak).median - floor) / page.mb});
        memory.push_back({std::string("at idle, ") + page.label,
                          (SpreadOf(f.now).median - SpreadOf(empty.now).median) / page.mb});
        if (page.allowedMs > 0)
            targets.push_back({std::string("open ") + page.label, SpreadOf(f.open).median,
                               page.allowedMs, "earlier figure",
                               page.allowedMs == 110 ? "under 110 ms" : "under 80 ms"});
    }
    std::printf("\n");
    PrintTargets(targets);
    std::printf("\n%-36s %10s  %-10s %s\n", "memory above the empty window's", "x the text",
                "target", "");
    for (const auto& [label, ratio] : memory) {
        const bool peak = label.rfind("peak", 0) == 0;
        std::printf("%-36s %9.2fx  %-10s %s\n", label.c_str(), ratio, peak ? "<= 1.3x" : "none",
                    peak ? (ratio <= 1.3 ? "met" : "missed") : "-");
    }
    fs::remove_all(dir);
    return 0;
}
