#include "platform/qt/QtFontFamilies.h"

#include <QFontDatabase>
#include <QRegularExpression>

namespace platform {

QStringList QtFontFamilies::families() {
    // A family that several foundries provide comes as "Name [foundry]": a page names the
    // family alone.
    QStringList names = QFontDatabase::families();
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    for (QString& name : names)
        name.remove(foundry);
    names.removeDuplicates();
    return names;
}

} // namespace platform
