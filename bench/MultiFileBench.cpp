// Replacement over files on disk: one big text at 2 MB and 20 MB to show linear growth, a run
// over 5,000 files of 20 KB, and listing a folder of 10,000 files; each against its target.
// The figures are elapsed time: what the run waits for on the disk is what a user waits for.

#include "BenchReport.h"
#include "document/MultiFileReplace.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One match in every 20 bytes: 1,000,000 matches in 20 MB.
std::string text(std::size_t bytes) {
    std::string out;
    out.reserve(bytes);
    while (out.size() + 20 <= bytes)
        out += "kitten on the mat.\r\n";
    return out;
}

void BM_ReplaceInText(benchmark::State& state) {
    const std::string original = text(std::size_t(state.range(0)) << 20);
    const bool matchCase = state.range(1) != 0;
    for (auto _ : state) {
        std::string t = original;
        benchmark::DoNotOptimize(
            ReplaceInText(t, qed::TQedEncoding::Utf8, U"MAT", U"rug", matchCase));
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(original.size()));
}
BENCHMARK(BM_ReplaceInText)
    ->ArgsProduct({{2, 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

struct Folder {
    fs::path dir;
    explicit Folder(int files, std::size_t bytes) {
        std::string name = "mffr-bench-";
        name += std::to_string(::getpid());
        dir = fs::temp_directory_path() / name;
        fs::create_directories(dir);
        const std::string body = text(bytes);
        for (int i = 0; i < files; ++i) {
            std::string name = "f";
            name += std::to_string(i);
            name += ".htm";
            std::ofstream(dir / name, std::ios::binary) << body;
        }
    }
    ~Folder() { fs::remove_all(dir); }
};

// The run as the dialog makes it, until its results are ready. (The disk's freeing of the
// replaced files' old blocks goes on after it, on a thread of its own.)
void BM_ReplaceInFiles(benchmark::State& state) {
    Folder folder(5000, 20 * 1024);
    const auto names = ListFolderFiles(folder.dir.string(), "*.htm");
    bool flip = false;
    for (auto _ : state) {
        // Each round turns the text back, so that every round replaces as much.
        flip = !flip;
        const TReplaceRun run =
            ReplaceInFiles(folder.dir.string(), names, flip ? U"mat" : U"rug",
                           flip ? U"rug" : U"mat", true, qed::TQedEncoding::Utf8);
        if (!run.Error.empty() || run.Lines.size() != names.size())
            state.SkipWithError("the run did not replace in every file");
    }
}
BENCHMARK(BM_ReplaceInFiles)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

void BM_ListFolder(benchmark::State& state) {
    Folder folder(10000, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ListFolderFiles(folder.dir.string(), "*.htm"));
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

const std::vector<bench::Comparison> kTargets = {
    {"replace in 20 MB, 1,000,000 matches", "BM_ReplaceInText/20/0", nullptr, "under 1000 ms"},
    {"the same, match case", "BM_ReplaceInText/20/1", nullptr, "under 1000 ms"},
    {"20 MB against 2 MB (linear)", "BM_ReplaceInText/20/0", "BM_ReplaceInText/2/0",
     "about 10x slower"},
    {"replace over 5,000 files of 20 KB", "BM_ReplaceInFiles", nullptr, "under 3000 ms"},
    {"list a folder of 10,000 files", "BM_ListFolder", nullptr, "under 500 ms"},
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::CollectingReporter reporter;
    reporter.elapsed = true;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::printFigures(reporter);
    bench::printComparison(reporter, kTargets);
    benchmark::Shutdown();
    return 0;
}
