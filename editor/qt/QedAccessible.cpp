/*
 * Exposes the editor widget to assistive technology as an editable multi-line text. A factory,
 * registered once, gives Qt one such interface for each QedEditorWidget. The interface keeps a
 * snapshot of the document decoded to UTF-16, with paragraphs joined by line feeds, plus each
 * paragraph's start offset. It converts between these offsets and the editor's 1-based paragraph
 * and byte positions by decoding the paragraph again. Notify, when someone listens, runs refresh,
 * which compares the text, caret and selection with what was last reported and sends events only
 * for what differs.
 */
#include "editor/qt/QedAccessible.h"

#include "editor/Encoding.h"
#include "editor/qt/QedEditorWidget.h"

#include <QScrollBar>

namespace qedqt {

using namespace qed;

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // The class name is matched first and the cast then checks the object. Any other widget gets
    // nullptr, so Qt uses its own interfaces for it.
    if (className == QLatin1String("qedqt::QedEditorWidget") && object)
        if (auto* editor = qobject_cast<QedEditorWidget*>(object))
            return new QedAccessibleEditor(editor);
    return nullptr;
}

// Whether assistive technology listens: the desktop's bridge says so when a screen reader
// starts (and tests say so the same way).
struct Listening : QAccessible::ActivationObserver {
    bool active = false;
    // Qt calls this when accessibility is switched on or off; the flag lets Notify skip all work
    // while it is off.
    void accessibilityActiveChanged(bool on) override { active = on; }
};
Listening& listening() {
    static Listening l;
    return l;
}

// UTF-16 units of a character.
int unitsOf(char32_t cp) {
    // A code point above U+FFFF needs a surrogate pair: U+1F600 counts 2 units, every other
    // character 1.
    return cp > 0xFFFF ? 2 : 1;
}

} // namespace

QedAccessibleEditor::QedAccessibleEditor(QedEditorWidget* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {}

void QedAccessibleEditor::Install() {
    // A function-local static runs its initializer on the first call only, so the factory and
    // observer are installed once per process.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        QAccessible::installActivationObserver(&listening());
        return true;
    }();
    (void)installed;
}

void QedAccessibleEditor::Notify(QedEditorWidget* editor) {
    // Returns before queryAccessibleInterface, which would otherwise create an interface nobody
    // reads.
    if (!QAccessible::isActive() && !listening().active) return;
    auto* self = static_cast<QedAccessibleEditor*>(QAccessible::queryAccessibleInterface(editor));
    // The static_cast relies on the factory having made the interface for this widget; the object
    // check keeps refresh away from an interface of another object.
    if (self && self->object() == editor) self->refresh();
}

QedEditorWidget* QedAccessibleEditor::editor() const {
    return static_cast<QedEditorWidget*>(widget());
}

void* QedAccessibleEditor::interface_cast(QAccessible::InterfaceType t) {
    // Qt reaches the text methods through this; the cast gives the address of the
    // QAccessibleTextInterface base within this object.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::Role QedAccessibleEditor::role() const {
    return QAccessible::EditableText;
}

QAccessible::State QedAccessibleEditor::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !editor()->Logic().ReadOnly();
    s.readOnly = editor()->Logic().ReadOnly();
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

QString QedAccessibleEditor::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return snapshot();
    if (t == QAccessible::Name) {
        // The document the editor shows, by its window's title.
        if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        // Without an accessible name of its own, the editor is named after the nearest ancestor
        // with a non-empty window title.
        for (const QWidget* w = widget()->parentWidget(); w; w = w->parentWidget())
            if (!w->windowTitle().isEmpty()) return w->windowTitle();
    }
    return QAccessibleWidget::text(t);
}

// ---------------------------------------------------------------------------------------------
// The text

