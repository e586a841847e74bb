// The Link and Image commands: their dialogs filled and pressed through the dialog double.

#include "WindowTestBase.h"
#include "app/MainForm.h"
#include "app/WorkDir.h"
#include "dialogs/ImageBox.h"
#include "dialogs/UrlBox.h"
#include "document/ChildWin.h"
#include "platform/doubles/ScriptedDialogs.h"
#include "platform/doubles/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using platform::MsgResult;

namespace {

// A 40 x 20 GIF, header and all.
const QByteArray kGif("GIF89a\x28\x00\x14\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00"
                      "\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                      35);

// Casts the shown dialog to the box a handler expects. The function returns a reference, so a
// mismatch cannot be reported by returning; qFatal ends the run and names the dialog that came up
// instead.
template <class Box>
Box& as(QDialog& d) {
    auto* box = qobject_cast<Box*>(&d);
    if (!box) qFatal("unexpected dialog %s", qPrintable(d.windowTitle()));
    return *box;
}

} // namespace

// The temporary folder serves as the working folder, where the URL, host and image histories are
// written, and holds any files a test needs.
class LinkImageDialogsTest : public WindowTestBase {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.path() + "/" + name; }
    // A missing file reads as the marker "<missing>", so a failed comparison shows that the file
    // is absent instead of looking like an empty file.
    QByteArray fileBytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Truncate makes a rewrite replace the earlier contents entirely, as the history files need.
    void spit(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Returns the column written through the out-parameter. It is 1-based, as the expected values
    // below show.
    static int caretCol(TMDIChild* doc) {
        std::int32_t col = 0;
        doc->Editor().GetCaretPosition(col);
        return col;
    }

private slots:
    // `dir_` lives as long as the test object, so the history files are removed before each test
    // to start every one without history.
    void init() {
        QVERIFY(dir_.isValid());
        startWindow(dir_);
        SetWorkDir(dir_.path());
        for (const char* f : {"URLS.HIS", "HOSTS.HIS", "IMAGES.HIS"})
            QFile::remove(path(f));
    }
    void cleanup() { stopWindow(); }

    void linkWrapsTheSelectionAndKeepsTheHistories() {
        TMDIChild* doc = newDocument("Home");
        doc->Editor().SelectAll(false);
        // Pressing OK sets the dialog's result, which the handler passes on as the value `exec`
        // would give.
        dialogs_->then([](QDialog& d) {
            auto& box = as<TInsertURLBox>(d);
            box.URLCombo->setEditText("index.htm");
            box.TargetEdit->setEditText("_top");
            box.OKButton->click();
            return d.result();
        });
        doc->Action("Link2")->trigger();
        QCOMPARE(textOf(doc), std::string("<A HREF=\"index.htm\" TARGET=\"_top\">Home</A>"));
        // The URL history holds one entry per CRLF-ended line.
        QCOMPARE(fileBytes("URLS.HIS"), QByteArray("index.htm\r\n"));
        QCOMPARE(fileBytes("HOSTS.HIS"), QByteArray("\r\n")); // the empty host, once
        // Records the command so that it can be repeated.
        QCOMPARE(form_->LastMarkupControl(), doc->Action("Link2"));

        // Without a selection the caret ends between the tags; the URL is built from its
        // parts, and a URL in the history in another case is not stored again.
        spit("URLS.HIS", "index.htm\r\nhttp://Example.org/A.htm\r\n");
        TMDIChild* other = newDocument("");
        dialogs_->then([](QDialog& d) {
            auto& box = as<TInsertURLBox>(d);
            // The two URLs written into the history above are loaded into the combo, and its text
            // starts empty.
            [&] { QCOMPARE(box.URLCombo->count(), 2); }();
            [&] { QCOMPARE(box.URLCombo->currentText(), QString()); }();
            box.URLTypesCombo->setEditText("http://");
            box.HostCombo->setEditText("example.org");
            box.FileEdit->setText("a.htm");
            // The URL is composed as type + host + "/" + file whenever one of the parts changes.
            [&] { QCOMPARE(box.URLCombo->currentText(), QString("http://example.org/a.htm")); }();
            box.HostCombo->setEditText("");
            [&] { QCOMPARE(box.URLCombo->currentText(), QString("http://a.htm")); }();
            box.HostCombo->setEditText("example.org");
            box.OKButton->click();
            return d.result();
        });
        // The toolbar button runs the same link command as the menu item.
        form_->Button("SpeedButton11")->click();
        QCOMPARE(textOf(other), std::string("<A HREF=\"http://example.org/a.htm\"></A>"));
        QCOMPARE(caretCol(other), 36);
        QCOMPARE(fileBytes("URLS.HIS"), QByteArray("index.htm\r\nhttp://Example.org/A.htm\r\n"));
        // The new host is appended after the empty host stored by the first link.
        QCOMPARE(fileBytes("HOSTS.HIS"), QByteArray("\r\nexample.org\r\n"));
    }

    void linkCancelInsertsAndWritesNothingButIsRepeatable() {
        TMDIChild* doc = newDocument("Home");
        // Cleared first, so the last check shows that even a cancelled command is recorded for
        // repeating.
        form_->SetLastMarkupControl(nullptr);
        dialogs_->then([](QDialog& d) {
            as<TInsertURLBox>(d).URLCombo->setEditText("index.htm");
            return int(QDialog::Rejected);
        });
        doc->Action("Link2")->trigger();
        QCOMPARE(textOf(doc), std::string("Home"));
        // Cancel writes neither history file, since neither exists afterwards.
        QVERIFY(!QFile::exists(path("URLS.HIS")));
        QVERIFY(!QFile::exists(path("HOSTS.HIS")));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("Link2"));
    }

