// A robot user: the real main window driven by a seeded random sequence of menu commands, key
// presses, typed text, mouse clicks and window switches over several documents, for a bounded
// time, with every dialog and question cancelled. Then every document is saved and each saved
// file must load again to exactly the text its window held. Run in the sanitizer build, it
// also proves that nothing of this reads or writes memory it should not.
//
//   QUILLANT_ROBOT_SEED=N       replays a run (the seed is printed)
//   QUILLANT_ROBOT_SECONDS=S    how long the robot works (default 30)
//   QUILLANT_ROBOT_STEPS=N      exactly N steps instead, whatever the time (with the seed, a
//                               run replayed step for step; each run prints both)

#include "GuiTestSupport.h"
#include "app/Application.h"
#include "app/MainForm.h"
#include "document/ChildWin.h"
#include "editor/HtmlEditor.h"
#include "editor/qt/QedEditorWidget.h"
#include "platform/doubles/CancellingUser.h"
#include "platform/doubles/RecordingDde.h"
#include "platform/doubles/RecordingHelp.h"
#include "platform/doubles/RecordingProcesses.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

namespace {

// Commands that would leave the test: quitting, printing, the external Tidy library, and the
// help window (a window of its own outside the main one).
bool offLimits(const QString& name) {
    return name.isEmpty() || name == QLatin1String("FileExitItem") ||
           name.startsWith(QLatin1String("FilePrint")) || name == QLatin1String("FileTidyItem") ||
           name.contains(QLatin1String("Help"));
}

std::vector<std::string> parasOf(qed::TQedCustomEditor& ed) {
    std::vector<std::string> out;
    for (std::int32_t p = 1; p <= ed.ParaCount(); ++p)
        out.push_back(ed.GetPara(p));
    return out;
}

} // namespace

class RobotUserTest : public QObject {
    Q_OBJECT

