// The X11 primary selection in the editor: text selected with the mouse is offered to other
// programs, and the middle button pastes the primary selection where it is clicked.

#include "../gui/GuiTestSupport.h"
#include "app/StoredControllers.h"
#include "editor/qt/QedEditorWidget.h"

#include <QClipboard>
#include <QVBoxLayout>
#include <QtTest>

using namespace qed;

// One editor serves every test, and Qt Test runs the slots in the order they are declared, so the
// second test starts from the text the first one left.
class PrimarySelectionTest : public QObject {
    Q_OBJECT

    QWidget window_;
    qedqt::QedEditorWidget* editor_ = nullptr;
    std::unique_ptr<TQedController> controller_ =
        quillant::MakeStoredController(quillant::kChildControllerTables);

    TQedCustomEditor& ed() { return editor_->Logic(); }
    QPoint at(int line, int col) {
        return QPoint(ed().LeftMargin() + (col - 1) * ed().CharWidth() + 1,
                      (line - 1) * ed().LineHeight() + 2);
    }
    std::string text() { return paragraphsOf(ed()); }

private slots:
    void initTestCase() {
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no primary selection");
        auto* layout = new QVBoxLayout(&window_);
        editor_ = new qedqt::QedEditorWidget(std::make_unique<TQedCustomEditor>());
        layout->addWidget(editor_);
        ed().SetController(controller_.get());
        ed().Store().SetEncoding(TQedEncoding::Utf8);
        window_.resize(500, 300);
        window_.show();
        // Mouse events only land where expected once the viewport is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    void aDoubleClickedWordIsOfferedAndTheMiddleButtonPastesIt() {
        ed().InsertString("alpha beta\r\ngamma");
        // Column 8 falls inside "beta", which spans columns 7 to 10.
        QTest::mouseDClick(editor_->viewport(), Qt::LeftButton, {}, at(1, 8));
        QCOMPARE(ed().SelectionText(), std::string("beta"));
        // Polls until the selection is published or the timeout passes.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                     QStringLiteral("beta"));

        // "gamma" is five characters, so column 6 is its end; the four pasted bytes leave the
        // caret at column 10.
        QTest::mouseClick(editor_->viewport(), Qt::MiddleButton, {}, at(2, 6));
        QCOMPARE(text(), std::string("alpha beta\ngammabeta"));
        QCOMPARE(ed().Caret(), (TQedDisplayPos{2, 10}));
    }

    void theMiddleButtonPastesAnotherProgramsSelection() {
        // The "<br>" must arrive as literal text, and "é" must survive the UTF-8 encoding set in
        // initTestCase.
        QGuiApplication::clipboard()->setText(QStringLiteral("é<br>"), QClipboard::Selection);
        QTest::mouseClick(editor_->viewport(), Qt::MiddleButton, {}, at(1, 1));
        QCOMPARE(QString::fromStdString(text()), QStringLiteral("é<br>alpha beta\ngammabeta"));
    }
};

QTEST_MAIN(PrimarySelectionTest)
#include "PrimarySelectionTest.moc"
