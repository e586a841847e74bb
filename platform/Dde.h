#pragma once
// A client conversation of dynamic data exchange, with the interface the browser test was
// written against. No browser on this desktop answers DDE, so the real conversation never
// connects and its callers fall back to starting the browser; tests install a double that
// answers and records every transaction.

#include <QString>
#include <memory>
#include <optional>

namespace platform {

class TDdeClientConv {
public:
    virtual ~TDdeClientConv() = default;
    // Connects when a link is opened (the only mode the program uses).
    virtual void SetConnectModeAutomatic() = 0;
    // Closes any previous link and opens one; whether a server answered.
    virtual bool OpenLink(const QString& service, const QString& topic) = 0;
    // An execute transaction; with wait, the conversation is busy until the server is done.
    // Never waits for the result.
    virtual bool ExecuteText(const QString& text, bool wait) = 0;
    // A request transaction for a plain-text item, waiting up to 10 seconds; the reply.
    virtual std::optional<QString> RequestItem(const QString& item) = 0;
    virtual void CloseConversation() = 0;
};

// A new conversation, made by the installed maker.
std::unique_ptr<TDdeClientConv> NewDdeConversation();

class DdeMaker {
public:
    virtual ~DdeMaker() = default;
    virtual std::unique_ptr<TDdeClientConv> make() = 0;
};
// Installs m (not owned) and returns what was installed; nullptr restores the real one.
DdeMaker* setDdeMaker(DdeMaker* m);

} // namespace platform