const QString& QedAccessibleEditor::snapshot() const {
    TQedCustomEditor& logic = const_cast<QedEditorWidget*>(editor())->Logic();
    // Between notices (none come while no screen reader listens) the text may have changed
    // unseen: its size, paragraphs and caret tell most such changes cheaply.
    const Signature now{logic.ByteCount(), logic.ParaCount(), logic.CaretParaPos().Para,
                        logic.CaretParaPos().Pos};
    // Besides a signature change, refresh sets stale_ itself, because an edit can keep the size,
    // paragraph count and caret the same.
    if (now != signature_) stale_ = true;
    if (!stale_) return text_;
    signature_ = now;
    const TQedEncoding enc = logic.Encoding();
    text_.clear();
    // Paragraph 1 always starts at offset 0.
    paraStarts_.assign(1, 0);
    for (std::int32_t p = 1; p <= logic.ParaCount(); ++p) {
        if (p > 1) {
            text_ += u'\n';
            paraStarts_.push_back(int(text_.size()));
        }
        const std::string bytes = logic.GetPara(p);
        for (std::size_t i = 0; i < bytes.size();) {
            const TQedChar c = DecodeChar(enc, bytes.data() + i, bytes.size() - i);
            text_ += QString::fromUcs4(&c.Cp, 1);
            // A decode that reports 0 bytes still advances one byte, so a bad byte cannot stall
            // the loop.
            i += std::size_t(std::max(c.Bytes, 1));
        }
    }
    // This gives ParaCount + 1 entries, and every paragraph ends one unit before the next start.
    // For example, "ab" and "cd" give the text "ab\ncd" and the starts {0, 3, 6}.
    paraStarts_.push_back(int(text_.size()) + 1); // past the end, as if a paragraph followed
    stale_ = false;
    return text_;
}

int QedAccessibleEditor::offsetOf(std::int32_t para, std::int32_t pos) const {
    snapshot();
    TQedCustomEditor& logic = const_cast<QedEditorWidget*>(editor())->Logic();
    // The paragraph is clamped to 1..ParaCount, the entries before the end sentinel.
    para = std::clamp<std::int32_t>(para, 1, std::int32_t(paraStarts_.size()) - 1);
    const std::string bytes = logic.GetPara(para);
    int offset = paraStarts_[std::size_t(para - 1)];
    // pos is 1-based, so pos 1 walks no bytes, and the walk never passes the paragraph's length.
    // In "ab", pos 3 walks both bytes and gives the paragraph start + 2.
    const std::size_t end = std::min<std::size_t>(std::size_t(std::max(pos - 1, 0)), bytes.size());
    for (std::size_t i = 0; i < end;) {
        const TQedChar c = DecodeChar(logic.Encoding(), bytes.data() + i, bytes.size() - i);
        offset += unitsOf(c.Cp);
        i += std::size_t(std::max(c.Bytes, 1));
    }
    return offset;
}

std::pair<std::int32_t, std::int32_t> QedAccessibleEditor::paraPosOf(int offset) const {
    snapshot();
    offset = std::clamp(offset, 0, int(text_.size()));
    // upper_bound over the starts, without the sentinel, finds the first start past the offset;
    // its index is the 1-based paragraph. With {0, 3, 6}, offset 3 gives paragraph 2, and offset 2
    // (the line feed) gives paragraph 1.
    const auto after = std::upper_bound(paraStarts_.begin(), paraStarts_.end() - 1, offset);
    const std::int32_t para = std::int32_t(after - paraStarts_.begin());
    TQedCustomEditor& logic = const_cast<QedEditorWidget*>(editor())->Logic();
    const std::string bytes = logic.GetPara(para);
    int units = offset - paraStarts_[std::size_t(para - 1)];
    std::size_t i = 0;
    // Walks characters until the units are used up, so an offset inside a surrogate pair lands
    // after the whole character. The result is a 1-based byte position.
    while (i < bytes.size() && units > 0) {
        const TQedChar c = DecodeChar(logic.Encoding(), bytes.data() + i, bytes.size() - i);
        units -= unitsOf(c.Cp);
        i += std::size_t(std::max(c.Bytes, 1));
    }
    return {para, std::int32_t(i) + 1};
}

