#pragma once
// The editor's font, held to fixed-pitch faces. The names of the fixed-pitch fonts come from
// the platform once, at start-up, through TQedFontSource.

#include "editor/Color.h"
#include "editor/Persistent.h"

#include <memory>
#include <string>
#include <vector>

namespace qed {

enum TQedFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// What the platform knows about its fonts.
class TQedFontSource {
public:
    virtual ~TQedFontSource() = default;
    // The families the platform lists as fixed pitch.
    virtual std::vector<std::string> FixedPitchFamilies() const = 0;
    // Whether a name the list lacks still resolves to a fixed-pitch face (an alias such as
    // "Courier New" or "Fixedsys").
    virtual bool ResolvesToFixedPitch(const std::string& name) const = 0;
};

// The fixed-pitch names, compared without regard to case.
class TQedFixedFontList {
public:
    // Replaces the list with what the source reports; later lookups may ask it about aliases.
    static void Load(std::shared_ptr<const TQedFontSource> source);
    static bool Contains(const std::string& name);
    static std::vector<std::string> Names();
};

// A plain font of any pitch, as another component hands it over.
class TQedFont : public TQedPersistent {
public:
    std::string Name = "Courier New";
    int Size = 10;
    unsigned Style = 0;
    TQedColor Color = clWindowText;
};

class TQedFixedFont : public TQedPersistent {
public:
    const std::string& Name() const { return name_; }
    // Points; a negative value is a character height in pixels.
    int Size() const { return size_; }
    unsigned Style() const { return style_; }
    TQedColor Color() const { return color_; }

    // A name that is not a fixed-pitch font is ignored.
    void SetName(const std::string& name);
    void SetSize(int size);
    void SetStyle(unsigned style);
    void SetColor(TQedColor color);

    // Another TQedFixedFont is copied; a TQedFont only when its face is fixed pitch
    // (EInvalidFixedFont otherwise); anything else raises EInvalidFontParam.
    void Assign(const TQedPersistent& source);

private:
    std::string name_ = "Courier New";
    int size_ = 10;
    unsigned style_ = 0;
    TQedColor color_ = clWindowText;
};

} // namespace qed
