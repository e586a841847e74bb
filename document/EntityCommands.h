#pragma once
// The entity commands of the document window over its editor: Characters to Entities,
// Entities to Characters and the check of Entity by Character Value. They ask and report
// through the platform's prompts.

#include "editor/CustomEditor.h"
#include "editor/Encoding.h"

#include <QString>
#include <functional>
#include <optional>

// Called with true when the run stops asking, so that the caller may stop painting, and with
// false when the replacing is over, before the final count is shown.
using TQuietStart = std::function<void(bool quiet)>;

// Both convert the whole text and return how many replacements they made.
int ConvertCharactersToEntities(qed::TQedCustomEditor& editor, qed::TQedEncoding enc,
                                const TQuietStart& quiet = {});
int ConvertEntitiesToCharacters(qed::TQedCustomEditor& editor, qed::TQedEncoding enc,
                                const TQuietStart& quiet = {});

// The markup Entity by Character Value inserts for the text entered: "&#" + text + ";" as
// entered; nullopt (with "Invalid Value." shown) for a text that is not an integer, or is -1.
std::optional<QString> EntityForValueText(const QString& text);
