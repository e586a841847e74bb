// The paragraph store and its undo history against Qt's own text engine, on the same text and
// in the same run. Prints each figure and, at the end, the ratios.

#include "BenchSupport.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <malloc.h>
#include <random>

namespace {

using namespace bench;

// 1. Loading
void Load_LineScan(benchmark::State& st) {
    // The floor for loading: allocating, copying and finding line ends, with no store built.
    for (auto _ : st) {
        // Merely reading the bytes into memory of our own, as a read() does, and finding the
        // line ends.
        std::unique_ptr<char[]> buf(new char[text().size()]);
        std::memcpy(buf.get(), text().data(), text().size());
        const char* p = buf.get();
        const char* end = p + text().size();
        std::size_t lines = 0, bytes = 0;
        while (p < end) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            const char* e = lf ? lf : end;
            bytes += std::size_t(e - p);
            ++lines;
            p = lf ? lf + 1 : end;
        }
        // Using both totals keeps the scan from being optimised away.
        benchmark::DoNotOptimize(lines + bytes);
    }
}
void Load_Store(benchmark::State& st) {
    for (auto _ : st) {
        // Building the store is timed and freeing it is not, as with Load_QTextDocument.
        auto l = loadStore();
        benchmark::DoNotOptimize(l->ParaCount());
        st.PauseTiming();
        l.reset();
        st.ResumeTiming();
    }
}
void Load_QTextDocument(benchmark::State& st) {
    for (auto _ : st) {
        auto d = loadDocument();
        benchmark::DoNotOptimize(d->blockCount());
        st.PauseTiming();
        d.reset();
        st.ResumeTiming();
    }
}

// 2. Typing 10,000 characters at the middle paragraph
void Type_Store(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        auto l = loadStore();
        st.ResumeTiming();
        // pos grows by one each time, so the characters form one run at the middle paragraph, as
        // typing does.
        std::int32_t pos = 5;
        for (int i = 0; i < 10000; ++i) {
            const char c = char('a' + i % 26);
            l->InsertChars(kLines / 2, pos++, 1, &c);
        }
        st.PauseTiming();
        l.reset();
        st.ResumeTiming();
    }
}

// 3. Reading 100,000 random display lines
void ReadLines(benchmark::State& st, bool wrap) {
    // Loaded once: reading lines changes nothing.
    auto l = loadStore(wrap);
    // With wrapping on, column 30 makes many more display lines than there are paragraphs, so
    // LineCount() is larger than kLines.
    if (wrap) l->SetWrapColumn(30);
    // A fixed seed gives the same line numbers in every run.
    std::mt19937 rng(7);
    for (auto _ : st) {
        std::size_t sum = 0;
        for (int i = 0; i < 100000; ++i) {
            const qed::TLineRef r =
                l->GetLine(std::int32_t(rng() % std::uint32_t(l->LineCount())) + 1);
            // Adding the first byte makes each read touch the line's text as well as its length.
            sum += std::size_t(r.Length) + std::size_t(r.Text[0]);
        }
        benchmark::DoNotOptimize(sum);
    }
}
void ReadLines_Store(benchmark::State& st) {
    ReadLines(st, false);
}
void ReadLinesWrapped_Store(benchmark::State& st) {
    ReadLines(st, true);
}
void ReadLines_QTextDocument(benchmark::State& st) {
    auto d = loadDocument();
    std::mt19937 rng(7);
    for (auto _ : st) {
        std::size_t sum = 0;
        for (int i = 0; i < 100000; ++i) {
            // Blocks are numbered from 0, so the remainder by kLines is already in range.
            const QTextBlock b = d->findBlockByNumber(int(rng() % std::uint32_t(kLines)));
            sum += std::size_t(b.text().size());
        }
        benchmark::DoNotOptimize(sum);
    }
}

// 4. A full rewrap at column 80
void Rewrap_Store(benchmark::State& st) {
    auto l = loadStore();
    for (auto _ : st) {
        // The wrap column is set before wrapping is turned on, and wrapping is turned off while
        // timing is paused. Each iteration therefore times one full wrap of an unwrapped store.
        l->SetWrapColumn(80);
        l->SetWordWrap(true);
        benchmark::DoNotOptimize(l->LineCount());
        st.PauseTiming();
        l->SetWordWrap(false);
        st.ResumeTiming();
    }
}
void Rewrap_QTextDocument(benchmark::State& st) {
    auto d = loadDocument();
    QFont f("Courier New");
    d->setDefaultFont(f);
    // The width of 80 'x' characters in the chosen font stands for column 80.
    const qreal width = QFontMetricsF(f).horizontalAdvance(QString(80, 'x'));
    for (auto _ : st) {
        d->setTextWidth(width);
        benchmark::DoNotOptimize(d->size().height()); // lays the whole text out
        st.PauseTiming();
        // A width of -1 removes the wrap width again before the next iteration.
        d->setTextWidth(-1);
        st.ResumeTiming();
    }
}

