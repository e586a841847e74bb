#pragma once
// The settings the program uses most, held in memory: read from the store when the object is
// made, and written back by each setter at once.

#include "app/Settings.h"

#include <optional>

class TSetupManager {
public:
    // Reads every property; defaults come from the table of settings and the screen.
    explicit TSetupManager(const QString& keyPath = SettingsKeyPath());

#define QUILLANT_SETTING(Type, Name)                                                               \
public:                                                                                            \
    Type Name() const {                                                                            \
        return Name##_;                                                                            \
    }                                                                                              \
    void Set##Name(Type value);                                                                    \
                                                                                                   \
private:                                                                                           \
    Type Name##_;

    QUILLANT_SETTING(int, WindowTop)
    QUILLANT_SETTING(int, WindowLeft)
    QUILLANT_SETTING(int, WindowWidth)
    QUILLANT_SETTING(int, WindowHeight)
    QUILLANT_SETTING(int, SpecialTop)
    QUILLANT_SETTING(int, SpecialLeft)
    QUILLANT_SETTING(int, ExtendedTop)
    QUILLANT_SETTING(int, ExtendedLeft)
    QUILLANT_SETTING(bool, WordWrap)
    QUILLANT_SETTING(bool, SyntaxHighlighting)
    QUILLANT_SETTING(bool, UseColorNames)
    QUILLANT_SETTING(bool, LowerCaseTags)
    QUILLANT_SETTING(bool, Maximize)
    QUILLANT_SETTING(bool, MDIChildMaximize)
    QUILLANT_SETTING(bool, ForceHTMLExt)
    QUILLANT_SETTING(bool, UseLogicalStyles)
    QUILLANT_SETTING(QString, ImageViewer)
    QUILLANT_SETTING(QString, ProgPath)
    QUILLANT_SETTING(QString, DefFileExt)
    QUILLANT_SETTING(bool, ShowTipsAtStartup)
#undef QUILLANT_SETTING

    // The editor's colours: the stored ones the user chose, else the light or dark scheme's
    // for the desktop's palette of the moment. Setting a colour the scheme already gives,
    // when none is stored, stores nothing: the editor keeps following the desktop.
#define QUILLANT_COLOR(Name)                                                                       \
public:                                                                                            \
    qed::TQedColor Name() const;                                                                   \
    void Set##Name(qed::TQedColor value);                                                          \
                                                                                                   \
private:                                                                                           \
    std::optional<qed::TQedColor> Name##_;

    QUILLANT_COLOR(TextColor)
    QUILLANT_COLOR(ElementColor)
    QUILLANT_COLOR(EntityColor)
    QUILLANT_COLOR(QuoteColor)
#undef QUILLANT_COLOR

private:
    TSettingsStore store_;
};

// The one instance, made by the main window at start-up and destroyed at shutdown; null
// outside that time.
extern TSetupManager* SetupManager;
