#pragma once
// A pair of text and background colours: the editor's normal and selection colours.

#include "editor/Color.h"
#include "editor/Persistent.h"

namespace qed {

class TQedColors : public TQedPersistent {
public:
    TQedColors(TQedColor text = clWindowText, TQedColor back = clWindow)
        : textColor_(text), backColor_(back) {}

    TQedColor BackColor() const { return backColor_; }
    TQedColor TextColor() const { return textColor_; }
    void SetBackColor(TQedColor c) { set(backColor_, c); }
    void SetTextColor(TQedColor c) { set(textColor_, c); }

    // Not stored: when on, the owner paints with the desktop's colours instead.
    bool UseDefault = false;

    void Assign(const TQedColors& other) {
        textColor_ = other.textColor_;
        backColor_ = other.backColor_;
        UseDefault = other.UseDefault;
        Changed();
    }

private:
    void set(TQedColor& field, TQedColor value) {
        if (field == value) return;
        field = value;
        Changed();
    }

    TQedColor textColor_;
    TQedColor backColor_;
};

} // namespace qed
