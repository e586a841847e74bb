#pragma once
// Triggers that share one platform timer. The platform timer is reached through an interface
// so that the pool runs, and is tested, without a window system.

#include <cstdint>
#include <functional>
#include <vector>

namespace qed {

// The one platform timer a pool uses; the widget layer implements it.
class TQedPlatformTimer {
public:
    virtual ~TQedPlatformTimer() = default;
    // (Re)starts the timer at intervalMs; false when the platform has no timer to give.
    virtual bool Start(std::uint32_t intervalMs) = 0;
    virtual void Stop() = 0;
    // Milliseconds since some fixed moment.
    virtual std::uint32_t TickCount() const = 0;
};

class TQedTimerPool {
public:
    using TriggerEvent = std::function<void(int handle, std::uint32_t elapsedSinceAdded)>;

    static constexpr std::uint32_t kMinInterval = 55;

    explicit TQedTimerPool(TQedPlatformTimer& timer) : timer_(timer) {}
    ~TQedTimerPool() { timer_.Stop(); }

    // Adds a trigger and returns its handle. Throws ENoTimersAvailable when the platform
    // refuses the timer.
    int Add(std::uint32_t intervalMs, TriggerEvent event, bool oneShot = false);
    void Remove(int handle);
    void SetEnabled(int handle, bool enabled);
    int Count() const { return int(triggers_.size()); }

    // Raised for every trigger that fires, after the trigger's own event.
    TriggerEvent OnAllTriggers;

    // The platform timer's tick.
    void Tick();
    // The interval the platform timer runs at now; 0 when it is stopped.
    std::uint32_t CurrentInterval() const { return interval_; }

private:
    struct Trigger {
        int handle;
        bool enabled;
        std::uint32_t interval;
        std::uint32_t lastFired;
        std::uint32_t added;
        bool oneShot;
        TriggerEvent event;
    };
    void restart();

    TQedPlatformTimer& timer_;
    std::vector<Trigger> triggers_;
    int nextHandle_ = 1;
    std::uint32_t interval_ = 0;
};

} // namespace qed