    void linkBrowseNamesTheFileFromTheDocument() {
        QDir().mkpath(path("site/sub"));
        spit("site/index.htm", "");
        form_->OpenDocument(path("site/index.htm"), false);
        TMDIChild* doc = form_->ActiveDocument();
        // The file dialog that Browse opens will return this path.
        prompts_->answerFile(path("site/sub/Page One.HTM"));
        dialogs_->then([](QDialog& d) {
            auto& box = as<TInsertURLBox>(d);
            box.URLTypesCombo->setEditText("http://");
            box.HostCombo->setEditText("example.org");
            box.BrowseBtn->click();
            // The chosen file is named relative to the document's own folder, "site".
            [&] { QCOMPARE(box.FileEdit->text(), QString("sub/Page One.HTM")); }();
            [&] {
                QCOMPARE(box.URLCombo->currentText(),
                         QString("http://example.org/sub/Page One.HTM"));
            }();
            return int(QDialog::Rejected);
        });
        doc->Action("Link2")->trigger();
        QCOMPARE(prompts_->asked()[0].caption, QString("Select File"));
        // The file dialog opens in the document's folder.
        QCOMPARE(prompts_->asked()[0].folder, path("site"));
        // With the local path: the file's address, the host cleared.
        QString url;
        prompts_->answerFile(path("site/sub/Page One.HTM"));
        dialogs_->then([&](QDialog& d) {
            auto& box = as<TInsertURLBox>(d);
            // With the local path ticked, the URL becomes a file address with the space encoded as
            // %20, and the host field is emptied.
            box.IncludeLocalPathCheck->setChecked(true);
            box.HostCombo->setEditText("example.org");
            box.BrowseBtn->click();
            url = box.URLCombo->currentText() + "|" + box.HostCombo->currentText();
            return int(QDialog::Rejected);
        });
        doc->Action("Link2")->trigger();
        // The "|" joins the URL and the host into one string, so both are checked in one
        // comparison; nothing follows it because the host was cleared.
        QCOMPARE(url, "file://" + QString(path("site/sub/Page%20One.HTM")) + "|");
    }

    void aHistoryThatCannotBeWrittenIsReportedAndTheLinkMadeAllTheSame() {
        // A folder named URLS.HIS makes the URL history impossible to open as a file.
        QDir().mkdir(path("URLS.HIS"));
        TMDIChild* doc = newDocument("");
        // This answer is for the error message about the history.
        prompts_->answerMessage(MsgResult::Ok);
        dialogs_->then([](QDialog& d) {
            as<TInsertURLBox>(d).URLCombo->setEditText("a.htm");
            as<TInsertURLBox>(d).OKButton->click();
            return d.result();
        });
        doc->Action("Link2")->trigger();
        QCOMPARE(textOf(doc), std::string("<A HREF=\"a.htm\"></A>"));
        QCOMPARE(prompts_->asked().at(0).caption, QString("Error"));
        QVERIFY(prompts_->asked().at(0).text.contains("URLS.HIS"));
        // The host history is still written after the URL history failed.
        QCOMPARE(fileBytes("HOSTS.HIS"), QByteArray("\r\n"));
        // `dir_` is shared by the later tests, and `init` only removes files, so the folder must
        // go here.
        QDir().rmdir(path("URLS.HIS"));
    }

