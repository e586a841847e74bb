#pragma once
// The Preferences' preview of the syntax colours: three lines of HTML source drawn in the
// colours being chosen, as a document window would show them.

#include "editor/Color.h"

#include <QWidget>
#include <array>

class TSyntaxPreview : public QWidget {
    Q_OBJECT
public:
    enum Role { Normal, Tags, Entities, Quoted };

    explicit TSyntaxPreview(QWidget* parent = nullptr);
    // The colours shown, in the order of Role; repaints.
    void SetColors(const std::array<qed::TQedColor, 4>& colors);
    QSize sizeHint() const override { return {311, 75}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::array<qed::TQedColor, 4> colors_{};
};
