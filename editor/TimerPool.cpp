/*
 * Runs any number of triggers off one platform timer. Add, Remove and SetEnabled each end in
 * restart, which finds how soon the nearest enabled trigger is due and restarts the platform timer
 * at that interval, or stops it when no trigger is enabled. Tick fires every due trigger, first
 * its own event and then OnAllTriggers, drops one-shot triggers once they have fired, and
 * restarts. Times are 32-bit tick counts compared by unsigned difference, so a counter that wraps
 * past zero still gives the right elapsed time.
 */
#include "editor/TimerPool.h"

#include "editor/QedExceptions.h"

#include <algorithm>

namespace qed {

void TQedTimerPool::restart() {
    // The shortest time until an enabled trigger is due, never below 55 ms.
    const std::uint32_t now = timer_.TickCount();
    std::uint32_t due = UINT32_MAX;
    for (const Trigger& t : triggers_) {
        if (!t.enabled) continue;
        // Unsigned subtraction survives wraparound: lastFired = UINT32_MAX - 4 and now = 5 give
        // since = 10.
        const std::uint32_t since = now - t.lastFired;
        due = std::min(due, since >= t.interval ? 0u : t.interval - since);
    }
    if (due == UINT32_MAX) {
        timer_.Stop();
        interval_ = 0;
        return;
    }
    // A trigger already due, or due in 10 ms, still runs the timer at 55 ms.
    interval_ = std::max(due, kMinInterval);
    if (!timer_.Start(interval_)) {
        interval_ = 0;
        throw ENoTimersAvailable();
    }
}

int TQedTimerPool::Add(std::uint32_t intervalMs, TriggerEvent event, bool oneShot) {
    const std::uint32_t now = timer_.TickCount();
    const int handle = nextHandle_++;
    // lastFired starts at now, so the first firing comes one full interval after Add.
    triggers_.push_back({handle, true, intervalMs, now, now, oneShot, std::move(event)});
    try {
        restart();
    } catch (...) {
        // The refused trigger is taken back before the exception goes on.
        triggers_.pop_back();
        throw;
    }
    return handle;
}

void TQedTimerPool::Remove(int handle) {
    std::erase_if(triggers_, [&](const Trigger& t) { return t.handle == handle; });
    restart();
}

void TQedTimerPool::SetEnabled(int handle, bool enabled) {
    for (Trigger& t : triggers_)
        if (t.handle == handle) t.enabled = enabled;
    restart();
}

void TQedTimerPool::Tick() {
    const std::uint32_t now = timer_.TickCount();
    // Events may add or remove triggers: work on handles, not on positions.
    std::vector<int> due;
    for (const Trigger& t : triggers_)
        if (t.enabled && now - t.lastFired >= t.interval) due.push_back(t.handle);
    bool removed = false;
    for (int h : due) {
        auto it = std::find_if(triggers_.begin(), triggers_.end(),
                               [&](const Trigger& t) { return t.handle == h; });
        // A trigger removed by an event fired earlier in this tick is skipped.
        if (it == triggers_.end()) continue;
        it->lastFired = now;
        const std::uint32_t elapsed = now - it->added;
        // The event and flag are copied because the event may add or remove triggers, which moves
        // or destroys this element.
        const TriggerEvent event = it->event;
        const bool oneShot = it->oneShot;
        if (event) event(h, elapsed);
        if (OnAllTriggers) OnAllTriggers(h, elapsed);
        if (oneShot) {
            std::erase_if(triggers_, [&](const Trigger& t) { return t.handle == h; });
            removed = true;
        }
    }
    if (removed || !due.empty()) restart();
}

} // namespace qed
