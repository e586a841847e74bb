#include "platform/FontFamilies.h"

#include <QFontDatabase>

namespace platform {

namespace {

class QtFontFamilies : public FontFamilies {
public:
    QStringList families() override { return QFontDatabase::families(); }
};

FontFamilies* installed = nullptr;

} // namespace

FontFamilies& fontFamilies() {
    static QtFontFamilies qtFamilies;
    return installed ? *installed : qtFamilies;
}

FontFamilies* setFontFamilies(FontFamilies* f) {
    FontFamilies* old = installed;
    installed = f;
    return old;
}

} // namespace platform
