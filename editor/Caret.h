#pragma once
// Caret shapes: one for insert mode and one for overwrite mode, shown by a pair.

#include "editor/Persistent.h"

#include <cstdint>
#include <string>

namespace qed {

enum TQedCaretShape { csBlock, csHalfBlock, csVertLine, csHorzLine, csCustom, csBitmap };
enum TQedCaretAlign { caLeft, caTop, caRight, caBottom, caCenter };

class TQedCaret : public TQedPersistent {
public:
    TQedCaretShape Shape() const { return shape_; }
    TQedCaretAlign Align() const { return align_; }
    // 0: the desktop's own blink time.
    std::uint16_t BlinkTime() const { return blinkTime_; }
    int CaretHeight() const { return height_; }
    int CaretWidth() const { return width_; }
    bool IsGray() const { return isGray_; }
    // The bitmap is named by a file; the widget loads it.
    const std::string& Bitmap() const { return bitmap_; }
    int BitmapHotSpotX() const { return hotX_; }
    int BitmapHotSpotY() const { return hotY_; }

    void SetShape(TQedCaretShape v) { set(shape_, v); }
    void SetAlign(TQedCaretAlign v) { set(align_, v); }
    void SetBlinkTime(std::uint16_t v) { set(blinkTime_, v); }
    void SetCaretHeight(int v) { set(height_, v); }
    void SetCaretWidth(int v) { set(width_, v); }
    void SetIsGray(bool v) { set(isGray_, v); }
    void SetBitmap(const std::string& v) { set(bitmap_, v); }
    void SetBitmapHotSpotX(int v) { set(hotX_, v); }
    void SetBitmapHotSpotY(int v) { set(hotY_, v); }

    void Assign(const TQedCaret& other) {
        shape_ = other.shape_;
        align_ = other.align_;
        blinkTime_ = other.blinkTime_;
        height_ = other.height_;
        width_ = other.width_;
        isGray_ = other.isGray_;
        bitmap_ = other.bitmap_;
        hotX_ = other.hotX_;
        hotY_ = other.hotY_;
        Changed();
    }

private:
    template <class T>
    void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }

    TQedCaretShape shape_ = csVertLine;
    TQedCaretAlign align_ = caLeft;
    std::uint16_t blinkTime_ = 0;
    int height_ = 10;
    int width_ = 2;
    bool isGray_ = false;
    std::string bitmap_;
    int hotX_ = 0;
    int hotY_ = 0;
};

// The insert and overwrite carets; Current() is the one matching the insert mode.
class TQedCaretPair {
public:
    TQedCaret CaretIns;
    TQedCaret CaretOvr;

    bool InsertMode() const { return insertMode_; }
    void SetInsertMode(bool on) { insertMode_ = on; }
    const TQedCaret& Current() const { return insertMode_ ? CaretIns : CaretOvr; }

private:
    bool insertMode_ = true;
};

} // namespace qed
