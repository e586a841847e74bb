#include "platform/Dde.h"

namespace platform {

namespace {

// Nothing on this desktop serves DDE: every link fails, so nothing is ever sent.
class NoDdeConversation final : public TDdeClientConv {
public:
    void SetConnectModeAutomatic() override {}
    bool OpenLink(const QString&, const QString&) override { return false; }
    bool ExecuteText(const QString&, bool) override { return false; }
    std::optional<QString> RequestItem(const QString&) override { return std::nullopt; }
    void CloseConversation() override {}
};

DdeMaker* installed = nullptr;

} // namespace

std::unique_ptr<TDdeClientConv> NewDdeConversation() {
    if (installed) return installed->make();
    return std::make_unique<NoDdeConversation>();
}

DdeMaker* setDdeMaker(DdeMaker* m) {
    DdeMaker* old = installed;
    installed = m;
    return old;
}

} // namespace platform