    void imageComposesFromFieldsAndThePicturesSize() {
        spit("Logo.GIF", kGif);
        // The document names two maps, one upper-case and quoted, one lower-case and unquoted. The
        // caret goes to paragraph 2, column 4, just after "<P>".
        TMDIChild* doc = newDocument("<MAP NAME=\"main\">\n<P>\n<map name=nav>");
        doc->Editor().SetCaretPosition(2, 4);
        dialogs_->then([this](QDialog& d) {
            auto& box = as<TInsertImageBox>(d);
            // With nothing selected there is no tag to edit, so the tag text starts empty.
            [&] { QCOMPARE(box.TagText(), QString()); }();
            [&] { QCOMPARE(box.UseMapCombo->count(), 2); }();
            // The map list picks up the lower-case, unquoted MAP name as well.
            [&] { QCOMPARE(box.UseMapCombo->itemText(1), QString("nav")); }();
            // Entering the source reads the picture, which fills width and height from the file.
            box.SrcEdit->setText(path("Logo.GIF"));
            [&] { QCOMPARE(box.WidthEdit->text(), QString("40")); }();
            [&] { QCOMPARE(box.HeightEdit->text(), QString("20")); }();
            box.AltEdit->setText("Logo");
            box.AlignCombo->setEditText("left");
            box.BorderEdit->setText("0");
            box.IsMapCheck->click();
            // The size may be changed once read.
            box.WidthEdit->setText("80");
            box.OKButton->click();
            return d.result();
        });
        doc->Action("Image1")->trigger();
        // SRC holds the bare file name, and the attributes come in a fixed order ending with
        // ISMAP.
        const std::string tag =
            "<IMG SRC=\"Logo.GIF\" ALT=\"Logo\" ALIGN=\"left\" WIDTH=\"80\" HEIGHT=\"20\" "
            "BORDER=\"0\" ISMAP>";
        // The tag goes in at the caret, after "<P>".
        QCOMPARE(doc->Editor().GetPara(2), "<P>" + tag);
        // The new tag is stored in the image history as one CRLF-ended line.
        QCOMPARE(fileBytes("IMAGES.HIS"), QByteArray::fromStdString(tag + "\r\n"));
        QCOMPARE(form_->LastMarkupControl(), doc->Action("Image1"));

        // A tag picked from the history goes in unchanged and leaves the history as it was.
        form_->SetLastMarkupControl(nullptr);
        dialogs_->then([](QDialog& d) {
            auto& box = as<TInsertImageBox>(d);
            // Index 0 is the tag saved in the history by the first insertion.
            box.TagCombo->setCurrentIndex(0);
            box.OKButton->click();
            return d.result();
        });
        // The toolbar button runs the same command as Image1.
        form_->Button("ImageButton")->click();
        // The second copy goes in at the caret, which was left after the first tag.
        QCOMPARE(doc->Editor().GetPara(2), "<P>" + tag + tag);
        QCOMPARE(fileBytes("IMAGES.HIS"), QByteArray::fromStdString(tag + "\r\n"));
        // The command is recorded under the Image1 action even when started from the button.
        QCOMPARE(form_->LastMarkupControl(), doc->Action("Image1"));
    }

