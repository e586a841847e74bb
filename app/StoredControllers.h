#pragma once
// The key tables the program's two controllers are built from, in their stored form.

#include "editor/Controller.h"

#include <memory>

namespace quillant {

// The document window's own controller: "Default" plus Ctrl+Q -> 256.
extern const char* const kChildControllerTables;
// The main window's controller, shared by every editor: Ctrl+Q then A..Z -> 256..281.
extern const char* const kMainControllerTables;

// A controller on the Qt event loop holding the given stored tables.
std::unique_ptr<qed::TQedController> MakeStoredController(const char* storedTables);

} // namespace quillant