QString QedAccessibleEditor::text(int startOffset, int endOffset) const {
    const QString& t = snapshot();
    startOffset = std::clamp(startOffset, 0, int(t.size()));
    // A negative end means the end of the text, and the end never falls before the start.
    endOffset = endOffset < 0 ? int(t.size()) : std::clamp(endOffset, startOffset, int(t.size()));
    return t.mid(startOffset, endOffset - startOffset);
}

int QedAccessibleEditor::characterCount() const {
    return int(snapshot().size());
}

QString QedAccessibleEditor::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run of plain text: the colours are the editor's, not the document's.
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// ---------------------------------------------------------------------------------------------
// Caret and selection

int QedAccessibleEditor::cursorPosition() const {
    const TParaPos c = const_cast<QedEditorWidget*>(editor())->Logic().CaretParaPos();
    return offsetOf(c.Para, c.Pos);
}

std::pair<int, int> QedAccessibleEditor::selectionOffsets() const {
    TQedCustomEditor& logic = const_cast<QedEditorWidget*>(editor())->Logic();
    const TQedDisplayPos a = logic.Anchor();
    // The anchor is kept in display line and column, so it is turned into a paragraph position
    // before it becomes an offset.
    const TParaPos anchor = logic.Store().DisplayToPara(a.Line, a.Col);
    const int from = offsetOf(anchor.Para, anchor.Pos), to = cursorPosition();
    // Ordered so the offsets are the same whichever direction the selection was made in.
    return {std::min(from, to), std::max(from, to)};
}

int QedAccessibleEditor::selectionCount() const {
    const auto [from, to] = selectionOffsets();
    // An empty selection counts as none.
    return from < to ? 1 : 0;
}

void QedAccessibleEditor::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !selectionCount()) return;
    std::tie(*startOffset, *endOffset) = selectionOffsets();
}

void QedAccessibleEditor::moveTo(int anchor, int caret) {
    TQedCustomEditor& logic = editor()->Logic();
    auto display = [&](int offset) {
        const auto [para, pos] = paraPosOf(offset);
        return logic.Store().ParaToDisplay(para, pos); // (line, column)
    };
    const TParaPos a = display(anchor), c = display(caret);
    // Both ends go to SetSelection as display line and column.
    logic.SetSelection(a.Para, a.Pos, c.Para, c.Pos, true);
}

void QedAccessibleEditor::setCursorPosition(int position) {
    moveTo(position, position);
}

void QedAccessibleEditor::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // Only selection 0 exists; any other index is ignored.
    if (selectionIndex == 0) moveTo(startOffset, endOffset);
}

void QedAccessibleEditor::addSelection(int startOffset, int endOffset) {
    moveTo(startOffset, endOffset); // the editor has one selection
}

void QedAccessibleEditor::removeSelection(int selectionIndex) {
    // Setting the caret where it already is collapses the anchor onto it, which clears the
    // selection.
    if (selectionIndex == 0) setCursorPosition(cursorPosition());
}

// ---------------------------------------------------------------------------------------------
// Geometry

QRect QedAccessibleEditor::characterRect(int offset) const {
    TQedCustomEditor& logic = const_cast<QedEditorWidget*>(editor())->Logic();
    const auto [para, pos] = paraPosOf(offset);
    const TParaPos d = logic.Store().ParaToDisplay(para, pos);
    const int cw = logic.CharWidth(), lh = logic.LineHeight();
    // Columns are 1-based and shifted by the horizontal scroll, and rows count from the top line.
    // Column 5 with no scroll, cells 8 wide and a margin of 20 gives x = 20 + 4 * 8 = 52.
    const QPoint local(logic.LeftMargin() + (d.Pos - logic.HorzOffset() - 1) * cw,
                       (d.Para - logic.TopLine()) * lh);
    return QRect(editor()->viewport()->mapToGlobal(local), QSize(cw, lh));
}

int QedAccessibleEditor::offsetAtPoint(const QPoint& point) const {
    TQedCustomEditor& logic = const_cast<QedEditorWidget*>(editor())->Logic();
    const QPoint local = editor()->viewport()->mapFromGlobal(point);
    // A point outside the viewport has no character and gives -1.
    if (!editor()->viewport()->rect().contains(local)) return -1;
    const TQedDisplayPos d = logic.PointToPosition(local.x(), local.y());
    const TParaPos p = logic.Store().DisplayToPara(d.Line, d.Col);
    return offsetOf(p.Para, p.Pos);
}

