#include "app/FloatingForm.h"

#include "platform/SystemInfo.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kNavy(0x00, 0x00, 0x80);

// The button within a close box image of that width: at the same place in both images, the
// pressed one being wider to the left.
QRect closeButton(int width) {
    return QRect(width - 15, 1, 14, 13);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The close box images

QImage CloseBoxImage(bool pressed) {
    const int width = pressed ? 18 : 16;
    QImage image(width, 15, QImage::Format_RGB32);
    image.fill(kNavy);
    QPainter p(&image);
    const QRect button = closeButton(width);
    p.fillRect(button, kSilver);
    const QColor lit = pressed ? Qt::black : Qt::white;
    const QColor shade = pressed ? Qt::white : Qt::black;
    p.setPen(lit);
    p.drawLine(button.topLeft(), button.topRight());
    p.drawLine(button.topLeft(), button.bottomLeft());
    p.setPen(shade);
    p.drawLine(button.bottomLeft(), button.bottomRight());
    p.drawLine(button.topRight(), button.bottomRight());
    p.setPen(QColor(0x80, 0x80, 0x80));
    if (pressed) {
        p.drawLine(button.left() + 1, button.top() + 1, button.right() - 1, button.top() + 1);
        p.drawLine(button.left() + 1, button.top() + 1, button.left() + 1, button.bottom() - 1);
    } else {
        p.drawLine(button.left() + 1, button.bottom() - 1, button.right() - 1, button.bottom() - 1);
        p.drawLine(button.right() - 1, button.top() + 1, button.right() - 1, button.bottom() - 1);
    }
    // The cross, two pixels thick; pressed, it moves down and right by one.
    const int x = button.left() + 3 + (pressed ? 1 : 0), y = button.top() + 3 + (pressed ? 1 : 0);
    p.setPen(Qt::black);
    for (int dx = 0; dx < 2; ++dx) {
        p.drawLine(x + dx, y, x + dx + 5, y + 5);
        p.drawLine(x + dx + 5, y, x + dx, y + 5);
    }
    return image;
}

QImage RecolorCloseBox(const QImage& image, const QColor& face, const QColor& caption,
                       const QColor& cross) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    const QRgb silver = kSilver.rgb(), navy = kNavy.rgb(), black = QColor(Qt::black).rgb();
    // The cross is the black within the bevel, which takes the button's two outer pixels.
    const QRect inside = closeButton(out.width()).adjusted(2, 2, -2, -2);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (line[x] == silver)
                line[x] = face.rgb();
            else if (line[x] == navy)
                line[x] = caption.rgb();
            else if (line[x] == black && inside.contains(x, y))
                line[x] = cross.rgb();
        }
    }
    return out;
}

namespace {

// The caption strip's colours follow the desktop's palette and whether the program is active.
QColor captionColor(const QWidget* w, bool active) {
    // From the active group always: the strip of a disabled palette has colours of its own.
    return w->palette().color(QPalette::Active, active ? QPalette::Highlight : QPalette::Dark);
}

QColor captionTextColor(const QWidget* w, bool active) {
    return w->palette().color(QPalette::Active,
                              active ? QPalette::HighlightedText : QPalette::Light);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The caption strip

TCaptionStrip::TCaptionStrip(TFloatingForm* form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("CaptionPanel"));
}

void TCaptionStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool active = form_->ApplicationActive();
    p.fillRect(rect(), captionColor(this, active));
    QFont f = font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(captionTextColor(this, active));
    const QRect text = rect().adjusted(2, 0, -18, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(f).elidedText(form_->Caption(), Qt::ElideRight, text.width()));
}

void TCaptionStrip::mousePressEvent(QMouseEvent* e) {
    pressedAt_ = e->position().toPoint();
    // Where the program may not place its windows, the window system drags the palette.
    if (e->button() == Qt::LeftButton && !platform::systemInfo().programPlacesWindows())
        if (QWindow* w = form_->windowHandle()) w->startSystemMove();
}

void TCaptionStrip::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton)) return;
    // The pointer within the strip as it lies now: the local position of the event may still
    // be counted from where the window was before the last move reached the window system.
    const QPoint now = e->globalPosition().toPoint() - mapToGlobal(QPoint(0, 0));
    form_->move(form_->pos() + now - pressedAt_);
}

// ---------------------------------------------------------------------------------------------
// The close box

TCloseBoxImage::TCloseBoxImage(TFloatingForm* form, bool pressed, QWidget* parent)
    : QWidget(parent), form_(form), image_(CloseBoxImage(pressed)) {
    setObjectName(QString::fromLatin1(pressed ? "XDown" : "XUp"));
    setFixedSize(image_.size());
    // The pressed image only shows; the normal one keeps the mouse while the button is down.
    if (pressed) setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TCloseBoxImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0,
                RecolorCloseBox(image_, palette().color(QPalette::Button),
                                captionColor(this, form_->ApplicationActive()),
                                palette().color(QPalette::ButtonText)));
}

void TCloseBoxImage::mousePressEvent(QMouseEvent*) {
    form_->xDown_->show();
    form_->xDown_->raise();
}

void TCloseBoxImage::mouseMoveEvent(QMouseEvent* e) {
    // Taken here: passed on, it would drag the palette by its caption strip.
    e->accept();
}

void TCloseBoxImage::mouseReleaseEvent(QMouseEvent* e) {
    form_->xDown_->hide();
    // Released off the box, nothing happens: the user changed his mind.
    const QPoint at = e->position().toPoint();
    if (at.y() > 0 && at.y() < height() && at.x() >= 1 && at.x() < width()) form_->hide();
}

// ---------------------------------------------------------------------------------------------
// The form

TFloatingForm::TFloatingForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    // The keyboard stays with the document the palette writes into.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    buttonPanel_ = new QFrame(this);
    buttonPanel_->setObjectName(QStringLiteral("ButtonPanel"));
    buttonPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttonPanel_->setLineWidth(1);
    buttonPanel_->setAutoFillBackground(true);
    captionPanel_ = new TCaptionStrip(this, buttonPanel_);
    xUp_ = new TCloseBoxImage(this, false, captionPanel_);
    xDown_ = new TCloseBoxImage(this, true, captionPanel_);
    xDown_->hide();
    resize(186, 57);
    layOut(); // a hidden window hears of its size only when it shows
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &TFloatingForm::ApplicationStateChanged);
}

void TFloatingForm::SetCaption(const QString& text) {
    caption_ = text;
    setWindowTitle(text);
    captionPanel_->update();
}

void TFloatingForm::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layOut();
}

void TFloatingForm::layOut() {
    buttonPanel_->setGeometry(rect());
    captionPanel_->setGeometry(kPanelEdge, kPanelEdge, width() - 2 * kPanelEdge, kCaptionHeight);
    xUp_->move(captionPanel_->width() - xUp_->width(), 0);
    xDown_->move(captionPanel_->width() - xDown_->width(), 0);
}

void TFloatingForm::ApplicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
        ApplicationActivate();
    else
        ApplicationDeactivate();
}

void TFloatingForm::ApplicationActivate() {
    active_ = true;
    setEnabled(true);
    captionPanel_->update();
    xUp_->update();
}

void TFloatingForm::ApplicationDeactivate() {
    // A tool window stays above its own main window only, so other programs' windows cover
    // it without help; it greys and takes no clicks until the program is back.
    active_ = false;
    setEnabled(false);
    captionPanel_->update();
    xUp_->update();
}