    void imageRebuildsASelectedTagKeepingWhatItDoesNotEdit() {
        spit("Logo.GIF", kGif);
        TMDIChild* doc =
            newDocument("see <img width=120 src=\"Logo.GIF\" class='pic' usemap=#main> here");
        doc->Editor().SelectAll(false);
        // The selected tag's attributes are parsed into the fields, and the tag is rebuilt with
        // upper-case names and double quotes. The unknown `class='pic'` is kept as written, at the
        // end.
        dialogs_->then([](QDialog& d) {
            auto& box = as<TInsertImageBox>(d);
            [&] { QCOMPARE(box.SrcEdit->text(), QString("Logo.GIF")); }();
            [&] { QCOMPARE(box.WidthEdit->text(), QString("120")); }();
            // Height stays empty although Logo.GIF is in the working folder: the selected tag's
            // own values are used.
            [&] { QCOMPARE(box.HeightEdit->text(), QString()); }();
            // The combo shows the map name without its "#"; the rebuilt tag puts the "#" back.
            [&] { QCOMPARE(box.UseMapCombo->currentText(), QString("main")); }();
            [&] {
                QCOMPARE(box.TagText(),
                         QString("<IMG SRC=\"Logo.GIF\" WIDTH=\"120\" USEMAP=\"#main\" "
                                 "class='pic'>"));
            }();
            box.AltEdit->setText("Logo");
            box.OKButton->click();
            return d.result();
        });
        doc->Action("Image1")->trigger();
        // Only the selected tag is replaced, with ALT placed after SRC, and the text around it is
        // kept.
        QCOMPARE(textOf(doc), std::string("see <IMG SRC=\"Logo.GIF\" ALT=\"Logo\" WIDTH=\"120\" "
                                          "USEMAP=\"#main\" class='pic'> here"));
    }

    void imageRefusesASelectionWithoutAnImageTag() {
        TMDIChild* doc = newDocument("<A HREF=\"img.htm\">pictures</A>");
        doc->Editor().SelectAll(false);
        // Cleared so the last check can show that a refused command is not recorded.
        form_->SetLastMarkupControl(nullptr);
        prompts_->answerMessage(MsgResult::Ok);
        doc->Action("Image1")->trigger();
        QCOMPARE(prompts_->asked().at(0).text, QString("Selected text is not an Image tag."));
        QCOMPARE(prompts_->asked().at(0).kind, platform::MsgKind::Error);
        // The refusal comes before any dialog.
        QVERIFY(dialogs_->shown().isEmpty());
        QCOMPARE(textOf(doc), std::string("<A HREF=\"img.htm\">pictures</A>"));
        QCOMPARE(form_->LastMarkupControl(), nullptr);
    }

    void imageCancelInsertsAndWritesNothing() {
        TMDIChild* doc = newDocument("text");
        dialogs_->then([](QDialog& d) {
            as<TInsertImageBox>(d).SrcEdit->setText("a.gif");
            return int(QDialog::Rejected);
        });
        doc->Action("Image1")->trigger();
        QCOMPARE(textOf(doc), std::string("text"));
        // Cancelling creates no image history.
        QVERIFY(!QFile::exists(path("IMAGES.HIS")));
    }

    void aDroppedPictureOpensTheImageDialog() {
        QDir().mkpath(path("site/img"));
        spit("site/img/Logo.GIF", kGif);
        spit("site/index.htm", "");
        form_->OpenDocument(path("site/index.htm"), false);
        // The document lies in "site", which the dropped picture's path is made relative to.
        TMDIChild* doc = form_->ActiveDocument();
        // OK is pressed with the fields as the drop filled them.
        dialogs_->then([](QDialog& d) {
            as<TInsertImageBox>(d).OKButton->click();
            return d.result();
        });
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("site/img/Logo.GIF"))});
        // The drag-enter event is sent first, because a drop reaches the window that accepted the
        // drag's entry.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(form_.get(), &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(form_.get(), &drop);
        // The source is relative to the document's folder, and the size is read from the picture.
        QCOMPARE(textOf(doc), std::string("<IMG SRC=\"img/Logo.GIF\" WIDTH=\"40\" HEIGHT=\"20\">"));

        // A picture dropped while text is selected goes in at the caret; the text stays.
        doc->Editor().SelectAll(true);
        dialogs_->then([](QDialog& d) {
            as<TInsertImageBox>(d).OKButton->click();
            return d.result();
        });
        // The same event objects are sent again for the second drop.
        QCoreApplication::sendEvent(form_.get(), &enter);
        QCoreApplication::sendEvent(form_.get(), &drop);
        // The selection is not replaced: the second tag goes in at the caret, and the first tag
        // stays.
        QCOMPARE(textOf(doc), std::string("<IMG SRC=\"img/Logo.GIF\" WIDTH=\"40\" HEIGHT=\"20\">"
                                          "<IMG SRC=\"img/Logo.GIF\" WIDTH=\"40\" HEIGHT=\"20\">"));
    }
};

QTEST_MAIN(LinkImageDialogsTest)
#include "LinkImageDialogsTest.moc"
