#pragma once
// The controller's one platform timer, on a QTimer.

#include "editor/TimerPool.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace qedqt {

class QtPlatformTimer : public qed::TQedPlatformTimer {
public:
    QtPlatformTimer();
    // The pool's tick; set by the owner once the pool exists.
    std::function<void()> OnTick;

    bool Start(std::uint32_t intervalMs) override;
    void Stop() override { timer_.stop(); }
    std::uint32_t TickCount() const override { return std::uint32_t(clock_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace qedqt

#include "editor/Controller.h"

#include <memory>

namespace qedqt {

// A controller whose timer pool runs on the Qt event loop.
std::unique_ptr<qed::TQedController> MakeController();

} // namespace qedqt
