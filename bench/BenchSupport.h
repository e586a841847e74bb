#pragma once
// What the benchmark programs share: the text, loading it into the store and into
// QTextDocument, and a runner that prints each figure's median and spread and then the ratios
// against the reference measured in the same run, each with its target met or missed.

#include "BenchReport.h"
#include "BenchStats.h"
#include "BenchText.h"
#include "editor/ParaList.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

constexpr int kLines = 200000;

inline const std::string& text() {
    static const std::string t = generateHtml(kLines);
    return t;
}

inline const QString& qtext() {
    static const QString t = QString::fromLatin1(text().data(), qsizetype(text().size()));
    return t;
}

// Appends the text to a store line by line, as a file loader does.
inline void appendText(qed::TParaList& l) {
    const char* p = text().data();
    const char* end = p + text().size();
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        const char* e = lf ? lf : end;
        const char* c = (e > p && e[-1] == '\r') ? e - 1 : e;
        l.AppendLine(p, std::int32_t(c - p), true);
        p = lf ? lf + 1 : end;
    }
}

inline std::unique_ptr<qed::TParaList> loadStore(bool wrap = false, std::uint16_t undo = 8192) {
    auto l = std::make_unique<qed::TParaList>(nullptr, wrap, undo);
    appendText(*l);
    return l;
}

inline std::unique_ptr<QTextDocument> loadDocument() {
    auto d = std::make_unique<QTextDocument>();
    d->setPlainText(qtext());
    return d;
}

// Typing 10,000 characters one by one at the middle of the text, QTextDocument's way: the
// reference for every typing figure.
inline void TypeIntoQTextDocument(benchmark::State& st);

struct Registration {
    const char* name;
    void (*fn)(benchmark::State&);
    int iterations;      // a repetition
    int repetitions = 5; // enough for a median and a spread
};

// Runs the benchmarks inside a Qt application (QTextDocument lays text out with real fonts),
// making one unless the caller has; `before` runs first and may print figures of its own.
// Figures are CPU time: the machine may be shared, and waiting is not work.
inline int runBenchmarks(int argc, char** argv, const std::vector<Registration>& benchmarks,
                         const std::vector<Comparison>& rows,
                         const std::function<void()>& before = nullptr) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    std::optional<QGuiApplication> app;
    if (!QCoreApplication::instance()) app.emplace(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const Registration& r : benchmarks)
        benchmark::RegisterBenchmark(r.name, r.fn)
            ->Iterations(r.iterations)
            ->Repetitions(r.repetitions)
            ->Unit(benchmark::kMillisecond);
    (void)text(); // generated before anything is measured
    if (before) before();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFigures(reporter);
    printComparison(reporter, rows);
    benchmark::Shutdown();
    return 0;
}

inline void TypeIntoQTextDocument(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        auto d = loadDocument();
        QTextCursor cur(d->findBlockByNumber(kLines / 2));
        cur.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
        st.ResumeTiming();
        for (int i = 0; i < 10000; ++i)
            cur.insertText(QString(QChar('a' + i % 26)));
        st.PauseTiming();
        d.reset();
        st.ResumeTiming();
    }
}

} // namespace bench
