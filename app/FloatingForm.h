#pragma once
// The floating palette window: a frameless tool window over the main window with a caption
// strip to drag it by, a close box, and a panel for the palette's buttons. It is greyed and
// disabled while the program is not the active one.

#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QWidget>

class TFloatingForm;

// The caption strip: the palette's title in the caption colours, and the handle it is dragged by.
class TCaptionStrip : public QWidget {
    Q_OBJECT
public:
    explicit TCaptionStrip(TFloatingForm* form, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    TFloatingForm* form_;
    QPoint pressedAt_; // within the strip, at the last button press
};

// The close box: the normal or the pressed image, recoloured to the desktop's colours.
class TCloseBoxImage : public QWidget {
    Q_OBJECT
public:
    TCloseBoxImage(TFloatingForm* form, bool pressed, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TFloatingForm* form_;
    QImage image_; // drawn in silver and navy, the parts that follow the desktop's colours
};

class TFloatingForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCaptionHeight = 15;
    // The inner edge of the panel's border: the caption strip and the buttons lie inside it.
    static constexpr int kPanelEdge = 2;

    explicit TFloatingForm(QWidget* owner);

    void SetCaption(const QString& text);
    QString Caption() const { return caption_; }
    QFrame* ButtonPanel() const { return buttonPanel_; }
    QWidget* CaptionPanel() const { return captionPanel_; }
    QWidget* XUp() const { return xUp_; }
    QWidget* XDown() const { return xDown_; }
    // Whether the program is active: the caption shows the active colours, the buttons work.
    bool ApplicationActive() const { return active_; }

public slots:
    void ApplicationStateChanged(Qt::ApplicationState state);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TCaptionStrip;
    friend class TCloseBoxImage;
    void layOut();
    void ApplicationActivate();
    void ApplicationDeactivate();

    QFrame* buttonPanel_;
    TCaptionStrip* captionPanel_;
    TCloseBoxImage* xUp_;
    TCloseBoxImage* xDown_;
    QString caption_;
    bool active_ = true;
};

// The close box images, 16 x 15 (normal) and 18 x 15 (pressed), in silver, navy, black,
// white and grey.
QImage CloseBoxImage(bool pressed);
// Every silver pixel becomes face and every navy pixel caption; the black cross becomes cross,
// so that it stays visible on a dark face (the bevel's black stays).
QImage RecolorCloseBox(const QImage& image, const QColor& face, const QColor& caption,
                       const QColor& cross = Qt::black);
