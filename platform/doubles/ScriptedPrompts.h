#pragma once
// Test double for the user's answers. A test scripts every answer in order before the code
// under test asks; a question nobody scripted, a question of the wrong sort, or an answer left
// unused when the double goes away is reported through the failure function, which the test
// framework supplies. While it lives, the double is the installed prompts.

#include "platform/Prompts.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace platform {

class ScriptedPrompts final : public Prompts {
public:
    using FailFn = std::function<void(const QString& message)>;

    struct Asked {
        enum class Sort { Message, Input, Color, File, Folder, Font } sort;
        QString caption;
        QString text; // message text as the program wrote it, or the input prompt
        MsgKind kind = MsgKind::Information;
        MsgButtons buttons = MsgButtons::Ok;
        QString initial;
        QList<QColor> customColors; // as the colour dialog was given them
        QString folder;             // the folder a file or folder dialog was to open in
        QFont font;                 // the font a font dialog was preset to
    };

    explicit ScriptedPrompts(FailFn fail);
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // The next message box is answered with result.
    ScriptedPrompts& answerMessage(MsgResult result);
    // The next input box is answered with text, or cancelled for nullopt.
    ScriptedPrompts& answerInput(std::optional<QString> text);
    // The next colour dialog is answered with color, or cancelled for nullopt; editCustom,
    // when given, changes the custom colours as a user would in the dialog.
    ScriptedPrompts& answerColor(std::optional<QColor> color,
                                 std::function<void(QList<QColor>&)> editCustom = {});
    // The next open or save dialog is answered with a file name, or cancelled for nullopt.
    // Its question records the title as caption, the filter as text, the initial name and the
    // folder.
    ScriptedPrompts& answerFile(std::optional<QString> name);
    // The next folder browser is answered with a folder, or cancelled for nullopt; its
    // question records the title as caption and the folder it opened in.
    ScriptedPrompts& answerFolder(std::optional<QString> folder);
    // The next fixed-pitch font dialog is answered with font, or cancelled for nullopt; its
    // question records the preset font.
    ScriptedPrompts& answerFont(std::optional<QFont> font);

    // Every question asked so far, in order.
    const std::vector<Asked>& asked() const { return asked_; }
    int unusedAnswers() const { return int(answers_.size()); }

    MsgResult messageBox(const QString& caption, const QString& text, MsgKind kind,
                         MsgButtons buttons) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& initial) override;
    std::optional<QColor> chooseColor(QList<QColor>& customColors) override;
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        const QString& initialName,
                                        const QString& folder = QString()) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& initialName,
                                        const QString& folder = QString()) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;
    std::optional<QFont> chooseFixedFont(const QFont& initial) override;

private:
    struct Answer {
        Asked::Sort sort = Asked::Sort::Message;
        MsgResult result = MsgResult::Cancel;
        std::optional<QString> text;
        std::optional<QColor> color;
        std::function<void(QList<QColor>&)> editCustom;
        std::optional<QFont> font;
    };
    bool take(Asked::Sort sort, const QString& what, Answer& out);
    std::optional<QString> file(const QString& title, const QString& filter,
                                const QString& initialName, const QString& folder);

    FailFn fail_;
    Prompts* previous_;
    std::deque<Answer> answers_;
    std::vector<Asked> asked_;
};

} // namespace platform
