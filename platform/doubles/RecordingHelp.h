#pragma once
// Test double for the help system: records every request instead of showing a window. While
// it lives, it is the installed help.

#include "platform/Help.h"

#include <QStringList>

namespace platform {

class RecordingHelp final : public Help {
public:
    RecordingHelp() : previous_(setHelp(this)) {}
    ~RecordingHelp() override { setHelp(previous_); }
    RecordingHelp(const RecordingHelp&) = delete;
    RecordingHelp& operator=(const RecordingHelp&) = delete;

    // "contents file", "topic file topic", "search file key", "help on help", "quit".
    QStringList requests;

    void showContents(const QString& f) override { requests << QStringLiteral("contents ") + f; }
    void showTopic(const QString& f, const QString& t) override {
        requests << QStringLiteral("topic ") + f + u' ' + t;
    }
    void searchKey(const QString& f, const QString& k) override {
        requests << QStringLiteral("search ") + f + u' ' + k;
    }
    void helpOnHelp() override { requests << QStringLiteral("help on help"); }
    void quit() override { requests << QStringLiteral("quit"); }

private:
    Help* previous_;
};

} // namespace platform
