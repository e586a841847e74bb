/*
 * Holds the menu editor's logic apart from its widgets: kind names, captions shown as a menu shows
 * them, the kind column's left edge, sorting, and the edits to the menu vector. Each edit returns
 * the row to select afterwards. The menu is stored in the settings section "CustomMenuItems", one
 * name per key "0", "1" and onward.
 */
#include "app/MenuEditorModel.h"

#include "app/Settings.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("CustomMenuItems");

bool validIndex(const std::vector<TMenuTarget>& menu, int index) {
    return index >= 0 && std::size_t(index) < menu.size();
}

} // namespace

QString TargetKindName(TTargetKind kind) {
    switch (kind) {
    case TTargetKind::CustomButton:
        return QStringLiteral("Custom Button");
    case TTargetKind::Button:
        return QStringLiteral("Button");
    case TTargetKind::MenuItem:
        return QStringLiteral("Menu Item");
    case TTargetKind::Unknown:
        break;
    }
    return QStringLiteral("Unknown");
}

QString ShownCaption(const QString& caption) {
    // As a menu shows it: "&&" is one "&", a single "&" only marks the access key.
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // For example, "&Open" gives "Open", "A&&B" gives "A&B", and a trailing single "&" is
        // dropped.
        if (caption[i] == u'&' && ++i == caption.size()) break;
        shown += caption[i];
    }
    return shown;
}

int KindColumnLeft(int left, int width, int kindWidth) {
    // The last quarter, widened so that the kind shows whole, but never past the middle.
    const int quarter = left + width * 3 / 4;
    // For left 0, width 200 and kindWidth 60: quarter is 150, 200 − 60 − 4 is 136, the min is 136
    // and the max with 100 is 136. If kindWidth were 120, the result would be 100.
    return std::max(left + width / 2, std::min(quarter, left + width - kindWidth - 4));
}

void SortByCaption(std::vector<TMenuTarget>& targets) {
    std::stable_sort(targets.begin(), targets.end(),
                     [](const TMenuTarget& a, const TMenuTarget& b) {
                         return ShownCaption(a.Caption).compare(ShownCaption(b.Caption),
                                                                Qt::CaseInsensitive) < 0;
                     });
}

TDropResult DropOnMenu(std::vector<TMenuTarget>& menu, const TMenuTarget& target) {
    // The name check comes before the duplicate check, so an empty name is refused, not reported
    // as already on the menu.
    if (target.Kind == TTargetKind::Unknown || target.Name.isEmpty()) return TDropResult::Refused;
    if (std::any_of(menu.begin(), menu.end(),
                    [&](const TMenuTarget& t) { return t.Name == target.Name; }))
        return TDropResult::AlreadyOnMenu;
    menu.push_back(target);
    return TDropResult::Appended;
}

QString AlreadyOnMenuText(const TMenuTarget& target) {
    return u'"' + target.Caption + QStringLiteral("\" is already on the menu.");
}

int RemoveFromMenu(std::vector<TMenuTarget>& menu, int index) {
    if (!validIndex(menu, index)) return index;
    menu.erase(menu.begin() + index);
    // For three entries, removing index 2 returns 1; removing the only entry returns -1.
    return std::min(index, int(menu.size()) - 1);
}

int MoveUpInMenu(std::vector<TMenuTarget>& menu, int index) {
    if (!validIndex(menu, index) || index == 0) return index;
    std::swap(menu[std::size_t(index)], menu[std::size_t(index - 1)]);
    return index - 1;
}

int MoveDownInMenu(std::vector<TMenuTarget>& menu, int index) {
    if (!validIndex(menu, index) || std::size_t(index) + 1 == menu.size()) return index;
    std::swap(menu[std::size_t(index)], menu[std::size_t(index + 1)]);
    return index + 1;
}

QStringList ReadMenuNames() {
    const TSettingsStore store(SettingsKeyPath());
    QStringList names;
    // Reading stops at the first missing or empty key, so any names stored after a gap are not
    // read.
    for (int k = 0;; ++k) {
        const QString name = store.ReadString(kSection, QString::number(k), QString());
        if (name.isEmpty()) break;
        names << name;
    }
    return names;
}

bool WriteMenuNames(const std::vector<TMenuTarget>& menu) {
    TSettingsStore store(SettingsKeyPath());
    // The section is erased first so that a shorter menu leaves no old keys behind. Every write is
    // still attempted after a failure, because the call comes before "&& ok", and the result is
    // false if any step failed.
    bool ok = store.EraseSection(kSection);
    for (std::size_t k = 0; k < menu.size(); ++k)
        ok = store.WriteString(kSection, QString::number(k), menu[k].Name) && ok;
    return ok;
}
