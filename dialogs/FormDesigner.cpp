/*
 * Runs the form designer. The user checks a tool, presses on the grey surface to place a control
 * of that kind, drags to move or size it, and right-clicks for its properties; Source or OK builds
 * the form markup. model_.Controls and widgets_ run in parallel: control i is drawn by
 * widgets_[i], and each tracked widget carries i in its "controlIndex" property, so the event
 * filter can map mouse events back to the model. Deleting a control only hides its widget, so
 * indexes never shift; Clear All empties both lists together. TFDSurface reads the selection and
 * widgets directly to paint the handles.
 */
#include "dialogs/FormDesigner.h"

#include "dialogs/FormPropDialogs.h"
#include "platform/Help.h"

#include "dialogs/DialogFields.h"
#include <QButtonGroup>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The grey surface: a press places the chosen control; the selected control gets handles.
class TFDSurface : public QWidget {
public:
    // The surface has no parent of its own; the scroll area takes it over through setWidget.
    explicit TFDSurface(TFormDesigner& d) : QWidget(nullptr), d_(d) {
        setObjectName(QStringLiteral("Surface"));
        setAutoFillBackground(true);
        QPalette p = palette();
        // The surface takes the button colour, which makes it the grey area the hint text names.
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        setPalette(p);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Presses that land on the surface itself go to the designer, which either places the
        // checked tool or clears the selection.
        d_.CreationAreaMouseDown(e->position().toPoint());
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // A light dot grid helps line controls up.
        p.setPen(palette().color(QPalette::Mid));
        // A dot is drawn every 16 pixels in each direction.
        for (int y = 0; y < height(); y += 16)
            for (int x = 0; x < width(); x += 16)
                p.drawPoint(x, y);
        const int i = d_.selected_;
        // A hidden, deleted control keeps its index but loses its handles.
        if (i < 0 || !d_.widgets_[std::size_t(i)]->isVisible()) return;
        // The frame lies just outside the control. For example, a control at (10,10), 100x20,
        // spans (10,10) to (109,29); the frame runs from (7,7) to (111,31).
        const QRect r = d_.widgets_[std::size_t(i)]->geometry().adjusted(-3, -3, 2, 2);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
        p.drawRect(r);
        p.setPen(palette().color(QPalette::Shadow));
        p.setBrush(palette().color(QPalette::Highlight));
        const int xs[] = {r.left(), r.center().x(), r.right()};
        const int ys[] = {r.top(), r.center().y(), r.bottom()};
        // This draws eight 6x6 handles, centred on the corners and the edge midpoints, skipping
        // the centre point.
        for (int x : xs)
            for (int y : ys)
                if (x != r.center().x() || y != r.center().y()) p.drawRect(x - 3, y - 3, 6, 6);
    }

private:
    TFormDesigner& d_;
};

namespace {

// These are the kinds whose width follows their caption after the properties dialog.
bool hasCaption(TFDKind k) {
    return k == TFDKind::CheckBox || k == TFDKind::Radio || k == TFDKind::Submit ||
           k == TFDKind::Reset;
}

Qt::CursorShape shapeOf(TFDCursor c) {
    switch (c) {
    case TFDCursor::IBeam:
        return Qt::IBeamCursor;
    case TFDCursor::SizeHor:
        return Qt::SizeHorCursor;
    case TFDCursor::SizeVer:
        return Qt::SizeVerCursor;
    default:
        // Any other cursor value shows the arrow.
        return Qt::ArrowCursor;
    }
}

} // namespace

