#include "editor/Controller.h"

#include <algorithm>

namespace qed {

TQedController::TQedController(std::unique_ptr<TQedPlatformTimer> timer)
    : timer_(std::move(timer)), pool_(*timer_) {}

TQedController::~TQedController() {
    // A client may unregister itself while being told; work on a copy.
    const auto clients = clients_;
    for (TQedControllerClient* c : clients)
        c->ControllerRemoved(this);
}

void TQedController::AddClient(TQedControllerClient* client) {
    if (std::find(clients_.begin(), clients_.end(), client) == clients_.end())
        clients_.push_back(client);
}

void TQedController::RemoveClient(TQedControllerClient* client) {
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

} // namespace qed