// 5. Undoing and redoing a 10,000-character typed run
void UndoRedo_Store(benchmark::State& st) {
    // Uses a larger undo parameter than loadStore's default of 8192, and the run is typed before
    // any timing.
    auto l = loadStore(false, 65535);
    std::int32_t pos = 5;
    for (int i = 0; i < 10000; ++i) {
        const char c = char('a' + i % 26);
        l->InsertChars(kLines / 2, pos++, 1, &c);
    }
    // Receives the caret position Undo and Redo report; it is not read.
    qed::TParaPos caret;
    for (auto _ : st) {
        // Undo followed by Redo leaves the store as typed, so the same history serves every
        // iteration.
        l->Undo(caret);
        l->Redo(caret);
    }
    benchmark::DoNotOptimize(l->ByteCount());
}
void UndoRedo_QTextDocument(benchmark::State& st) {
    auto d = loadDocument();
    QTextCursor cur(d->findBlockByNumber(kLines / 2));
    cur.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
    for (int i = 0; i < 10000; ++i)
        cur.insertText(QString(QChar('a' + i % 26)));
    for (auto _ : st) {
        d->undo();
        d->redo();
    }
    benchmark::DoNotOptimize(d->characterCount());
}

// The fourth field, where given, replaces the default of five repetitions for the slow
// QTextDocument runs.
const std::vector<Registration> kBenchmarks = {
    {"Load/LineScan", Load_LineScan, 10},
    {"Load/Store", Load_Store, 3},
    {"Load/QTextDocument", Load_QTextDocument, 1, 3},
    {"Type/Store", Type_Store, 3},
    {"Type/QTextDocument", TypeIntoQTextDocument, 1, 3},
    {"ReadLines/Store", ReadLines_Store, 3},
    {"ReadLinesWrapped/Store", ReadLinesWrapped_Store, 3},
    {"ReadLines/QTextDocument", ReadLines_QTextDocument, 1},
    {"Rewrap/Store", Rewrap_Store, 2},
    {"Rewrap/QTextDocument", Rewrap_QTextDocument, 1, 3},
    {"UndoRedo/Store", UndoRedo_Store, 20},
    {"UndoRedo/QTextDocument", UndoRedo_QTextDocument, 2},
};

// In "<= 3x slower", the Load/Store median may be at most three times Load/LineScan's, and the
// ratio prints as ours over the reference. For example, 60 ms against 25 ms gives 2.40x, met.
const std::vector<Comparison> kComparisons = {
    {"load 200,000 lines (vs QTextDocument)", "Load/Store", "Load/QTextDocument", ">= 5x"},
    {"load (vs reading + finding line ends)", "Load/Store", "Load/LineScan", "<= 3x slower"},
    {"type 10,000 characters", "Type/Store", "Type/QTextDocument", ">= 5x"},
    {"read 100,000 random lines", "ReadLines/Store", "ReadLines/QTextDocument", ">= 5x"},
    // QTextDocument has no wrapped lines to read without a layout: ours alone.
    {"read 100,000 random lines, wrapped", "ReadLinesWrapped/Store", nullptr, "none"},
    // Byte columns against a layout that shapes every glyph: not the same work, shown as it is.
    {"rewrap at column 80 (vs QTextDocument layout)", "Rewrap/Store", "Rewrap/QTextDocument",
     "none"},
    {"undo + redo a 10,000-char run", "UndoRedo/Store", "UndoRedo/QTextDocument", ">= 5x"},
};

} // namespace

int main(int argc, char** argv) {
    // Runs after the benchmarks are registered and the text is generated, but before any is
    // measured.
    return runBenchmarks(argc, argv, kBenchmarks, kComparisons, [] {
        // Memory of the loaded text, from the allocator's own count.
        auto inUse = [] {
            const auto m = mallinfo2();
            // uordblks counts bytes in allocated heap blocks and hblkhd bytes in mmap'ed chunks.
            return m.uordblks + m.hblkhd; // small blocks and mapped chunks
        };
        // runBenchmarks has generated the text already, so its own memory is in both readings and
        // drops out of the difference.
        const std::size_t before = inUse();
        auto store = loadStore();
        const std::size_t after = inUse();
        // The store is still alive here, so its memory is counted. For example, 20 MB held for a
        // 10 MB text prints 2.00x.
        std::printf(
            "text: %d lines, %zu bytes; the loaded store holds %zu bytes of memory (%.2fx)\n\n",
            kLines, text().size(), after - before, double(after - before) / double(text().size()));
    });
}
