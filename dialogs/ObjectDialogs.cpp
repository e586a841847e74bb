/*
 * Builds the video, applet and script dialogs: each constructor creates its widgets, lays them out
 * in a form and passes the layout to FinishDialog for the buttons. Callers read the result through
 * Fields, which turns widget state into the TVideoFields or TAppletFields that ObjectMarkup
 * composes. The video dialog wires its browse button and infinite-loop box to handlers; the applet
 * dialog's parameter grid has a fixed number of rows, all read back in order.
 */
#include "dialogs/ObjectDialogs.h"

#include "app/FileNames.h"
#include "dialogs/DialogParts.h"
#include "dialogs/ElementDialogParts.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A cell the user never edited has no item, so a null item reads as empty text rather than being
// dereferenced.
QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

// ---------------------------------------------------------------------------------------------

TVideoDlg::TVideoDlg(const QString& documentName, QWidget* parent)
    : QDialog(parent), documentName_(documentName) {
    setObjectName(QStringLiteral("VideoDlg"));
    setWindowTitle(QStringLiteral("Video"));
    VideoEdit = NamedLineEdit(this, "VideoEdit");
    VideoBrowseButton = NamedButton(this, "VideoBrowseButton", "&Browse...");
    // The combo is editable, so a value outside these three can be typed and is returned as
    // written.
    StartCombo = EditableCombo(this, "StartCombo", {"fileopen", "mouseover", "fileopen,mouseover"});
    ControlsCheckBox = NamedCheck(this, "ControlsCheckBox", "Controls");
    InfiniteCheckBox = NamedCheck(this, "InfiniteCheckBox", "Infinite Loop");
    LoopEdit = NumberEdit(this, "LoopEdit");
    LoopDelayEdit = NumberEdit(this, "LoopDelayEdit");

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(VideoEdit);
    fileRow->addWidget(VideoBrowseButton);
    VideoEdit->setMinimumWidth(220);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Video File"), fileRow);
    form->addRow(QStringLiteral("Start"), StartCombo);
    form->addRow(QString(), ControlsCheckBox);
    form->addRow(QString(), InfiniteCheckBox);
    form->addRow(QStringLiteral("Loop"), LoopEdit);
    form->addRow(QStringLiteral("Loop Delay"), LoopDelayEdit);
    // Only this dialog passes a help topic, "video", and keeps the Help button FinishDialog
    // returns; the applet and script dialogs pass an empty topic.
    const TDialogButtons b = FinishDialog(this, form, "&Cancel", QStringLiteral("video"));
    OKButton = b.OK;
    CancelButton = b.Cancel;
    HelpButton = b.Help;
    connect(VideoBrowseButton, &QPushButton::clicked, this, [this] { VideoBrowseButtonClick(); });
    // toggled fires on every change of the box, so the loop edits follow it whatever changed it.
    connect(InfiniteCheckBox, &QCheckBox::toggled, this, [this] { InfiniteCheckBoxClick(); });
}

void TVideoDlg::VideoBrowseButtonClick() {
    const std::optional<QString> chosen = platform::prompts().openFileName(
        QStringLiteral("Open"),
        QStringLiteral(
            "AVI Videos (*.avi)|*.avi|QuickTime Movies (*.mov)|*.mov|All files (*.*)|*.*"),
        QString(), DialogFolder(documentName_));
    // A cancelled dialog gives no value and an empty name is treated the same: the field keeps its
    // text and no folder is remembered.
    if (!chosen || chosen->isEmpty()) return;
    RememberDialogFolder(*chosen);
    // The name as the page refers to it: without its folder, in its own case.
    VideoEdit->setText(BareName(*chosen));
}

void TVideoDlg::InfiniteCheckBoxClick() {
    // An infinite loop makes the count and delay meaningless, so both edits are disabled; Fields
    // still returns their text, and VideoTag leaves it out when Infinite is set.
    const bool counted = !InfiniteCheckBox->isChecked();
    LoopEdit->setEnabled(counted);
    LoopDelayEdit->setEnabled(counted);
}

TVideoFields TVideoDlg::Fields() const {
    // The braces fill TVideoFields in declaration order (File, Start, Controls, Infinite, Loop,
    // LoopDelay); reordering the struct would silently swap the two flags or the strings.
    return {VideoEdit->text(),
            StartCombo->currentText(),
            ControlsCheckBox->isChecked(),
            InfiniteCheckBox->isChecked(),
            LoopEdit->text(),
            LoopDelayEdit->text()};
}

