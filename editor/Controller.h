#pragma once
// The controller component: the command processor (EntryCommands) and the timer pool that
// the editors using it share. An editor registers as a client so that it learns when the
// controller goes away.

#include "editor/CommandTable.h"
#include "editor/TableList.h"
#include "editor/TimerPool.h"

#include <memory>
#include <vector>

namespace qed {

class TQedController;

class TQedControllerClient {
public:
    virtual ~TQedControllerClient() = default;
    // The controller is being destroyed; the client must drop its reference.
    virtual void ControllerRemoved(TQedController* controller) = 0;
};

class TQedController {
public:
    explicit TQedController(std::unique_ptr<TQedPlatformTimer> timer);
    ~TQedController();
    TQedController(const TQedController&) = delete;
    TQedController& operator=(const TQedController&) = delete;

    TQedCommandProcessor EntryCommands;
    TQedTimerPool& Timers() { return pool_; }

    // The stored tables, as a form keeps them.
    TQedTableList TableList() const { return WriteTableList(EntryCommands); }
    void SetTableList(const TQedTableList& list) { ReadTableList(EntryCommands, list); }

    void AddClient(TQedControllerClient* client);
    void RemoveClient(TQedControllerClient* client);

private:
    std::unique_ptr<TQedPlatformTimer> timer_;
    TQedTimerPool pool_;
    std::vector<TQedControllerClient*> clients_;
};

} // namespace qed
