// What a user feels at the keyboard: key events sent to the editor widget shown at 1200 x 800
// with the 10 MB page open, events and painting processed after each key, CPU time measured;
// QPlainTextEdit and QScintilla the same way in the same run.

#include "BenchStats.h"
#include "BenchText.h"
#include "app/StoredControllers.h"
#include "editor/HtmlEditor.h"
#include "editor/qt/QedEditorWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#ifdef HAVE_QSCINTILLA
#include <Qsci/qsciscintilla.h>
#endif

#include <filesystem>
#include <fstream>

namespace {

using namespace bench;
// 200000 lines puts the caret lines typeKeys uses, 100000 up to 100006, well inside the page.
// kTypingReps is how many lines typeKeys types on, each giving one sample. kEndReps is how many
// Ctrl+End samples are taken.
constexpr int kPageLines = 200000; // about 10 MB
constexpr int kKeys = 60;          // keys a repetition
constexpr int kTypingReps = 7, kEndReps = 15;

// The page font for the Qt peers: Courier New at 12 pixels, the same face Ours sets.
// FirstVisibleColumn converts scroll offsets to columns with the width of 'x' in this font.
QFont pageFont() {
    QFont f("Courier New");
    f.setPixelSize(12);
    return f;
}

// One editor under test: the widget and what a test needs to place its caret.
class Peer {
public:
    virtual ~Peer() = default;
    virtual const char* Name() const = 0;
    virtual QWidget* Widget() = 0;
    // The caret at a column of a line, counted from 1, and the view showing it.
    virtual void PlaceCaret(int line, int col) = 0;
    // Appends characters to the caret's line without measuring (to reach the right edge).
    virtual void AppendToLine(int n) = 0;
    // Counted from 1. typeKeys reads it before and after typing to tell whether the view scrolled
    // sideways.
    virtual int FirstVisibleColumn() = 0;
    // The length of the caret's line, to check that the keys typed.
    virtual int CaretLineLength() = 0;

    // Runs pending events, forces a paint, then runs the events the paint posted, so a measurement
    // includes the repaint caused by the last action.
    void Settle() {
        QCoreApplication::processEvents();
        QEvent paint(QEvent::UpdateRequest); // paint now, as the window system would ask
        QCoreApplication::sendEvent(Widget(), &paint);
        QCoreApplication::processEvents();
    }
    // Sends press and release, then Settle, so each key's time includes handling and repainting.
    // Keys go to the focus widget, as a real keyboard would send them, and to the peer's own
    // widget when nothing has focus.
    void Key(int key, Qt::KeyboardModifiers mods, const QString& text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Widget();
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QCoreApplication::sendEvent(target, &release);
        Settle();
    }
    // Sets the window size the figures are quoted for and gives the widget activation and focus so
    // key events reach it. The first paint is finished here so it is not counted later.
    void Show() {
        Widget()->resize(1200, 800);
        Widget()->show();
        QApplication::setActiveWindow(Widget());
        Widget()->setFocus();
        Settle();
    }
};

class Ours : public Peer {
public:
    // Configures the editor logic before the widget takes ownership of it. Unlike the other peers,
    // it loads the page from the file that main writes, not from the string.
    explicit Ours(const std::string& file) {
        auto logic = std::make_unique<qed::TQedHtmlEditor>();
        logic->SetColors(qed::clBlack, qed::clNavy, qed::clRed, qed::clGreen);
        logic->FixedFont().SetName("Courier New");
        logic->FixedFont().SetSize(-12);
        logic->WantTab = true;
        logic->LoadFromFile(file);
        w_ = std::make_unique<qedqt::QedEditorWidget>(std::move(logic));
        w_->Logic().SetController(controller_.get());
        Show();
    }
    const char* Name() const override { return "Quillant32"; }
    QWidget* Widget() override { return w_.get(); }
    void PlaceCaret(int line, int col) override {
        w_->Logic().SetCaretPosition(line, col);
        Settle();
    }
    void AppendToLine(int n) override {
        w_->Logic().ExecuteCommand(qed::ccEnd);
        w_->Logic().InsertString(std::string(std::size_t(n), 'y'));
        Settle();
    }
    // Adds 1 so the result counts from 1, like the columns the other peers return.
    int FirstVisibleColumn() override { return w_->Logic().HorzOffset() + 1; }
    int CaretLineLength() override {
        std::int32_t col = 0;
        // LineLength is taken of the line that GetCaretPosition returns; the column it writes into
        // col is not used.
        return w_->Logic().LineLength(w_->Logic().GetCaretPosition(col));
    }

private:
    // Declared before w_, so it is built before the widget and destroyed after it; the logic keeps
    // it through SetController for the widget's whole life.
    std::unique_ptr<qed::TQedController> controller_ =
        quillant::MakeStoredController(quillant::kChildControllerTables);
    std::unique_ptr<qedqt::QedEditorWidget> w_;
};

class PlainTextEdit : public Peer {
public:
    explicit PlainTextEdit(const std::string& text) {
        w_.setLineWrapMode(QPlainTextEdit::NoWrap);
        w_.setFont(pageFont());
        // fromLatin1 turns each byte of the page into one character, so the same bytes are loaded
        // as in the other peers.
        w_.setPlainText(QString::fromLatin1(text.data(), qsizetype(text.size())));
        Show();
    }
    const char* Name() const override { return "QPlainTextEdit"; }
    QWidget* Widget() override { return &w_; }
    void PlaceCaret(int line, int col) override {
        // Blocks count from 0 and lines from 1. Column 5 gives 4 moves right from the block start.
        QTextCursor c(w_.document()->findBlockByNumber(line - 1));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, col - 1);
        w_.setTextCursor(c);
        w_.ensureCursorVisible();
        Settle();
    }
    void AppendToLine(int n) override {
        w_.moveCursor(QTextCursor::EndOfLine);
        w_.insertPlainText(QString(n, 'y'));
        Settle();
    }
    // A block's length counts its trailing paragraph separator, so 1 is subtracted.
    int CaretLineLength() override { return int(w_.textCursor().block().length()) - 1; }
    int FirstVisibleColumn() override {
        // Divides the pixel scroll offset by the width of one character of the fixed-pitch font.
        // With 'x' 7 pixels wide, a value of 70 gives column 11.
        return w_.horizontalScrollBar()->value() / QFontMetrics(pageFont()).horizontalAdvance('x') +
               1;
    }

private:
    QPlainTextEdit w_;
};

