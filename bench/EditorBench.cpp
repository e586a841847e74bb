// The editor control's search, replace and typing against QTextDocument, on the same text and
// in the same run.

#include "BenchSupport.h"
#include "editor/CustomEditor.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#ifdef HAVE_QSCINTILLA
#include <Qsci/qsciscintilla.h>
#endif

namespace {

using namespace bench;

// None of generateHtml's words contain this, so every search scans the whole text and finds
// nothing, the same in every iteration.
constexpr const char* kAbsent = "zqxjv";
// Being one of generateHtml's words, it occurs throughout the text.
constexpr const char* kFrequent = "magna"; // about one line in six holds it
constexpr const char* kReplacement = "magnum";

// The text goes in through appendText, the same line-by-line loader the store benchmarks use,
// after the font metrics and client size are set.
std::unique_ptr<qed::TQedCustomEditor> loadEditor() {
    auto ed = std::make_unique<qed::TQedCustomEditor>();
    ed->SetFontMetrics(8, 16);
    ed->SetClientSize(800, 960);
    appendText(ed->Store());
    ed->SetCaretPosition(1, 1);
    return ed;
}

// 1. Searching a word that does not occur, forward and backward over the whole text
void SearchForward_Editor(benchmark::State& st) {
    // Loaded once, outside the timed loop: a search for the absent word changes no text, so each
    // iteration repeats the same work.
    auto ed = loadEditor();
    for (auto _ : st)
        benchmark::DoNotOptimize(ed->Search(kAbsent, qed::soWholeText));
}
void SearchBackward_Editor(benchmark::State& st) {
    auto ed = loadEditor();
    for (auto _ : st)
        benchmark::DoNotOptimize(ed->Search(kAbsent, qed::soWholeText | qed::soBackward));
}
void SearchForward_QTextDocument(benchmark::State& st) {
    auto d = loadDocument();
    // Starts at position 0; isNull() is true when nothing is found.
    for (auto _ : st)
        benchmark::DoNotOptimize(d->find(kAbsent, 0).isNull());
}
void SearchBackward_QTextDocument(benchmark::State& st) {
    auto d = loadDocument();
    // characterCount() - 1 is the document's last position, so the backward search covers
    // everything before it.
    for (auto _ : st)
        benchmark::DoNotOptimize(
            d->find(kAbsent, d->characterCount() - 1, QTextDocument::FindBackward).isNull());
}

#ifdef HAVE_QSCINTILLA
std::unique_ptr<QsciScintilla> loadScintilla() {
    auto w = std::make_unique<QsciScintilla>();
    // The generated text is ASCII, and qtext() builds it as Latin-1, so UTF-8 mode is turned off.
    w->setUtf8(false);
    w->setText(qtext());
    return w;
}
void SearchForward_QScintilla(benchmark::State& st) {
    auto w = loadScintilla();
    for (auto _ : st)
        benchmark::DoNotOptimize(w->findFirst(kAbsent, false, true, false, false, true, 0, 0));
}
void SearchBackward_QScintilla(benchmark::State& st) {
    auto w = loadScintilla();
    // Starting at the last line and its length puts the backward search at the very end of the
    // text.
    const int last = w->lines() - 1;
    for (auto _ : st)
        benchmark::DoNotOptimize(
            w->findFirst(kAbsent, false, true, false, false, false, last, w->lineLength(last)));
}
#endif

// 2. Replacing every occurrence of a frequent word
void ReplaceAll_Editor(benchmark::State& st) {
    // Replacing changes the text, so each iteration loads a fresh editor with timing paused and
    // frees it the same way; only Replace is measured.
    for (auto _ : st) {
        st.PauseTiming();
        auto ed = loadEditor();
        st.ResumeTiming();
        const auto n = ed->Replace(kFrequent, kReplacement, qed::soReplaceAll | qed::soWholeText);
        benchmark::DoNotOptimize(n);
        st.PauseTiming();
        // The count is recorded while paused, so that it costs no measured time.
        st.counters["replaced"] = double(n);
        ed.reset();
        st.ResumeTiming();
    }
}
void ReplaceAll_QTextDocument(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        auto d = loadDocument();
        st.ResumeTiming();
        QTextCursor edit(d.get());
        // The edit block makes every insertion one edit of the document, as a single replace-all
        // is.
        edit.beginEditBlock();
        int n = 0;
        for (QTextCursor c = d->find(kFrequent, 0, QTextDocument::FindCaseSensitively); !c.isNull();
             c = d->find(kFrequent, c, QTextDocument::FindCaseSensitively)) {
            c.insertText(kReplacement);
            ++n;
        }
        edit.endEditBlock();
        benchmark::DoNotOptimize(n);
        st.PauseTiming();
        st.counters["replaced"] = double(n);
        d.reset();
        st.ResumeTiming();
    }
}

