/*
 * Intercepts a widget's tool-tip events through an event filter and shows the tip HTML-escaped
 * inside a paragraph that keeps white space, so Qt draws the text literally on one line.
 */
#include "app/PlainToolTip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

class PlainTipFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return false;
        auto* w = static_cast<QWidget*>(watched);
        const QString tip = w->toolTip();
        if (tip.isEmpty()) return false;
        // On one line, as a plain tip shows.
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                           QStringLiteral("<p style='white-space:pre'>") + tip.toHtmlEscaped() +
                               QStringLiteral("</p>"),
                           w);
        // Returning true consumes the event, so Qt does not also show the tip its own way.
        return true;
    }
};

} // namespace

void ShowToolTipAsPlainText(QWidget* widget) {
    widget->installEventFilter(new PlainTipFilter(widget));
}
