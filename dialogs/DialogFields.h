#pragma once
// Fields the markup dialogs share.

#include <QComboBox>
#include <QStringList>

// An editable combo box with its items, named, showing no text at first.
inline QComboBox* EditableCombo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}
