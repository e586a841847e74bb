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
    ~TRun() { goLoud(); }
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
        if (err) {
            goLoud();
            editor_.DoOnError(err);
        }
        return err == qed::kOk;
    }

    // A box about the selected item: the text is painted and the cursor normal while it
    // shows, so the user sees which item is meant; a run without questions then goes on
    // quietly.
    void report(const QString& text) {
        const bool wasQuiet = quietNow_;
        goLoud();
        inform(text);
        if (wasQuiet) goQuiet();
    }

private:
    void goQuiet() {
        quietNow_ = true;
        if (quiet_) quiet_(true);
        busy_ = std::make_unique<qed::TQedBusyScope>(editor_.Host());
    }
    void goLoud() {
        if (!quietNow_) return;
        quietNow_ = false;
        busy_.reset();
        if (quiet_) quiet_(false);
    }

    qed::TQedCustomEditor& editor_;
    const TQuietStart& quiet_;
    bool confirm_ = false;
    bool quietNow_ = false;
    std::unique_ptr<qed::TQedBusyScope> busy_;
};

void select(qed::TQedCustomEditor& editor, std::int32_t para, TByteSpan span) {
    SelectParaRange(editor, {para, std::int32_t(span.Begin) + 1},
                    {para, std::int32_t(span.End) + 1});
}

// Where a conversion stands: the paragraph, a copy of its text, and where to look on.
struct TItem {
    std::int32_t Para = 1;
    std::string Line;
    std::size_t At = 0;
};
enum class TStep { LineDone, Again, Replaced, Stop };

// Runs a conversion's step over every paragraph the text had when it began (paragraphs, not
// display lines: a replacement rewraps its paragraph); returns the replacements made.
int overParagraphs(qed::TQedCustomEditor& editor, const TQuietStart& quiet,
                   const std::function<TStep(TRun&, TItem&)>& step) {
    TRun run(editor, quiet);
    int count = 0;
    const std::int32_t paras = editor.ParaCount();
    for (TItem item; item.Para <= paras; ++item.Para, item.At = 0) {
        item.Line = editor.GetPara(item.Para);
        for (TStep s; (s = step(run, item)) != TStep::LineDone;) {
            if (s == TStep::Stop) return count;
            if (s == TStep::Replaced) {
                ++count;
                item.Line = editor.GetPara(item.Para);
            }
        }
    }
    return count;
}

} // namespace

int ConvertCharactersToEntities(qed::TQedCustomEditor& editor, qed::TQedEncoding enc,
                                const TQuietStart& quiet) {
    const int count = overParagraphs(editor, quiet, [&](TRun& run, TItem& item) {
        const std::optional<TCandidate> c = NextCandidate(item.Line, item.At, enc);
        if (!c) return TStep::LineDone;
        const QString ch =
            qedqt::toQString(item.Line.substr(c->Span.Begin, c->Span.End - c->Span.Begin), enc);
        const std::string entity = EntityForCharacter(c->Code);
        item.At = c->Span.End;
        select(editor, item.Para, c->Span);
        if (entity.empty()) {
            run.report(QStringLiteral("No Entity for this Character: ") + ch);
            return TStep::Again;
        }
        if (!run.wanted(QStringLiteral("Replace ") + ch + QStringLiteral(" with &") +
                        QString::fromLatin1(entity) + QStringLiteral(" ?")))
            return TStep::Again;
        if (!run.replace(entity)) return TStep::Stop;
        item.At = c->Span.Begin + entity.size();
        return TStep::Replaced;
    });
    inform(count == 0 ? QStringLiteral("No Characters Converted.")
                      : QStringLiteral("Characters Converted: %1").arg(count));
    return count;
}

int ConvertEntitiesToCharacters(qed::TQedCustomEditor& editor, qed::TQedEncoding enc,
                                const TQuietStart& quiet) {
    const int count = overParagraphs(editor, quiet, [&](TRun& run, TItem& item) {
        const std::optional<TByteSpan> span = FindEntity(item.Line, item.At);
        if (!span) return TStep::LineDone;
        const std::string entity = item.Line.substr(span->Begin, span->End - span->Begin);
        const QString shown = qedqt::toQString(entity, enc);
        select(editor, item.Para, *span);
        const std::optional<std::string> bytes = CharacterBytesForEntity(entity, enc);
        if (!bytes) {
            run.report(QStringLiteral("Unknown Entity: &") + shown);
            item.At = span->End;
            return TStep::Again;
        }
        if (!run.wanted(QStringLiteral("Replace &") + shown + QStringLiteral(" with ") +
                        qedqt::toQString(*bytes, enc) + QStringLiteral(" ?"))) {
            item.At = span->End;
            return TStep::Again;
        }
        if (!run.replace(*bytes)) return TStep::Stop;
        // The search goes on from the same place: a character and what follows it may form
        // an entity again ("&amp;lt;" gives "<"). Each replacement shortens the line, so this
        // ends.
        return TStep::Replaced;
    });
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