void QedAccessibleEditor::scrollToSubstring(int startIndex, int endIndex) {
    (void)endIndex;
    TQedCustomEditor& logic = editor()->Logic();
    const auto [para, pos] = paraPosOf(startIndex);
    const std::int32_t line = logic.Store().ParaToDisplay(para, pos).Para;
    if (line < logic.TopLine() || line >= logic.TopLine() + logic.VisibleRows())
        logic.SetTopLine(std::max<std::int32_t>(line - logic.VisibleRows() / 2, 1));
}

// ---------------------------------------------------------------------------------------------
// Events

void QedAccessibleEditor::refresh() {
    // Forces a rebuild even when the signature matches.
    stale_ = true;
    const QString now = snapshot();
    QObject* obj = object();
    if (told_ && now != toldText_) {
        // The changed stretch: what lies between the common start and the common end.
        const int oldSize = int(toldText_.size()), newSize = int(now.size());
        // head counts equal units from the start. tail counts them from the end but never overlaps
        // head. "abc" to "axc" gives head 1 and tail 1, so removed is "b" and inserted is "x".
        int head = 0;
        while (head < oldSize && head < newSize && toldText_[head] == now[head])
            ++head;
        int tail = 0;
        while (tail < oldSize - head && tail < newSize - head &&
               toldText_[oldSize - 1 - tail] == now[newSize - 1 - tail])
            ++tail;
        QString removed = toldText_.mid(head, oldSize - head - tail);
        QString inserted = now.mid(head, newSize - head - tail);
        // A change inside a repeat ("ab|ab") could lie at several places; the one that ends
        // at the caret (an insertion) or starts there (a deletion) is the one made.
        const int caretNow = cursorPosition();
        // An insertion is shifted back while the caret lies before its end and the unit before it
        // equals its last unit. "ab" to "abab" with the caret at 2 first finds head 2 and inserted
        // "ab", then ends at head 0.
        if (removed.isEmpty())
            while (head > 0 && caretNow < head + inserted.size() &&
                   now[head - 1] == inserted.back()) {
                inserted = now[head - 1] + inserted.chopped(1);
                --head;
            }
        if (inserted.isEmpty())
            while (head > caretNow && toldText_[head - 1] == removed.back()) {
                removed = toldText_[head - 1] + removed.chopped(1);
                --head;
            }
        // A pure insertion or a pure removal gets its own event; a replacement is reported as one
        // update.
        if (removed.isEmpty()) {
            QAccessibleTextInsertEvent e(obj, head, inserted);
            QAccessible::updateAccessibility(&e);
        } else if (inserted.isEmpty()) {
            QAccessibleTextRemoveEvent e(obj, head, removed);
            QAccessible::updateAccessibility(&e);
        } else {
            QAccessibleTextUpdateEvent e(obj, head, removed, inserted);
            QAccessible::updateAccessibility(&e);
        }
    }
    const int caret = cursorPosition();
    // Nothing is sent on the first refresh, which only records the state to compare against.
    if (told_ && caret != toldCaret_) {
        QAccessibleTextCursorEvent e(obj, caret);
        QAccessible::updateAccessibility(&e);
    }
    const std::pair<int, int> sel = selectionOffsets();
    // A change between two empty selections, which is only a caret move, sends no selection event.
    if (told_ && sel != toldSelection_ &&
        (sel.first != sel.second || toldSelection_.first != toldSelection_.second)) {
        QAccessibleTextSelectionEvent e(obj, sel.first, sel.second);
        QAccessible::updateAccessibility(&e);
    }
    // Recorded even when nothing was sent, so the next refresh compares against the present state.
    toldText_ = now;
    toldCaret_ = caret;
    toldSelection_ = sel;
    told_ = true;
}

} // namespace qedqt
