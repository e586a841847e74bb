#include "platform/qt/QtHelp.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this file-level function, which
// is called before each open reads any help resource.
static void initHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace platform {

namespace {

struct Entry {
    QString key, page;
};

// The index of a help file: "keyword|page" lines.
QList<Entry> indexOf(const QString& helpFile) {
    QList<Entry> entries;
    // A missing index gives an empty list. Only lines with exactly one '|' count:
    // "Tables|tables.html" gives key Tables and page tables.html, while "a|b|c" is dropped.
    QFile f(QStringLiteral(":/help/%1/index.txt").arg(helpFile));
    if (!f.open(QIODevice::ReadOnly)) return entries;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split('|');
        if (parts.size() == 2)
            entries.append({QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1])});
    }
    return entries;
}

} // namespace

void QtHelp::open(const QString& helpFile) {
    initHelpResources();
    if (!window_) {
        window_ = new QDialog(QApplication::activeWindow(), Qt::Window);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->resize(760, 520);
        auto* left = new QWidget;
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        leftLayout->addWidget(new QLabel(QObject::tr("Type the first letters of a subject:")));
        search_ = new QLineEdit;
        leftLayout->addWidget(search_);
        index_ = new QListWidget;
        leftLayout->addWidget(index_);
        browser_ = new QTextBrowser;
        browser_->setOpenLinks(true);
        auto* split = new QSplitter;
        split->addWidget(left);
        split->addWidget(browser_);
        split->setStretchFactor(1, 3);
        auto* layout = new QHBoxLayout(window_);
        layout->addWidget(split);
        // Each connection has window_ as its context, so it ends when the window is deleted.
        QObject::connect(search_, &QLineEdit::textChanged, window_,
                         [this](const QString& k) { filter(k); });
        QObject::connect(index_, &QListWidget::itemActivated, window_, [this](QListWidgetItem* i) {
            showPage(i->data(Qt::UserRole).toString());
        });
        // A new current item, whether from arrow keys or from filter, shows its page at once;
        // itemActivated covers double-click and Enter on an item that is already current.
        QObject::connect(index_, &QListWidget::currentItemChanged, window_,
                         [this](QListWidgetItem* i) {
                             if (i) showPage(i->data(Qt::UserRole).toString());
                         });
    }
    // The index and search path are rebuilt only for a different help file; the search path lets
    // relative links in a page resolve inside that file's resource folder.
    if (file_ != helpFile) {
        file_ = helpFile;
        index_->clear();
        for (const Entry& e : indexOf(helpFile)) {
            auto* item = new QListWidgetItem(e.key, index_);
            item->setData(Qt::UserRole, e.page);
        }
        browser_->setSearchPaths({QStringLiteral(":/help/") + helpFile});
    }
    // The help file rovovaza gets the tag reference title; any other file gets the program help
    // title.
    window_->setWindowTitle(helpFile == QLatin1String("rovovaza")
                                ? QObject::tr("HTML Tag Reference")
                                : QObject::tr("Quillant32 Help"));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void QtHelp::showPage(const QString& page) {
    browser_->setSource(QUrl(QStringLiteral("qrc:/help/%1/%2").arg(file_, page)));
}

// Hides each entry whose text does not start with key, ignoring case, and makes the first visible
// one current, which shows its page. For key "ta", "Tables" and "tags" stay and "Tables" is shown.
// An empty key shows every entry and leaves the selection as it was.
void QtHelp::filter(const QString& key) {
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < index_->count(); ++i) {
        QListWidgetItem* item = index_->item(i);
        const bool match = item->text().startsWith(key, Qt::CaseInsensitive);
        item->setHidden(!match);
        if (match && !first) first = item;
    }
    if (first && !key.isEmpty()) index_->setCurrentItem(first);
}

QString QtHelp::currentPage() const {
    return browser_ ? browser_->source().toString() : QString();
}

void QtHelp::showContents(const QString& helpFile) {
    open(helpFile);
    showPage(QStringLiteral("index.html"));
}

// Lookup order: an index key equal to topic ignoring case, then a page named topic plus ".html" in
// the resource folder, else the contents page.
void QtHelp::showTopic(const QString& helpFile, const QString& topic) {
    open(helpFile);
    for (const Entry& e : indexOf(helpFile))
        if (e.key.compare(topic, Qt::CaseInsensitive) == 0) return showPage(e.page);
    // A dialog's Help button names its page; the index keeps to words a reader types.
    const QString page = topic + QStringLiteral(".html");
    if (QFile::exists(QStringLiteral(":/help/%1/%2").arg(helpFile, page))) return showPage(page);
    showPage(QStringLiteral("index.html"));
}

// showContents comes first so that search_ exists. filter is also called directly because setText
// emits no textChanged when the field already holds key.
void QtHelp::searchKey(const QString& helpFile, const QString& key) {
    showContents(helpFile);
    search_->setText(key);
    filter(key);
    search_->setFocus();
}

void QtHelp::helpOnHelp() {
    showTopic(QStringLiteral("quillant32"), QStringLiteral("help"));
}

// WA_DeleteOnClose makes closing also delete the window.
void QtHelp::quit() {
    if (window_) window_->close();
}

} // namespace platform
