// Replace All and the entity conversion against QTextDocument, on the same texts and in the
// same run, at 1 MB and 10 MB to show that both grow linearly.

#include "BenchSupport.h"
#include "document/DocumentSearch.h"
#include "document/Entities.h"
#include "document/EntityCommands.h"
#include "editor/HtmlEditor.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

using namespace bench;

// 10,000 lines of 100 bytes make a megabyte; each line holds one word to replace, or two
// entities.
std::string lines(int megabytes, const char* middle) {
    std::string out;
    // Example: 1 MB gives 10,000 lines of 100 bytes, 1,000,000 bytes in all, which is what reserve
    // set aside.
    const int n = megabytes * 10000;
    out.reserve(std::size_t(n) * 100);
    for (int i = 0; i < n; ++i) {
        std::string line = "<p>" + std::to_string(i) + " " + middle + " filler";
        // Pads the line to 94 bytes; with the six bytes of "</p>\r\n" every line is exactly 100
        // bytes.
        line.resize(94, ' ');
        out += line + "</p>\r\n";
    }
    return out;
}
// Each size is built once and cached. operator[] inserts an empty string the first time, and the
// empty check then fills it; map nodes never move, so the returned reference stays valid while
// other sizes are added.
const std::string& wordText(int mb) {
    static std::map<int, std::string> texts;
    auto& t = texts[mb];
    if (t.empty()) t = lines(mb, "a kitten sat on the mat");
    return t;
}
// Each line holds two entities, so 1 MB holds 20,000, the figure named in kComparisons.
const std::string& entityText(int mb) {
    static std::map<int, std::string> texts;
    auto& t = texts[mb];
    if (t.empty()) t = lines(mb, "caf&eacute; &lt;b");
    return t;
}

// Builds the editor by appending lines straight into its store, without reading a file, so the
// timed benchmarks start from the same state each time.
std::unique_ptr<qed::TQedHtmlEditor> editorWith(const std::string& text) {
    auto ed = std::make_unique<qed::TQedHtmlEditor>();
    ed->SetFontMetrics(8, 16);
    ed->SetClientSize(800, 960);
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Finds the next LF; every line from lines() ends in "\r\n", so one is always found before
        // end.
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        // The length leaves out the CR before the LF: a 100-byte line gives 98.
        ed->Store().AppendLine(p, std::int32_t(lf - p - 1), true);
        p = lf + 1;
    }
    ed->SetCaretPosition(1, 1);
    return ed;
}

// Latin-1 maps each byte to one character; setPlainText splits the text into one block per line.
std::unique_ptr<QTextDocument> documentWith(const std::string& text) {
    auto d = std::make_unique<QTextDocument>();
    d->setPlainText(QString::fromLatin1(text.data(), qsizetype(text.size())));
    return d;
}

// The dialog's Replace All: the first match, its replacement, then the rest at once.
template <int MB>
void ReplaceAll_Find(benchmark::State& st) {
    // Collects the check over every round and reports a failure once, after the loop.
    bool allReplaced = true;
    for (auto _ : st) {
        st.PauseTiming();
        // Rebuilt with the clock paused, because each round's replacements change the text.
        auto ed = editorWith(wordText(MB));
        st.ResumeTiming();
        TDocumentSearch search(*ed, false);
        // ReplaceRest runs only if the first match was found and replaced, as the dialog does.
        if (search.Next("kitten", kFromTheTop) && search.ReplaceMatch("puppy"))
            search.ReplaceRest("kitten", "puppy", 0);
        st.PauseTiming();
        // Searches the whole text for any "kitten" left; a false result means every one was
        // replaced.
        allReplaced = allReplaced && !ed->Search("kitten", qed::soWholeText);
        ed.reset();
        st.ResumeTiming();
    }
    if (!allReplaced) st.SkipWithError("not every match was replaced");
}
template <int MB>
void ReplaceAll_QTextDocument(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        auto d = documentWith(wordText(MB));
        st.ResumeTiming();
        QTextCursor edit(d.get());
        // One edit block makes all insertions a single undo step.
        edit.beginEditBlock();
        // Each find starts after the previous match's selection; insertText replaces the
        // selection, and "puppy" cannot match again.
        for (QTextCursor c = d->find(QStringLiteral("kitten")); !c.isNull();
             c = d->find(QStringLiteral("kitten"), c))
            c.insertText(QStringLiteral("puppy"));
        edit.endEditBlock();
        st.PauseTiming();
        d.reset();
        st.ResumeTiming();
    }
}