// ---------------------------------------------------------------------------------------------

TAppletDlg::TAppletDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AppletDlg"));
    setWindowTitle(QStringLiteral("Java Applet"));
    CodeEdit = NamedLineEdit(this, "CodeEdit");
    CodeBaseEdit = NamedLineEdit(this, "CodeBaseEdit");
    NameEdit = NamedLineEdit(this, "NameEdit");
    WidthEdit = NamedLineEdit(this, "WidthEdit");
    HeightEdit = NamedLineEdit(this, "HeightEdit");
    AlignCombo = EditableCombo(this, "AlignCombo",
                               {"left", "right", "top", "texttop", "middle", "absmiddle",
                                "baseline", "bottom", "absbottom"});
    VSpaceEdit = NamedLineEdit(this, "VSpaceEdit");
    HSpaceEdit = NamedLineEdit(this, "HSpaceEdit");
    // kParamRows (24) rows of two columns, name then value; the row count never changes.
    ParamsGrid = new QTableWidget(kParamRows, 2, this);
    ParamsGrid->setObjectName(QStringLiteral("ParamsGrid"));
    ParamsGrid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    ParamsGrid->verticalHeader()->hide();
    ParamsGrid->setColumnWidth(0, 120);
    ParamsGrid->horizontalHeader()->setStretchLastSection(true);
    // Each row is the font height plus 6 pixels, and the minimum height is eight such rows, so
    // eight show at once with the always-on scroll bar for the other sixteen.
    ParamsGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ParamsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Any click or key starts editing a cell, and Tab moves from cell to cell instead of leaving
    // the grid.
    ParamsGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    ParamsGrid->setTabKeyNavigation(true);
    ParamsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ParamsGrid->setMinimumSize(260, 8 * (fontMetrics().height() + 6));

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Code"), CodeEdit);
    left->addRow(QStringLiteral("Codebase"), CodeBaseEdit);
    left->addRow(QStringLiteral("Name"), NameEdit);
    left->addRow(QStringLiteral("Width"), WidthEdit);
    left->addRow(QStringLiteral("Height"), HeightEdit);
    left->addRow(QStringLiteral("Align"), AlignCombo);
    left->addRow(QStringLiteral("VSPACE"), VSpaceEdit);
    left->addRow(QStringLiteral("HSPACE"), HSpaceEdit);
    auto* params = new QVBoxLayout;
    params->addWidget(new QLabel(QStringLiteral("Parameters"), this));
    params->addWidget(ParamsGrid);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    // The stretch factor 1 gives any extra width to the parameter column rather than the form.
    columns->addLayout(params, 1);
    const TDialogButtons b = FinishDialog(this, columns, "&Cancel", QString());
    OKButton = b.OK;
    CancelButton = b.Cancel;
}

TAppletFields TAppletDlg::Fields() const {
    // Params is the last member and starts empty; the loop below fills it.
    TAppletFields f{CodeEdit->text(),   CodeBaseEdit->text(), NameEdit->text(),
                    WidthEdit->text(),  HeightEdit->text(),   AlignCombo->currentText(),
                    VSpaceEdit->text(), HSpaceEdit->text(),   {}};
    // Every row is read, blank ones as two empty strings; AppletBlock skips rows with neither name
    // nor value, so filled rows keep their order and gaps drop out.
    for (int row = 0; row < ParamsGrid->rowCount(); ++row)
        f.Params.emplace_back(cellText(ParamsGrid, row, 0), cellText(ParamsGrid, row, 1));
    return f;
}

// ---------------------------------------------------------------------------------------------

TScriptBox::TScriptBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScriptBox"));
    setWindowTitle(QStringLiteral("Script"));
    // An editable combo: any language typed is returned, and an empty one makes ScriptTags write
    // nothing.
    ComboBox1 = EditableCombo(this, "ComboBox1", {"JavaScript", "VBScript"});
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Language:"), ComboBox1);
    const TDialogButtons b = FinishDialog(this, form, "&Cancel", QString());
    OKButton = b.OK;
    CancelButton = b.Cancel;
}
