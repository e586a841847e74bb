#pragma once
// What the designer tests share: a main window with one document, its text, and mouse events
// that say which buttons are held.

#include "GuiTestSupport.h"
#include "app/MainForm.h"
#include "document/ChildWin.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline std::string documentText(TMDIChild* doc) {
    std::string out;
    for (std::int32_t p = 1; p <= doc->Editor().ParaCount(); ++p) {
        if (p > 1) out += '\n';
        out += doc->Editor().GetPara(p);
    }
    return out;
}

// Sends a mouse event to w at a point given in from's coordinates, with the held buttons as
// a real press-move-release sequence has them.
inline void sendMouse(QWidget* w, QEvent::Type type, QWidget* from, QPoint at,
                      Qt::MouseButton button, Qt::MouseButtons held) {
    const QPoint global = from->mapToGlobal(at);
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A left-button drag on w from one point to another (both in from's coordinates), in steps.
inline void drag(QWidget* w, QWidget* from, QPoint start, QPoint end) {
    sendMouse(w, QEvent::MouseButtonPress, from, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        sendMouse(w, QEvent::MouseMove, from, start + (end - start) * step / 4, Qt::NoButton,
                  Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, from, end, Qt::LeftButton, Qt::NoButton);
}
