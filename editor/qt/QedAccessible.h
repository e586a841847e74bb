#pragma once
// What a screen reader sees of the editor widget: an editable multi-line text with the
// document's characters, the caret and the selection, and the events when any of them changes.

#include <QAccessibleWidget>
#include <array>
#include <cstdint>
#include <vector>

namespace qedqt {

class QedEditorWidget;

class QedAccessibleEditor : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit QedAccessibleEditor(QedEditorWidget* editor);

    // Installs the interface for every editor widget; once is enough, more are harmless.
    static void Install();
    // Tells assistive technology what changed since it was last told: the text, the caret, the
    // selection. Does nothing while none is listening.
    static void Notify(QedEditorWidget* editor);

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    // QAccessibleTextInterface; offsets count the text's UTF-16 units, paragraphs joined by
    // line feeds.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QedEditorWidget* editor() const;
    // The document as text and where each paragraph starts in it; rebuilt when stale.
    const QString& snapshot() const;
    void refresh();
    // A paragraph position (1-based paragraph, 1-based byte) as an offset, and back.
    int offsetOf(std::int32_t para, std::int32_t pos) const;
    std::pair<std::int32_t, std::int32_t> paraPosOf(int offset) const;
    std::pair<int, int> selectionOffsets() const;
    void moveTo(int anchor, int caret);

    mutable QString text_;
    mutable std::vector<int> paraStarts_;
    mutable bool stale_ = true;
    using Signature = std::array<std::int32_t, 4>;
    mutable Signature signature_{-1, -1, -1, -1};
    // What the listeners were last told.
    QString toldText_;
    int toldCaret_ = -1;
    std::pair<int, int> toldSelection_{-1, -1};
    bool told_ = false;
};

} // namespace qedqt