    QTemporaryDir config_, files_;
    std::mt19937 rng_;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void pressKey(QWidget* w) {
        static const Qt::Key keys[] = {
            Qt::Key_A,      Qt::Key_B,        Qt::Key_Space,     Qt::Key_Less,   Qt::Key_Greater,
            Qt::Key_Return, Qt::Key_Tab,      Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
            Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,      Qt::Key_Home,   Qt::Key_End,
            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Insert,    Qt::Key_Z,      Qt::Key_Y,
            Qt::Key_X,      Qt::Key_C,        Qt::Key_V,         Qt::Key_K,      Qt::Key_Q};
        static const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::NoModifier,
                                                     Qt::ShiftModifier, Qt::ControlModifier,
                                                     Qt::ControlModifier | Qt::ShiftModifier};
        QTest::keyClick(w, keys[pick(0, int(std::size(keys)) - 1)], mods[pick(0, 4)]);
    }

    void typeText(QWidget* w) {
        static const char* const texts[] = {"<p>",  "caf\xC3\xA9 ", "\xCE\xA9", "&amp;",
                                            "text", "\xE4\xB8\xAD", "  ",       "</p>"};
        // One key event per character, carrying its text, as a keyboard layout would send it.
        for (const QChar c : QString::fromUtf8(texts[pick(0, int(std::size(texts)) - 1)])) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &press);
            QCoreApplication::sendEvent(w, &release);
        }
    }

    void mouse(QWidget* w) {
        const QPoint at(pick(0, std::max(w->width() - 1, 0)),
                        pick(0, std::max(w->height() - 1, 0)));
        const Qt::KeyboardModifiers mod = pick(0, 3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        if (pick(0, 3) == 0)
            QTest::mouseDClick(w, Qt::LeftButton, mod, at);
        else
            QTest::mouseClick(w, Qt::LeftButton, mod, at);
    }

    void command(TMainForm& form) {
        QList<QAction*> actions;
        for (QAction* a : form.findChildren<QAction*>())
            if (a->isEnabled() && !a->isSeparator() && !a->menu() && !offLimits(a->objectName()))
                actions << a;
        if (!actions.isEmpty()) actions[pick(0, int(actions.size()) - 1)]->trigger();
    }

private slots:
    void randomUseThenSaveEverything() {
        const QByteArray seedText = qgetenv("QUILLANT_ROBOT_SEED");
        const std::uint32_t seed = seedText.isEmpty() ? std::random_device()() : seedText.toUInt();
        const int seconds = qEnvironmentVariableIsSet("QUILLANT_ROBOT_SECONDS")
                                ? qEnvironmentVariableIntValue("QUILLANT_ROBOT_SECONDS")
                                : 30;
        const int maxSteps = qEnvironmentVariableIntValue("QUILLANT_ROBOT_STEPS");
        qInfo("robot seed %u (replay with QUILLANT_ROBOT_SEED=%u)", seed, seed);
        rng_.seed(seed);

        useTemporarySettings(config_);
        platform::CancellingUser user;
        platform::RecordingProcesses processes;
        platform::RecordingHelp help;
        platform::RecordingDde dde;
        TMainForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // Documents to start with: CR LF, LF only, Windows-1252, and a new one.
        const std::pair<const char*, QByteArray> starts[] = {
            {"dos.htm", "<HTML>\r\n<BODY>\r\n<P>Hello</P>\r\n</BODY>\r\n</HTML>\r\n"},
            {"unix.htm", "line one\n\tindented\n\ncaf\xC3\xA9 \xE4\xB8\xAD\n"},
            {"latin.htm", "caf\xE9 \x80 na\xEFve\r\n"}};
        for (const auto& [name, bytes] : starts) {
            spit(files_.filePath(name), bytes);
            form.OpenDocument(files_.filePath(name), false);
        }
        form.Action("FileNewItem")->trigger();

        QElapsedTimer clock;
        clock.start();
        int steps = 0;
        while (maxSteps > 0 ? steps < maxSteps : clock.elapsed() < seconds * 1000) {
            ++steps;
            TMDIChild* doc = form.ActiveDocument();
            QWidget* editor = doc ? doc->EditorWidget() : nullptr;
            const int kind = pick(0, 19);
            if (editor && kind < 8) {
                pressKey(editor);
            } else if (editor && kind < 11) {
                typeText(editor);
            } else if (editor && kind < 13) {
                mouse(editor);
            } else if (kind < 16) {
                command(form);
            } else if (kind < 18) {
                const QList<QMdiSubWindow*> windows = form.mdiArea()->subWindowList();
                if (!windows.isEmpty())
                    form.mdiArea()->setActiveSubWindow(windows[pick(0, int(windows.size()) - 1)]);
            } else if (form.Documents().size() < 6) {
                form.Action("FileNewItem")->trigger();
            }
            QCoreApplication::processEvents();
        }
        qInfo("robot made %d steps over %d documents; %d questions cancelled (replay with "
              "QUILLANT_ROBOT_SEED=%u QUILLANT_ROBOT_STEPS=%d)",
              steps, int(form.Documents().size()), user.Asked, seed, steps);
        QVERIFY(!form.Documents().isEmpty());

        // Every document saved under a name of its own, in either line-end style.
        int k = 0;
        for (TMDIChild* doc : form.Documents()) {
            const QString name = files_.filePath(QStringLiteral("saved-%1.htm").arg(++k));
            user.SaveName = [name] { return std::optional<QString>(name); };
            const std::vector<std::string> held = parasOf(doc->Editor());
            const qed::TQedEncodingInfo encoding = doc->Editor().EncodingInfo();
            QVERIFY2(pick(0, 1) ? doc->SaveDocumentAsDos() : doc->SaveDocumentAsUnix(),
                     qPrintable(name));
            // Loaded as the program loads it, blanks at line ends kept, in the window's encoding.
            qed::TQedHtmlEditor again;
            again.TrimWhiteSpace = false;
            again.LoadFromFileAs(name.toStdString(), encoding.Encoding);
            std::vector<std::string> want = held;
            if (want.back() != "") want.push_back(""); // the last line's break, read back
            QCOMPARE(parasOf(again), want);
        }
        for (TMDIChild* doc : form.Documents())
            doc->Editor().SetModified(false);
    }
};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    RobotUserTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "RobotUserTest.moc"
