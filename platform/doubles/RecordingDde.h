#pragma once
// Test double for DDE: the services named answer every link; every transaction of every
// conversation is recorded in one list, as "OpenLink service topic", "Execute text wait",
// "Request item", "Close" and "Destroy". While it lives, it is the installed maker.

#include "platform/Dde.h"

#include <QStringList>

namespace platform {

class RecordingDde final : public DdeMaker {
public:
    explicit RecordingDde(QStringList answering = {})
        : answering_(std::move(answering)), previous_(setDdeMaker(this)) {}
    ~RecordingDde() override { setDdeMaker(previous_); }
    RecordingDde(const RecordingDde&) = delete;
    RecordingDde& operator=(const RecordingDde&) = delete;

    const QStringList& log() const { return log_; }

    std::unique_ptr<TDdeClientConv> make() override {
        log_ << QStringLiteral("Create");
        return std::make_unique<Conversation>(*this);
    }

private:
    class Conversation final : public TDdeClientConv {
    public:
        explicit Conversation(RecordingDde& dde) : dde_(dde) {}
        ~Conversation() override { dde_.log_ << QStringLiteral("Destroy"); }
        void SetConnectModeAutomatic() override { dde_.log_ << QStringLiteral("Automatic"); }
        bool OpenLink(const QString& service, const QString& topic) override {
            dde_.log_ << QStringLiteral("OpenLink ") + service + u' ' + topic;
            linked_ = dde_.answering_.contains(service);
            return linked_;
        }
        bool ExecuteText(const QString& text, bool wait) override {
            dde_.log_ << QStringLiteral("Execute ") + text + (wait ? " wait" : " nowait");
            return linked_;
        }
        std::optional<QString> RequestItem(const QString& item) override {
            dde_.log_ << QStringLiteral("Request ") + item;
            return linked_ ? std::optional<QString>(QString()) : std::nullopt;
        }
        void CloseConversation() override {
            dde_.log_ << QStringLiteral("Close");
            linked_ = false;
        }

    private:
        RecordingDde& dde_;
        bool linked_ = false;
    };

    QStringList answering_;
    DdeMaker* previous_;
    QStringList log_;
};

} // namespace platform
