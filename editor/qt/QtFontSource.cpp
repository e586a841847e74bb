#include "editor/qt/QtFontSource.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace qedqt {

std::vector<std::string> QtFontSource::FixedPitchFamilies() const {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family)) names.push_back(family.toStdString());
    return names;
}

bool QtFontSource::ResolvesToFixedPitch(const std::string& name) const {
    // "Fixedsys" has no face of its own here; it stands for the desktop's fixed font.
    if (QString::fromStdString(name).compare("Fixedsys", Qt::CaseInsensitive) == 0) return true;
    QFont font(QString::fromStdString(name));
    return QFontInfo(font).fixedPitch();
}

void LoadFixedFontList() {
    qed::TQedFixedFontList::Load(std::make_shared<QtFontSource>());
}

} // namespace qedqt