// Answers No to "Confirm each replacement?" and OK to the final count.
class NoConfirmation : public platform::Prompts {
public:
    // Returns Ok only when the buttons are exactly Ok; any other set is answered No.
    platform::MsgResult messageBox(const QString&, const QString&, platform::MsgKind,
                                   platform::MsgButtons buttons) override {
        return buttons == platform::MsgButtons::Ok ? platform::MsgResult::Ok
                                                   : platform::MsgResult::No;
    }
    // Every other prompt is cancelled by returning an empty result.
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(QList<QColor>&) override { return std::nullopt; }
    std::optional<QString> openFileName(const QString&, const QString&, const QString&,
                                        const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&,
                                        const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> chooseFolder(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QFont> chooseFixedFont(const QFont&) override { return std::nullopt; }
};

// In a window that does not paint while the conversion runs, as the document window does.
template <int MB>
void EntitiesToCharacters_Editor(benchmark::State& st) {
    NoConfirmation answers;
    // Installs these answers and keeps the previous prompts, which are restored after the loop.
    platform::Prompts* previous = platform::setPrompts(&answers);
    for (auto _ : st) {
        st.PauseTiming();
        // Built and shown with the clock paused, so only the conversion is timed.
        qedqt::QedEditorWidget w(editorWith(entityText(MB)));
        w.setAttribute(Qt::WA_DontShowOnScreen);
        w.resize(800, 600);
        w.show();
        QCoreApplication::processEvents();
        st.ResumeTiming();
        const int n = ConvertEntitiesToCharacters(w.Logic(), qed::TQedEncoding::Windows1252,
                                                  [&](bool quiet) { w.setUpdatesEnabled(!quiet); });
        st.PauseTiming();
        st.counters["converted"] = n;
        st.ResumeTiming();
    }
    platform::setPrompts(previous);
}
template <int MB>
void EntitiesToCharacters_QTextDocument(benchmark::State& st) {
    // An ampersand, then any characters but & and ;, up to the next semicolon; compiled once.
    static const QRegularExpression entity(QStringLiteral("&[^&;]*;"));
    for (auto _ : st) {
        st.PauseTiming();
        auto d = documentWith(entityText(MB));
        st.ResumeTiming();
        QTextCursor edit(d.get());
        edit.beginEditBlock();
        for (QTextCursor c = d->find(entity); !c.isNull(); c = d->find(entity, c)) {
            const char32_t ch = CharacterForEntity(c.selectedText().toStdString());
            // A zero result means no character is known for the entity, which is then left as it
            // is.
            if (ch) c.insertText(QString::fromUcs4(&ch, 1));
        }
        edit.endEditBlock();
        st.PauseTiming();
        d.reset();
        st.ResumeTiming();
    }
}

// The 10 MB variants run only for the editor, for the linear-growth rows of kComparisons.
const std::vector<Registration> kBenchmarks = {
    {"ReplaceAll/Find/1MB", ReplaceAll_Find<1>, 5},
    {"ReplaceAll/Find/10MB", ReplaceAll_Find<10>, 2},
    {"ReplaceAll/QTextDocument/1MB", ReplaceAll_QTextDocument<1>, 2},
    {"EntitiesToCharacters/Editor/1MB", EntitiesToCharacters_Editor<1>, 3},
    {"EntitiesToCharacters/Editor/10MB", EntitiesToCharacters_Editor<10>, 1},
    {"EntitiesToCharacters/QTextDocument/1MB", EntitiesToCharacters_QTextDocument<1>, 1},
};

const std::vector<Comparison> kComparisons = {
    {"Replace All, 10,000 matches in 1 MB", "ReplaceAll/Find/1MB", "ReplaceAll/QTextDocument/1MB",
     ">= 5x, under 200 ms"},
    {"Replace All, 10 MB against 1 MB", "ReplaceAll/Find/10MB", "ReplaceAll/Find/1MB",
     "about 10x slower: linear"},
    {"Entities to characters, 20,000 in 1 MB", "EntitiesToCharacters/Editor/1MB",
     "EntitiesToCharacters/QTextDocument/1MB", "under 500 ms"},
    {"Entities to characters, 10 MB against 1 MB", "EntitiesToCharacters/Editor/10MB",
     "EntitiesToCharacters/Editor/1MB", "about 10x slower: linear"},
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv); // the editor's own widget
    return runBenchmarks(argc, argv, kBenchmarks, kComparisons);
}
