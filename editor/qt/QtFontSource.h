#pragma once
// The desktop's fixed-pitch fonts, as fontconfig reports and resolves them.

#include "editor/FixedFont.h"

namespace qedqt {

class QtFontSource : public qed::TQedFontSource {
public:
    std::vector<std::string> FixedPitchFamilies() const override;
    bool ResolvesToFixedPitch(const std::string& name) const override;
};

// Fills the engine's fixed-font list; the program calls it once at start-up.
void LoadFixedFontList();

} // namespace qedqt