#ifdef HAVE_QSCINTILLA
class Scintilla : public Peer {
public:
    explicit Scintilla(const std::string& text) {
        w_.setFont(pageFont());
        w_.setUtf8(false);
        w_.setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
        Show();
    }
    const char* Name() const override { return "QScintilla"; }
    QWidget* Widget() override { return &w_; }
    void PlaceCaret(int line, int col) override {
        w_.setCursorPosition(line - 1, col - 1);
        w_.ensureCursorVisible();
        Settle();
    }
    void AppendToLine(int n) override {
        int line, col;
        w_.getCursorPosition(&line, &col);
        w_.setCursorPosition(line, w_.lineLength(line) - 2); // before the CR LF
        w_.insert(QString(n, 'y'));
        // Puts the caret after the inserted characters, at the line's new end, so typing continues
        // at the right edge.
        w_.setCursorPosition(line, w_.lineLength(line) - 2);
        w_.ensureCursorVisible();
        Settle();
    }
    int CaretLineLength() override {
        int line, col;
        w_.getCursorPosition(&line, &col);
        // Subtracts the same 2 as AppendToLine, so only the line's characters are counted.
        return w_.lineLength(line) - 2;
    }
    int FirstVisibleColumn() override {
        return int(w_.SendScintilla(QsciScintillaBase::SCI_GETXOFFSET)) /
                   QFontMetrics(pageFont()).horizontalAdvance('x') +
               1;
    }

private:
    QsciScintilla w_;
};
#endif

