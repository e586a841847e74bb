#include "app/StoredControllers.h"

#include "editor/qt/QtPlatformTimer.h"

namespace quillant {

// Key sequences: first key, its shift byte, second key, its shift byte (128: with or without
// Ctrl), read as one little-endian number. Ctrl+Q is 51 with shift 04.
const char* const kChildControllerTables = "\"Default\" 1 00000451=256\n"
                                           "\"WordStar\" 0\n"
                                           "\"Grid\" 0\n";

const char* const kMainControllerTables =
    "\"Default\" 1 "
    "80410451=256 80420451=257 80430451=258 80440451=259 80450451=260 80460451=261 "
    "80470451=262 80480451=263 80490451=264 804A0451=265 804B0451=266 804C0451=267 "
    "804D0451=268 804E0451=269 804F0451=270 80500451=271 80510451=272 80520451=273 "
    "80530451=274 80540451=275 80550451=276 80560451=277 80570451=278 80580451=279 "
    "80590451=280 805A0451=281"
    "\n"
    "\"WordStar\" 0\n"
    "\"Grid\" 0\n";

std::unique_ptr<qed::TQedController> MakeStoredController(const char* storedTables) {
    auto controller = qedqt::MakeController();
    controller->SetTableList(qed::TableListFromText(storedTables));
    return controller;
}

} // namespace quillant