// 3. Typing 10,000 characters at the middle of the text through the command path
void Type_Editor(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        auto ed = loadEditor();
        // The caret is placed while timing is paused, so only the 10,000 commands count.
        ed->SetCaretPosition(kLines / 2, 5);
        st.ResumeTiming();
        for (int i = 0; i < 10000; ++i)
            ed->ExecuteCommand(qed::ccChar, char('a' + i % 26));
        st.PauseTiming();
        ed.reset();
        st.ResumeTiming();
    }
}

// The third field is iterations per repetition, and the optional fourth is repetitions, 5 when
// omitted; the slow QTextDocument replace and typing run three times.
const std::vector<Registration> kBenchmarks = {
    {"SearchForward/Editor", SearchForward_Editor, 4},
    {"SearchForward/QTextDocument", SearchForward_QTextDocument, 1},
    {"SearchBackward/Editor", SearchBackward_Editor, 4},
    {"SearchBackward/QTextDocument", SearchBackward_QTextDocument, 1},
#ifdef HAVE_QSCINTILLA
    {"SearchForward/QScintilla", SearchForward_QScintilla, 1},
    {"SearchBackward/QScintilla", SearchBackward_QScintilla, 1},
#endif
    {"ReplaceAll/Editor", ReplaceAll_Editor, 1},
    {"ReplaceAll/QTextDocument", ReplaceAll_QTextDocument, 1, 3},
    {"Type/Editor", Type_Editor, 2},
    {"Type/QTextDocument", TypeIntoQTextDocument, 1, 3},
};

// A ">= 3x" target is met when the reference median is at least three times ours. For example,
// ours 10 ms against QTextDocument's 40 ms prints 4.00x and "met". A "none" target prints the
// ratio with "-".
const std::vector<Comparison> kComparisons = {
    {"search an absent word, forward", "SearchForward/Editor", "SearchForward/QTextDocument",
     ">= 3x"},
    {"search an absent word, backward", "SearchBackward/Editor", "SearchBackward/QTextDocument",
     ">= 3x"},
#ifdef HAVE_QSCINTILLA
    {"search forward (vs QScintilla)", "SearchForward/Editor", "SearchForward/QScintilla", "none"},
    {"search backward (vs QScintilla)", "SearchBackward/Editor", "SearchBackward/QScintilla",
     "none"},
#endif
    {"replace every \"magna\" by \"magnum\"", "ReplaceAll/Editor", "ReplaceAll/QTextDocument",
     ">= 3x"},
    {"type 10,000 characters (commands)", "Type/Editor", "Type/QTextDocument", ">= 3x"},
};

} // namespace

// The platform is chosen before any application exists: offscreen unless QT_QPA_PLATFORM is
// already set.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // A QApplication is needed rather than the QGuiApplication that runBenchmarks would make;
    // runBenchmarks finds this instance and makes none of its own.
    QApplication app(argc, argv); // QScintilla is a widget
    return runBenchmarks(argc, argv, kBenchmarks, kComparisons);
}
