#pragma once
// The help window: an index with a search field beside a page browser.

#include "platform/Help.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace platform {

class QtHelp : public Help {
public:
    void showContents(const QString& helpFile) override;
    void showTopic(const QString& helpFile, const QString& topic) override;
    void searchKey(const QString& helpFile, const QString& key) override;
    void helpOnHelp() override;
    void quit() override;

    // The window, for tests; null before the first request.
    QDialog* window() const { return window_; }
    QString currentPage() const;

private:
    void open(const QString& helpFile);
    void showPage(const QString& page);
    void filter(const QString& key);

    QPointer<QDialog> window_;
    QLineEdit* search_ = nullptr;
    QListWidget* index_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QString file_;
};

} // namespace platform