// CPU milliseconds a key: each repetition types kKeys characters on a line of its own.
Samples typeKeys(Peer& p, bool pastRightEdge) {
    Samples ms;
    for (int rep = 0; rep < kTypingReps; ++rep) {
        // Each repetition uses its own line near the middle of the page, so earlier typing does
        // not lengthen the line being measured. Column 5 is where typing starts.
        const int line = kPageLines / 2 + rep;
        p.PlaceCaret(line, 5);
        if (pastRightEdge) p.AppendToLine(160); // the caret at the right edge
        const int firstCol = p.FirstVisibleColumn();
        const int length = p.CaretLineLength();
        // Timing starts after the caret is placed and the line is lengthened, so only the kKeys
        // keystrokes are counted.
        const CpuClock clock;
        for (int i = 0; i < kKeys; ++i)
            p.Key(Qt::Key_A + i % 26, Qt::NoModifier, QString(QChar('a' + i % 26)));
        // Per-key CPU time. For example, 120 ms for 60 keys records 2 ms.
        ms.push_back(clock.Ms() / kKeys);
        // Checks that every key inserted exactly one character on the caret's line.
        if (p.CaretLineLength() != length + kKeys)
            std::printf("  (%s: the keys did not all type)\n", p.Name());
        // Reports when the view did not scroll although the caret was pushed past the right edge,
        // or when it scrolled although typing stayed inside the view.
        if (pastRightEdge == (p.FirstVisibleColumn() == firstCol))
            std::printf("  (%s: the view %s)\n", p.Name(),
                        pastRightEdge ? "did not scroll" : "scrolled");
    }
    return ms;
}

// Ctrl+Home first, outside the timing, so every measured Ctrl+End travels from the top of the page
// to its last line.
Samples ctrlEnd(Peer& p) {
    Samples ms;
    for (int rep = 0; rep < kEndReps; ++rep) {
        p.Key(Qt::Key_Home, Qt::ControlModifier, {});
        const CpuClock clock;
        p.Key(Qt::Key_End, Qt::ControlModifier, {});
        ms.push_back(clock.Ms());
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already set, so the bench runs without a display.
    // It must come before QApplication, which chooses the platform when it is constructed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const std::string text = generateHtml(kPageLines);
    // The process id keeps the file names of runs happening at the same time apart.
    const auto file = std::filesystem::temp_directory_path() /
                      ("quillant-typing-" + std::to_string(::getpid()) + ".htm");
    // Binary mode writes the page's bytes unchanged, with no line-end translation.
    std::ofstream(file, std::ios::binary) << text;
    std::printf("page: %.1f MB, %d lines; window 1200 x 800; CPU ms a key, median [min - max] "
                "of %d runs of %d keys (Ctrl+End: %d runs)\n\n",
                double(text.size()) / 1e6, kPageLines, kTypingReps, kKeys, kEndReps);

    // "--peer NAME" measures one peer alone (for a profiler).
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf("--peer");
    // An index of 0 would be the program's own name, so "--peer" is only accepted later on the
    // line, and only when a name follows it.
    const QString only = at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
    std::vector<std::unique_ptr<Peer>> peers;
    if (only.isEmpty() || only == "Quillant32")
        peers.push_back(std::make_unique<Ours>(file.string()));
    if (only.isEmpty() || only == "QPlainTextEdit")
        peers.push_back(std::make_unique<PlainTextEdit>(text));
#ifdef HAVE_QSCINTILLA
    if (only.isEmpty() || only == "QScintilla") peers.push_back(std::make_unique<Scintilla>(text));
#else
    std::printf("(QScintilla is not installed: libqscintilla2-qt6-dev)\n");
#endif
    // Only Ours reads the file, inside its constructor, so the file can be removed once all peers
    // are built.
    std::filesystem::remove(file);

    Table table({"type a character", "type past the right edge", "Ctrl+End"});
    for (auto& p : peers) {
        // Shows only the peer under test, so hidden editors do no painting during its
        // measurements.
        for (auto& other : peers)
            other->Widget()->setVisible(other == p);
        p->Show();
        // Samples are given in the order of the table's columns: typing inside the view, typing
        // past the right edge, then Ctrl+End.
        table.Add(p->Name(), {typeKeys(*p, false), typeKeys(*p, true), ctrlEnd(*p)});
    }
    table.Print();
    std::printf("\n");
    const auto endBest = table.Best("Ctrl+End", "Quillant32");
    // Each row compares Quillant32's median with a reference and a target ratio. Typing is
    // compared with QPlainTextEdit, and Ctrl+End with the peer that Best returns for that column.
    PrintTargets({
        {"type a character", table.Median("type a character", "Quillant32"),
         table.Median("type a character", "QPlainTextEdit"), "QPlainTextEdit", "<= 1x slower"},
        {"type past the right edge", table.Median("type past the right edge", "Quillant32"),
         table.Median("type past the right edge", "QPlainTextEdit"), "QPlainTextEdit",
         "<= 1.5x slower"},
        {"Ctrl+End", table.Median("Ctrl+End", "Quillant32"), endBest.first, endBest.second,
         "<= 1x slower"},
    });
    return 0;
}
