/*
 * Answers every prompt from one queue of scripted answers, which the answer* methods fill in the
 * order the questions are expected. Each question is first recorded in asked_, then take hands
 * over the front answer, but only when its sort matches the question. Otherwise the failure
 * function is called and the question gets Cancel or nullopt. Opening and saving a file share the
 * File sort, so one answerFile serves either. While it lives it is the installed prompts, and
 * answers left over at destruction are reported.
 */
#include "platform/doubles/ScriptedPrompts.h"

namespace platform {

ScriptedPrompts::ScriptedPrompts(FailFn fail)
    : fail_(std::move(fail)), previous_(setPrompts(this)) {}

// The previous prompts are back in place before leftovers are reported, so anything the failure
// function asks reaches them rather than this object.
ScriptedPrompts::~ScriptedPrompts() {
    setPrompts(previous_);
    if (!answers_.empty())
        fail_(QStringLiteral("%1 scripted answer(s) were never asked for").arg(answers_.size()));
}

ScriptedPrompts& ScriptedPrompts::answerMessage(MsgResult result) {
    // A message answer carries only its result; the text, colour, edit and font stay empty.
    answers_.push_back({Asked::Sort::Message, result, std::nullopt, {}, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerInput(std::optional<QString> text) {
    // The Cancel result is filler that no input box reads; a nullopt text scripts a cancelled
    // input box.
    answers_.push_back({Asked::Sort::Input, MsgResult::Cancel, std::move(text), {}, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerColor(std::optional<QColor> color,
                                              std::function<void(QList<QColor>&)> editCustom) {
    // editCustom, when given, runs on the caller's custom colour list when the question is
    // answered, so a test can change those colours as a user would.
    answers_.push_back(
        {Asked::Sort::Color, MsgResult::Cancel, std::nullopt, color, std::move(editCustom), {}});
    return *this;
}

// Consumes nothing on failure: after a sort mismatch the front answer stays queued for a later
// question of its own sort. what only names the question in the failure message.
bool ScriptedPrompts::take(Asked::Sort sort, const QString& what, Answer& out) {
    if (answers_.empty()) {
        fail_(QStringLiteral("unscripted question: ") + what);
        return false;
    }
    if (answers_.front().sort != sort) {
        fail_(QStringLiteral("question of another sort than scripted: ") + what);
        return false;
    }
    out = std::move(answers_.front());
    answers_.pop_front();
    return true;
}

MsgResult ScriptedPrompts::messageBox(const QString& caption, const QString& text, MsgKind kind,
                                      MsgButtons buttons) {
    // Recorded before take, so asked_ also lists unscripted and mismatched questions.
    asked_.push_back({Asked::Sort::Message, caption, text, kind, buttons, {}, {}, {}, {}});
    Answer a;
    // A failed take answers Cancel, whatever buttons were offered.
    return take(Asked::Sort::Message, caption + QStringLiteral(": ") + text, a) ? a.result
                                                                                : MsgResult::Cancel;
}

std::optional<QString> ScriptedPrompts::inputBox(const QString& caption, const QString& prompt,
                                                 const QString& initial) {
    // Information and Ok are filler for an input box; the prompt goes where a message's text goes,
    // followed by the initial text.
    asked_.push_back({Asked::Sort::Input,
                      caption,
                      prompt,
                      MsgKind::Information,
                      MsgButtons::Ok,
                      initial,
                      {},
                      {},
                      {}});
    Answer a;
    if (!take(Asked::Sort::Input, caption + QStringLiteral(": ") + prompt, a)) return std::nullopt;
    return a.text;
}

ScriptedPrompts& ScriptedPrompts::answerFile(std::optional<QString> name) {
    answers_.push_back({Asked::Sort::File, MsgResult::Cancel, std::move(name), {}, {}, {}});
    return *this;
}

std::optional<QString> ScriptedPrompts::file(const QString& title, const QString& filter,
                                             const QString& initialName, const QString& folder) {
    // The filter takes the text slot, and the initial name and folder keep their own fields.
    asked_.push_back({Asked::Sort::File,
                      title,
                      filter,
                      MsgKind::Information,
                      MsgButtons::Ok,
                      initialName,
                      {},
                      folder,
                      {}});
    Answer a;
    if (!take(Asked::Sort::File, QStringLiteral("file dialog ") + title, a)) return std::nullopt;
    return a.text;
}

std::optional<QString> ScriptedPrompts::openFileName(const QString& title, const QString& filter,
                                                     const QString& initialName,
                                                     const QString& folder) {
    // Open and save both go through file, so only the title tells them apart in asked_.
    return file(title, filter, initialName, folder);
}

std::optional<QString> ScriptedPrompts::saveFileName(const QString& title, const QString& filter,
                                                     const QString& initialName,
                                                     const QString& folder) {
    return file(title, filter, initialName, folder);
}

ScriptedPrompts& ScriptedPrompts::answerFolder(std::optional<QString> folder) {
    answers_.push_back({Asked::Sort::Folder, MsgResult::Cancel, std::move(folder), {}, {}, {}});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::answerFont(std::optional<QFont> font) {
    Answer a;
    // Filled field by field, so only the sort and the font are set here.
    a.sort = Asked::Sort::Font;
    a.font = std::move(font);
    answers_.push_back(std::move(a));
    return *this;
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString& title, const QString& folder) {
    // A folder question has no text; only its title and starting folder are kept.
    Asked q{
        Asked::Sort::Folder, title, {}, MsgKind::Information, MsgButtons::Ok, {}, {}, folder, {}};
    asked_.push_back(q);
    Answer a;
    if (!take(Asked::Sort::Folder, QStringLiteral("folder browser ") + title, a))
        return std::nullopt;
    return a.text;
}

std::optional<QFont> ScriptedPrompts::chooseFixedFont(const QFont& initial) {
    Asked q{Asked::Sort::Font,
            QStringLiteral("Font"),
            {},
            MsgKind::Information,
            MsgButtons::Ok,
            {},
            {},
            {},
            {}};
    // Set after the braces, which leave the font field empty.
    q.font = initial;
    asked_.push_back(q);
    Answer a;
    if (!take(Asked::Sort::Font, QStringLiteral("font dialog"), a)) return std::nullopt;
    return a.font;
}

std::optional<QColor> ScriptedPrompts::chooseColor(QList<QColor>& customColors) {
    Asked q{Asked::Sort::Color,
            QStringLiteral("Color"),
            {},
            MsgKind::Information,
            MsgButtons::Ok,
            {},
            customColors,
            {},
            {}};
    // The record is pushed before the scripted edit runs on customColors.
    asked_.push_back(q);
    Answer a;
    // A failed take leaves the custom colours as they were.
    if (!take(Asked::Sort::Color, QStringLiteral("colour dialog"), a)) return std::nullopt;
    if (a.editCustom) a.editCustom(customColors);
    // A nullopt colour scripts a cancel, even after the custom colours were edited.
    return a.color;
}

} // namespace platform
