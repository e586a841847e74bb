/*
 * Declares the font family list taken from Qt's font database.
 */
#pragma once

#include "platform/FontFamilies.h"

namespace platform {

class QtFontFamilies : public FontFamilies {
public:
    QStringList families() override;
};

} // namespace platform
