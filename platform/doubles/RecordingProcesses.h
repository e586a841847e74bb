#pragma once
// Test double for starting programs: records every start (its words and folder) and answers
// with a scripted errno (0: it runs). While it lives, it is the installed starter.

#include "platform/Processes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class RecordingProcesses final : public Processes {
public:
    struct Started {
        QStringList argv;
        QString workDir;
    };

    RecordingProcesses() : previous_(setProcesses(this)) {}
    ~RecordingProcesses() override { setProcesses(previous_); }
    RecordingProcesses(const RecordingProcesses&) = delete;
    RecordingProcesses& operator=(const RecordingProcesses&) = delete;

    // The errno every later start reports.
    void failWith(int error) { error_ = error; }
    const std::vector<Started>& started() const { return started_; }

    int start(const std::vector<std::string>& argv, const std::string& workDir) override {
        Started s;
        for (const std::string& a : argv)
            s.argv << QString::fromStdString(a);
        s.workDir = QString::fromStdString(workDir);
        started_.push_back(s);
        return error_;
    }

private:
    Processes* previous_;
    int error_ = 0;
    std::vector<Started> started_;
};

} // namespace platform
