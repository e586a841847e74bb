#include "platform/FontFamilies.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace platform {

namespace {

class QtFontFamilies : public FontFamilies {
public:
    QStringList families() override {
        // A family that several foundries provide comes as "Name [foundry]": a page names
        // the family alone.
        QStringList names = QFontDatabase::families();
        static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
        for (QString& name : names)
            name.remove(foundry);
        names.removeDuplicates();
        return names;
    }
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
