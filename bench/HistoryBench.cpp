// A long history list: reading the file and filling the combo box the dialogs show it in.
// Target: a 10,000-entry list in under 100 ms.

#include "BenchSupport.h"
#include "dialogs/DialogParts.h"
#include "dialogs/HistoryList.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Shared by the writer and by the check that no entry was lost.
constexpr int kEntries = 10000;

// Set in main before any benchmark runs, and read by every round.
QString& historyFile() {
    static QString name;
    return name;
}

void writeHistory(const QString& name) {
    THistory entries;
    entries.reserve(kEntries);
    // k % 97 spreads the entries over 97 sections, so no two entries are the same.
    for (int k = 0; k < kEntries; ++k)
        entries.push_back("http://www.example.org/section" + std::to_string(k % 97) + "/page" +
                          std::to_string(k) + ".htm");
    const std::string bytes = FormatHistory(entries);
    QFile f(name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), qsizetype(bytes.size()));
}

// A new dialog and combo box each round, so filling always starts from empty.
void LoadAndFill(benchmark::State& st) {
    for (auto _ : st) {
        QDialog dialog; // the combo box as a dialog holds it
        QComboBox* combo = EditableCombo(&dialog, "URLCombo", {});
        FillHistoryCombo(combo, LoadHistoryFile(historyFile()));
        benchmark::DoNotOptimize(combo->count());
        if (combo->count() != kEntries) st.SkipWithError("entries lost");
    }
}
const std::vector<bench::Registration> kBenchmarks = {
    {"History/LoadAndFill10000", LoadAndFill, 5},
};
const std::vector<bench::Comparison> kComparisons = {
    {"load and fill 10,000 entries", "History/LoadAndFill10000", nullptr, "under 100 ms"},
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The temporary folder and its history file are removed when main returns, after the
    // benchmarks.
    QTemporaryDir dir;
    historyFile() = dir.filePath("URLS.HIS");
    writeHistory(historyFile());
    return bench::runBenchmarks(argc, argv, kBenchmarks, kComparisons);
}