TFormDesigner::TFormDesigner(QWidget* parent, TCentreDialog centre, TFDNameCounters& counters)
    : QDialog(parent), centre_(std::move(centre)), counters_(counters) {
    setObjectName(QStringLiteral("FormDesigner"));
    setWindowTitle(QStringLiteral("Form Designer"));

    ActionEdit = new QLineEdit(this);
    ActionEdit->setObjectName(QStringLiteral("ActionEdit"));
    auto combo = [this](const char* name, const QStringList& items) {
        return EditableCombo(this, name, items);
    };
    MethodCombo = combo("MethodCombo", {"GET", "POST"});
    EncTypeCombo =
        combo("EncTypeCombo", {"application/x-www-form-urlencoded", "multipart/form-data"});

    tools_ = new QButtonGroup(this);
    // In an exclusive group at most one tool is checked, and clicking the checked tool does not
    // uncheck it.
    tools_->setExclusive(true);
    EditButton = toolButton("EditButton", QStringLiteral("Text"), TFDKind::Text);
    CheckBoxButton = toolButton("CheckBoxButton", QStringLiteral("Checkbox"), TFDKind::CheckBox);
    RadioButtonButton = toolButton("RadioButtonButton", QStringLiteral("Radio"), TFDKind::Radio);
    MemoButton = toolButton("MemoButton", QStringLiteral("TextArea"), TFDKind::TextArea);
    PasswordButton = toolButton("PasswordButton", QStringLiteral("Password"), TFDKind::Password);
    SubmitButton = toolButton("SubmitButton", QStringLiteral("Submit"), TFDKind::Submit);
    ResetButton = toolButton("ResetButton", QStringLiteral("Reset"), TFDKind::Reset);
    SelectButton = toolButton("SelectButton", QStringLiteral("Select"), TFDKind::Select);
    ParagraphButton =
        toolButton("ParagraphButton", QStringLiteral("Paragraph"), TFDKind::Paragraph);
    // The hidden dummy is the way to uncheck every visible tool: checking it unchecks the others.
    // CreationAreaMouseDown never asks it, so it places nothing.
    DummyButton = toolButton("DummyButton", QString(), TFDKind::Text);
    DummyButton->hide();
    DummyButton->setChecked(true);

    surface_ = new TFDSurface(*this);
    CreationArea = new QScrollArea(this);
    CreationArea->setObjectName(QStringLiteral("CreationArea"));
    CreationArea->setWidget(surface_);
    // The surface fills the box and grows past it to hold every control.
    CreationArea->setWidgetResizable(true);
    // The area around a small surface gets the same colour as the surface.
    CreationArea->setBackgroundRole(QPalette::Button);
    CreationArea->setMinimumSize(520, 340);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    OKButton = button("OKButton", QStringLiteral("&OK"));
    OKButton->setDefault(true);
    CancelButton = button("CancelButton", QStringLiteral("&Cancel"));
    HelpButton = button("HelpButton", QStringLiteral("&Help"));
    SourceButton = button("SourceButton", QStringLiteral("&Source"));
    ClearAllButton = button("ClearAllButton", QStringLiteral("Clear &All"));
    PreviewButton = button("PreviewButton", QStringLiteral("&Preview"));
    PreviewButton->hide();
    // OK goes through OkButtonClick, so Source is built before the dialog accepts.
    connect(OKButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] {
        platform::help().showTopic(QStringLiteral("quillant32"), QStringLiteral("form_designer"));
    });
    connect(SourceButton, &QPushButton::clicked, this, [this] { SourceButtonClick(); });
    connect(ClearAllButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Action"), ActionEdit);
    fields->addRow(QStringLiteral("Method"), MethodCombo);
    fields->addRow(QStringLiteral("Encoding Type"), EncTypeCombo);
    auto* palette = new QVBoxLayout;
    palette->setSpacing(2);
    for (QToolButton* b : {EditButton, PasswordButton, CheckBoxButton, RadioButtonButton,
                           MemoButton, SelectButton, SubmitButton, ResetButton, ParagraphButton})
        palette->addWidget(b);
    palette->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(palette);
    middle->addWidget(CreationArea, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(middle, 1);
    left->addWidget(new QLabel(QStringLiteral("Choose a control, click on the grey area to place "
                                              "it, drag to move or size it, right-click it for "
                                              "its properties."),
                               this));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b :
         {OKButton, CancelButton, SourceButton, ClearAllButton, HelpButton, PreviewButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // This is only a starting size; unlike the other dialogs, this frame is not fixed.
    resize(780, 520);
}

TFormDesigner::~TFormDesigner() = default;

QWidget* TFormDesigner::Surface() const {
    return surface_;
}

QToolButton* TFormDesigner::toolButton(const char* name, const QString& caption, TFDKind kind) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(84);
    // The kind is stored as an int property and read back in CreationAreaMouseDown to choose what
    // to create.
    b->setProperty("kind", int(kind));
    tools_->addButton(b);
    // Every tool but the paragraph shows the drag pointer over the surface while it is down.
    if (kind != TFDKind::Paragraph && caption.size())
        connect(b, &QToolButton::clicked, this,
                [this] { surface_->setCursor(Qt::DragCopyCursor); });
    return b;
}

void TFormDesigner::CreationAreaMouseDown(QPoint at) {
    // The tools in the order they are asked.
    for (QToolButton* b : {CheckBoxButton, RadioButtonButton, SubmitButton, ResetButton, EditButton,
                           PasswordButton, MemoButton, ParagraphButton, SelectButton}) {
        if (!b->isChecked()) continue;
        // Placing a control uses up the tool: the next press places nothing until a tool is
        // checked again.
        DummyButton->setChecked(true);
        model_.Controls.push_back(NewControl(TFDKind(b->property("kind").toInt()), at, counters_));
        // The new index is the count minus one; with three controls, the fourth gets index 3. The
        // widget pushed next lands at the same index, which keeps the two lists parallel.
        const int index = int(model_.Controls.size()) - 1;
        widgets_.push_back(makeWidget(index));
        surface_->unsetCursor();
        // A box is ready to be typed in at once.
        if (qobject_cast<QLineEdit*>(widgets_.back()) ||
            qobject_cast<QPlainTextEdit*>(widgets_.back()))
            widgets_.back()->setFocus();
        select(index);
        fitSurface();
        return;
    }
    // With no tool checked, a press on bare surface clears the selection.
    select(-1);
}

QWidget* TFormDesigner::makeWidget(int index) {
    const TFDControl& c = model_.Controls[std::size_t(index)];
    QWidget* w = nullptr;
    // Mouse tracking sends moves without a button pressed to the filter, so the cursor can change.
    // The stored index is what indexOf reads.
    auto track = [this, index](QWidget* watched) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
        watched->setProperty("controlIndex", index);
    };
    switch (c.Kind) {
    case TFDKind::CheckBox:
    case TFDKind::Radio: {
        QAbstractButton* b = c.Kind == TFDKind::CheckBox
                                 ? static_cast<QAbstractButton*>(new QCheckBox(c.Text, surface_))
                                 : new QRadioButton(c.Text, surface_);
        connect(b, &QAbstractButton::toggled, this,
                [this, index](bool on) { model_.Controls[std::size_t(index)].Checked = on; });
        w = b;
        break;
    }
    case TFDKind::Submit:
    case TFDKind::Reset: {
        auto* b = new QPushButton(c.Text, surface_);
        // Turned off, a placed button never takes Enter away from the dialog's OK.
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case TFDKind::Text:
    case TFDKind::Password: {
        auto* e = new QLineEdit(c.Text, surface_);
        if (c.Kind == TFDKind::Password) e->setEchoMode(QLineEdit::Password);
        connect(e, &QLineEdit::textChanged, this,
                [this, index](const QString& t) { model_.Controls[std::size_t(index)].Text = t; });
        w = e;
        break;
    }
    case TFDKind::TextArea:
    case TFDKind::Paragraph: {
        auto* m = new QPlainTextEdit(surface_);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        if (c.Kind == TFDKind::Paragraph) {
            QPalette p = m->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            m->setPalette(p);
            m->setFrameShape(QFrame::Box);
        }
        connect(m, &QPlainTextEdit::textChanged, this, [this, index, m] {
            model_.Controls[std::size_t(index)].Lines = BoxLines(m->toPlainText());
        });
        // QPlainTextEdit receives the mouse on its viewport, so the viewport is tracked too, under
        // the same index.
        track(m->viewport());
        w = m;
        break;
    }
    case TFDKind::Select: {
        auto* box = new QComboBox(surface_);
        box->setToolTip(QStringLiteral("Right-click on gray part for properties"));
        w = box;
        break;
    }
    }
    // The geometry comes from NewControl, at the press point.
    w->setGeometry(c.Geometry);
    track(w);
    w->show();
    return w;
}

int TFormDesigner::indexOf(QObject* watched) const {
    // An object that was never tracked has no such property, so it maps to -1.
    const QVariant v = watched->property("controlIndex");
    return v.isValid() ? v.toInt() : -1;
}

void TFormDesigner::setGeometryOf(int index, const QRect& r) {
    model_.Controls[std::size_t(index)].Geometry = r;
    // A box given no rows or columns is still drawn big enough to see and right-click.
    constexpr int reachable = 21;
    const bool box = model_.Controls[std::size_t(index)].Kind == TFDKind::TextArea;
    widgets_[std::size_t(index)]->setGeometry(
        box ? QRect(r.topLeft(), r.size().expandedTo({reachable, reachable})) : r);
    fitSurface();
    surface_->update();
}

void TFormDesigner::select(int index) {
    selected_ = index;
    surface_->update();
}

void TFormDesigner::fitSurface() {
    // The surface grows to hold every control, as a scrolling box does.
    QRect all;
    for (QWidget* w : widgets_)
        if (!w->isHidden()) all |= w->geometry().adjusted(0, 0, 24, 24);
    // right() + 1 is the width measured from the origin. With no visible control the union stays
    // empty, its right() is -1, and the size falls to 0x0.
    surface_->setMinimumSize(std::max(0, all.right() + 1), std::max(0, all.bottom() + 1));
}

bool TFormDesigner::eventFilter(QObject* watched, QEvent* event) {
    const int index = indexOf(watched);
    // Events of the dialog's other objects go to the base class.
    if (index < 0 || index >= int(widgets_.size())) return QDialog::eventFilter(watched, event);
    // A right click on a placed control means its properties, never an editing menu.
    if (event->type() == QEvent::ContextMenu) return true;
    QWidget* w = widgets_[std::size_t(index)];
    const TFDKind kind = model_.Controls[std::size_t(index)].Kind;
    // Context-menu, paint and key events are not mouse events and are passed on.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return QDialog::eventFilter(watched, event);
    // Mapping through the global position gives surface coordinates even when the watched object
    // is a viewport inside the control.
    const QPoint surfacePoint = surface_->mapFromGlobal(mouse->globalPosition().toPoint());
    // The local point is relative to the control's top-left corner, not the viewport's.
    const QPoint local = surfacePoint - w->pos();

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        select(index);
        if (mouse->button() == Qt::RightButton) {
            // A paragraph has no properties dialog, but the right press is still consumed.
            if (kind != TFDKind::Paragraph) properties(index);
            return true;
        }
        // Other buttons, such as the middle one, pass through to the control.
        if (mouse->button() != Qt::LeftButton) return false;
        // This records the index, what DragAt reports for the grab point (moving, a side to size,
        // or nothing), the starting geometry and the grab point.
        drag_ = {index, DragAt(kind, w->size(), local), w->geometry(), local};
        // The list drops down only from its button; elsewhere the press moves or sizes it.
        return kind == TFDKind::Select && drag_.what != TFDDrag::None;
    case QEvent::MouseMove:
        if (drag_.index == index && (mouse->buttons() & Qt::LeftButton)) {
            QRect r = DragGeometry(drag_.what, drag_.start, drag_.grab, surfacePoint);
            // A move is held at the surface's top-left, so a control cannot be dragged off to
            // negative positions.
            if (drag_.what == TFDDrag::Move) r.moveTo(std::max(0, r.left()), std::max(0, r.top()));
            if (drag_.what != TFDDrag::None) setGeometryOf(index, r);
            return drag_.what != TFDDrag::None;
        }
        // With no drag in progress, the cursor shows what a press at this point would do.
        static_cast<QWidget*>(watched)->setCursor(shapeOf(CursorAt(kind, w->size(), local)));
        return false;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            const bool dragged =
                drag_.index == index && drag_.what != TFDDrag::None && drag_.start != w->geometry();
            // Clearing drag_ stops later moves over the control from dragging it.
            drag_ = {};
            // A text area's rows and columns follow its size at every release over it.
            if (kind == TFDKind::TextArea) TextAreaFollowSize(model_.Controls[std::size_t(index)]);
            // A sized box keeps its text where it was.
            return dragged && kind != TFDKind::CheckBox && kind != TFDKind::Radio &&
                   kind != TFDKind::Submit && kind != TFDKind::Reset;
        }
        return false;
    default:
        return false;
    }
}

