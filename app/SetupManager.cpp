/*
 * Keeps the program's main settings in memory and writes each change to the per-user store as soon
 * as it is set. The constructor reads every property once through store_, taking defaults from
 * fixed values or from the screen's metrics. Setters made by QUILLANT_STORED assign the field,
 * then write the same section and key the constructor reads. The four colours are held as
 * optionals: empty means no choice was stored, and the getter then returns the current scheme's
 * colour. A colour is written only once the user picks one that differs from the scheme or one is
 * already stored.
 */
#include "app/SetupManager.h"

#include "app/ColorScheme.h"

#include "platform/SystemInfo.h"

// Callers that can run while it is null, such as the tip dialog, test it and fall back to a
// TSettingsStore of their own.
TSetupManager* SetupManager = nullptr;

// Each setter keeps the value and writes it to its section and key at once.
#define QUILLANT_STORED(Type, Name, Section, Key, Write)                                           \
    void TSetupManager::Set##Name(Type value) {                                                    \
        Name##_ = value;                                                                           \
        store_.Write(QStringLiteral(Section), QStringLiteral(Key), value);                         \
    }

// Each setter writes to the key the constructor reads. MDIChildMaximize is the one whose key
// differs from its name: "ChildMaximize". The write's result is dropped, so the field changes even
// when the store fails.
QUILLANT_STORED(int, WindowTop, "Position", "Top", WriteInteger)
QUILLANT_STORED(int, WindowLeft, "Position", "Left", WriteInteger)
QUILLANT_STORED(int, WindowWidth, "Position", "Width", WriteInteger)
QUILLANT_STORED(int, WindowHeight, "Position", "Height", WriteInteger)
QUILLANT_STORED(int, SpecialTop, "Position", "SpecialTop", WriteInteger)
QUILLANT_STORED(int, SpecialLeft, "Position", "SpecialLeft", WriteInteger)
QUILLANT_STORED(int, ExtendedTop, "Position", "ExtendedTop", WriteInteger)
QUILLANT_STORED(int, ExtendedLeft, "Position", "ExtendedLeft", WriteInteger)
QUILLANT_STORED(bool, WordWrap, "Settings", "WordWrap", WriteBool)
QUILLANT_STORED(bool, SyntaxHighlighting, "Settings", "SyntaxHighlighting", WriteBool)
QUILLANT_STORED(bool, UseColorNames, "Settings", "UseColorNames", WriteBool)
QUILLANT_STORED(bool, LowerCaseTags, "Settings", "LowerCaseTags", WriteBool)
QUILLANT_STORED(bool, Maximize, "Settings", "Maximize", WriteBool)
QUILLANT_STORED(bool, MDIChildMaximize, "Settings", "ChildMaximize", WriteBool)
QUILLANT_STORED(bool, ForceHTMLExt, "Settings", "ForceHTMLExt", WriteBool)
QUILLANT_STORED(bool, UseLogicalStyles, "Settings", "UseLogicalStyles", WriteBool)
QUILLANT_STORED(QString, ImageViewer, "Settings", "ImageViewer", WriteString)
QUILLANT_STORED(QString, ProgPath, "Settings", "ProgPath", WriteString)
QUILLANT_STORED(QString, DefFileExt, "Settings", "DefFileExt", WriteString)
QUILLANT_STORED(bool, ShowTipsAtStartup, "Settings", "ShowTipsAtStartup", WriteBool)

#undef QUILLANT_STORED

#define QUILLANT_COLOR(Name, Key, Field)                                                           \
    qed::TQedColor TSetupManager::Name() const {                                                   \
        return Name##_.value_or(CurrentScheme().Field);                                            \
    }                                                                                              \
    void TSetupManager::Set##Name(qed::TQedColor value) {                                          \
        if (!Name##_ && value == CurrentScheme().Field) return;                                    \
        Name##_ = value;                                                                           \
        store_.WriteColor(QStringLiteral("Syntax Highlighting"), QStringLiteral(Key), value);      \
    }

