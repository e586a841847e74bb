#include "editor/qt/QtPlatformTimer.h"

namespace qedqt {

QtPlatformTimer::QtPlatformTimer() {
    clock_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (OnTick) OnTick();
    });
}

bool QtPlatformTimer::Start(std::uint32_t intervalMs) {
    // A QTimer needs the thread's event loop; without one there is no timer to give.
    if (!timer_.thread() || !QAbstractEventDispatcher::instance(timer_.thread())) return false;
    timer_.start(int(intervalMs));
    return true;
}

} // namespace qedqt

namespace qedqt {

std::unique_ptr<qed::TQedController> MakeController() {
    auto timer = std::make_unique<QtPlatformTimer>();
    QtPlatformTimer* raw = timer.get();
    auto controller = std::make_unique<qed::TQedController>(std::move(timer));
    raw->OnTick = [c = controller.get()] { c->Timers().Tick(); };
    return controller;
}

} // namespace qedqt