void TFormDesigner::properties(int index) {
    TFDControl& c = model_.Controls[std::size_t(index)];
    QWidget* w = widgets_[std::size_t(index)];
    switch (c.Kind) {
    case TFDKind::CheckBox:
    case TFDKind::Radio:
    case TFDKind::Text:
    case TFDKind::Password:
    case TFDKind::Submit:
    case TFDKind::Reset: {
        // A submit or reset button has no text, size or maximum length; its Value is its caption.
        const bool push = c.Kind == TFDKind::Submit || c.Kind == TFDKind::Reset;
        TFormInputProp dialog(this);
        dialog.Name->setText(c.Name);
        dialog.Value->setText(c.Value);
        if (push) {
            dialog.DisableTextAndSizes();
        } else {
            dialog.TextEdit->setText(c.Text);
            dialog.Size->setText(FieldText(c.Size));
            dialog.MaxLen->setText(FieldText(c.MaxLength));
        }
        if (RunDialog(dialog, centre_) == QDialog::Accepted) {
            // Deleting only hides the widget; the index and model entry stay.
            if (dialog.Deleted) w->hide();
            c.Name = dialog.Name->text();
            c.Value = dialog.Value->text();
            if (push) {
                c.Text = c.Value;
            } else {
                c.Text = dialog.TextEdit->text();
                c.Size = FieldNumber(dialog.Size->text());
                c.MaxLength = FieldNumber(dialog.MaxLen->text());
            }
            // For these kinds exactly one cast succeeds: check boxes, radios and push buttons are
            // QAbstractButton, while text and password controls are QLineEdit.
            if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(c.Text);
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(c.Text);
        }
        // A captioned control fits its caption, confirmed or not.
        if (hasCaption(c.Kind))
            setGeometryOf(index, QRect(c.Geometry.topLeft(),
                                       QSize(w->fontMetrics().horizontalAdvance(c.Text) + 25,
                                             c.Geometry.height())));
        break;
    }
    case TFDKind::TextArea: {
        TFormTextAreaProp dialog(this);
        dialog.NameEdit->setText(c.Name);
        dialog.RowsEdit->setText(FieldText(c.Rows));
        dialog.ColumnsEdit->setText(FieldText(c.Cols));
        dialog.WrapCombo->setEditText(c.Wrap);
        // Cancel leaves the control as it was, but still reaches the Visible update below.
        if (RunDialog(dialog, centre_) != QDialog::Accepted) break;
        if (dialog.Deleted) w->hide();
        c.Name = dialog.NameEdit->text();
        c.Wrap = dialog.WrapCombo->currentText();
        c.Rows = FieldNumber(dialog.RowsEdit->text());
        c.Cols = FieldNumber(dialog.ColumnsEdit->text());
        // Rows and columns set the size here, the reverse of TextAreaFollowSize at release.
        TextAreaSizeFollowRowsCols(c);
        setGeometryOf(index, c.Geometry);
        break;
    }
    case TFDKind::Select: {
        TFormSelectProp dialog(this);
        dialog.Memo1->setPlainText(c.Items.join(u'\n'));
        dialog.NameEdit->setText(c.Name);
        dialog.SizeEdit->setText(FieldText(c.Size));
        dialog.MultipleCheck->setChecked(c.Multiple);
        if (RunDialog(dialog, centre_) != QDialog::Accepted) break;
        if (dialog.Deleted) w->hide();
        c.Items = BoxLines(dialog.Memo1->toPlainText());
        c.Name = dialog.NameEdit->text();
        c.Size = FieldNumber(dialog.SizeEdit->text());
        c.Multiple = dialog.MultipleCheck->isChecked();
        // makeWidget always creates a QComboBox for a select.
        auto* box = static_cast<QComboBox*>(w);
        box->clear();
        box->addItems(c.Items);
        break;
    }
    case TFDKind::Paragraph:
        break;
    }
    // Visible mirrors the widget after any of the dialogs, confirmed or not.
    c.Visible = !w->isHidden();
    // A deleted control loses the selection, so no handles are drawn for it.
    if (!c.Visible && selected_ == index) select(-1);
    surface_->update();
}

void TFormDesigner::ClearButtonClick() {
    // Deleting a widget also breaks its connections, so no handler can write to the cleared model
    // afterwards.
    for (QWidget* w : widgets_)
        delete w;
    widgets_.clear();
    model_.Controls.clear();
    // The drag is reset because its index no longer names a control.
    drag_ = {};
    select(-1);
    fitSurface();
}

void TFormDesigner::generate() {
    // The form attributes are read only here, when Source or OK is pressed.
    model_.Action = ActionEdit->text();
    model_.Method = MethodCombo->currentText();
    model_.EncType = EncTypeCombo->currentText();
    Source = FormSource(model_);
}

void TFormDesigner::SourceButtonClick() {
    generate();
    // This shows the current Source without closing the designer.
    ShowSource(QStringLiteral("Form Designer: Source"), Source, this, centre_);
}

void TFormDesigner::OkButtonClick() {
    generate();
    accept();
}
