#include "document/EntityCommands.h"

#include "document/Entities.h"
#include "document/EntityConversion.h"
#include "document/WholeReplace.h"
#include "editor/qt/QtText.h"
#include "platform/Prompts.h"

#include <memory>

using platform::MsgButtons;
using platform::MsgKind;
using platform::MsgResult;

namespace {

void inform(const QString& text) {
    platform::prompts().messageBox(QStringLiteral("Information"), text, MsgKind::Information,
                                   MsgButtons::Ok);
}

// The questions of one run: whether to confirm each replacement, until the user says All.
class TRun {
public:
    TRun(qed::TQedCustomEditor& editor, const TQuietStart& quiet) : editor_(editor), quiet_(quiet) {
        confirm_ = platform::prompts().messageBox(
                       QStringLiteral("Confirm"), QStringLiteral("Confirm each replacement?"),
                       MsgKind::Confirmation, MsgButtons::YesNo) == MsgResult::Yes;
        if (!confirm_) goQuiet();
    }
    ~TRun() {
        busy_.reset();
        if (quietened_ && quiet_) quiet_(false);
    }
    TRun(const TRun&) = delete;
    TRun& operator=(const TRun&) = delete;

    // Whether to replace the item the question describes.
    bool wanted(const QString& question) {
        if (!confirm_) return true;
        const MsgResult r = platform::prompts().messageBox(
            QStringLiteral("Confirm"), question, MsgKind::Confirmation, MsgButtons::YesNoAll);
        if (r == MsgResult::All) {
            confirm_ = false;
            goQuiet();
        }
        return r == MsgResult::Yes || r == MsgResult::All;
    }

    // Replaces the selection; false (after the message) when the text refused it.
    bool replace(const std::string& bytes) {
        const qed::ErrorCode err = ReplaceSelectionWhole(editor_, bytes);
        if (err) editor_.DoOnError(err);
        return err == qed::kOk;
    }

private:
    void goQuiet() {
        quietened_ = true;
        if (quiet_) quiet_(true);
        busy_ = std::make_unique<qed::TQedBusyScope>(editor_.Host());
    }

    qed::TQedCustomEditor& editor_;
    const TQuietStart& quiet_;
    bool confirm_ = false;
    bool quietened_ = false;
    std::unique_ptr<qed::TQedBusyScope> busy_;
};

void select(qed::TQedCustomEditor& editor, std::int32_t para, TByteSpan span) {
    SelectParaRange(editor, {para, std::int32_t(span.Begin) + 1},
                    {para, std::int32_t(span.End) + 1});
}

} // namespace

int ConvertCharactersToEntities(qed::TQedCustomEditor& editor, qed::TQedEncoding enc,
                                const TQuietStart& quiet) {
    int count = 0;
    {
        TRun run(editor, quiet);
        // Paragraphs, not display lines: a replacement rewraps its paragraph.
        const std::int32_t paras = editor.ParaCount();
        for (std::int32_t p = 1; p <= paras; ++p) {
            std::string line = editor.GetPara(p);
            std::size_t i = 0;
            bool stopped = false;
            while (const std::optional<TCandidate> c = NextCandidate(line, i, enc)) {
                const QString ch =
                    qedqt::toQString(line.substr(c->Span.Begin, c->Span.End - c->Span.Begin), enc);
                const std::string entity = EntityForCharacter(c->Code);
                i = c->Span.End;
                if (entity.empty()) {
                    inform(QStringLiteral("No Entity for this Character: ") + ch);
                    continue;
                }
                select(editor, p, c->Span);
                if (!run.wanted(QStringLiteral("Replace ") + ch + QStringLiteral(" with &") +
                                QString::fromLatin1(entity) + QStringLiteral(" ?")))
                    continue;
                if (!run.replace(entity)) {
                    stopped = true;
                    break;
                }
                ++count;
                i = c->Span.Begin + entity.size();
                line = editor.GetPara(p);
            }
            if (stopped) break;
        }
    }
    inform(count == 0 ? QStringLiteral("No Characters Converted.")
                      : QStringLiteral("Characters Converted: %1").arg(count));
    return count;
}

int ConvertEntitiesToCharacters(qed::TQedCustomEditor& editor, qed::TQedEncoding enc,
                                const TQuietStart& quiet) {
    int count = 0;
    {
        TRun run(editor, quiet);
        const std::int32_t paras = editor.ParaCount();
        for (std::int32_t p = 1; p <= paras; ++p) {
            std::string line = editor.GetPara(p);
            std::size_t start = 0;
            bool stopped = false;
            while (const std::optional<TByteSpan> span = FindEntity(line, start)) {
                const std::string entity = line.substr(span->Begin, span->End - span->Begin);
                const QString shown = qedqt::toQString(entity, enc);
                select(editor, p, *span);
                const std::optional<std::string> bytes = CharacterBytesForEntity(entity, enc);
                if (!bytes) {
                    inform(QStringLiteral("Unknown Entity: &") + shown);
                    start = span->End;
                    continue;
                }
                if (!run.wanted(QStringLiteral("Replace &") + shown + QStringLiteral(" with ") +
                                qedqt::toQString(*bytes, enc) + QStringLiteral(" ?"))) {
                    start = span->End;
                    continue;
                }
                if (!run.replace(*bytes)) {
                    stopped = true;
                    break;
                }
                // The search goes on from the same place: a character and what follows it
                // may form an entity again ("&amp;lt;" gives "<"). Each replacement shortens
                // the line, so this ends.
                ++count;
                line = editor.GetPara(p);
            }
            if (stopped) break;
        }
    }
    inform(count == 0 ? QStringLiteral("No Entities Converted.")
                      : QStringLiteral("Entities Converted: %1").arg(count));
    return count;
}

std::optional<QString> EntityForValueText(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n == -1) {
        inform(QStringLiteral("Invalid Value."));
        return std::nullopt;
    }
    return QStringLiteral("&#") + text + u';';
}