QUILLANT_COLOR(TextColor, "TextColor", normal)
QUILLANT_COLOR(ElementColor, "ElementColor", tags)
QUILLANT_COLOR(EntityColor, "EntityColor", entities)
QUILLANT_COLOR(QuoteColor, "QuoteColor", quote)

#undef QUILLANT_COLOR

TSetupManager::TSetupManager(const QString& keyPath) : store_(keyPath) {
    // Read once, only for the defaults of the four main window position values below.
    const platform::ScreenMetrics m = platform::systemInfo().screenMetrics();
    const QString pos = QStringLiteral("Position"), set = QStringLiteral("Settings"),
                  syn = QStringLiteral("Syntax Highlighting");
    // These helpers only shorten the reads below. Each still falls back to its own default when
    // the key is absent.
    auto i = [&](const QString& s, const char* k, int d) {
        return store_.ReadInteger(s, QString::fromLatin1(k), d);
    };
    auto b = [&](const QString& s, const char* k, bool d) {
        return store_.ReadBool(s, QString::fromLatin1(k), d);
    };
    auto c = [&](const char* k) -> std::optional<qed::TQedColor> {
        const QString key = QString::fromLatin1(k);
        const QString text = store_.ReadString(syn, key, QString());
        // Absent or damaged: not chosen.
        const int value = ParseSettingInteger(text, 0);
        // A text that parses gives the same value with either fallback. A damaged one gives 0 and
        // then 1. For example, "0x00FF00" yields 65280 both times and is kept, while "abc" yields
        // 0 and 1 and becomes nullopt. A null text means the key was absent.
        if (text.isNull() || value != ParseSettingInteger(text, 1)) return std::nullopt;
        // The stored integer is turned into a TQedColor as it stands.
        return qed::TQedColor(value);
    };
    auto t = [&](const char* k, const QString& d) {
        return store_.ReadString(set, QString::fromLatin1(k), d);
    };
    // With no stored position the window opens inside the screen's borders. On a 1920-pixel-wide
    // screen with a borderWidth of 4, Left is 4 and Width is 1916.
    WindowTop_ = i(pos, "Top", m.borderHeight);
    WindowLeft_ = i(pos, "Left", m.borderWidth);
    WindowWidth_ = i(pos, "Width", m.screenWidth - m.borderWidth);
    WindowHeight_ = i(pos, "Height", m.screenHeight - 2 * m.iconHeight + 4);
    SpecialTop_ = i(pos, "SpecialTop", 0);
    SpecialLeft_ = i(pos, "SpecialLeft", 0);
    ExtendedTop_ = i(pos, "ExtendedTop", 0);
    ExtendedLeft_ = i(pos, "ExtendedLeft", 0);
    WordWrap_ = b(set, "WordWrap", false);
    SyntaxHighlighting_ = b(set, "SyntaxHighlighting", true);
    // Leaving a colour at nullopt makes its getter follow CurrentScheme(), so the editor tracks
    // the desktop's light or dark palette until the user picks a colour.
    TextColor_ = c("TextColor");
    ElementColor_ = c("ElementColor");
    EntityColor_ = c("EntityColor");
    QuoteColor_ = c("QuoteColor");
    UseColorNames_ = b(set, "UseColorNames", false);
    LowerCaseTags_ = b(set, "LowerCaseTags", false);
    Maximize_ = b(set, "Maximize", false);
    MDIChildMaximize_ = b(set, "ChildMaximize", false);
    ForceHTMLExt_ = b(set, "ForceHTMLExt", false);
    UseLogicalStyles_ = b(set, "UseLogicalStyles", false);
    ImageViewer_ = t("ImageViewer", QString());
    ProgPath_ = t("ProgPath", QString());
    // The default extension is stored without a leading dot.
    DefFileExt_ = t("DefFileExt", QStringLiteral("htm"));
    ShowTipsAtStartup_ = b(set, "ShowTipsAtStartup", true);
}
