#pragma once
// The names of the fonts installed on the desktop. Tests install a provider of their own.

#include <QStringList>

namespace platform {

class FontFamilies {
public:
    virtual ~FontFamilies() = default;
    // The family names of the screen fonts, in no particular order.
    virtual QStringList families() = 0;
};

FontFamilies& fontFamilies();
// Installs f (not owned) and returns what was installed; nullptr restores the Qt one.
FontFamilies* setFontFamilies(FontFamilies* f);

} // namespace platform
