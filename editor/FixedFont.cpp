/*
 * Keeps one process-wide list of fixed-pitch font families from a font source and validates font
 * settings against it. Load replaces the source and rebuilds a sorted, lower-cased copy of the
 * names. Contains looks a name up there and, for unknown names, asks the source once whether the
 * name resolves to a fixed-pitch family, remembering the answer either way. All of this sits
 * behind one mutex. TQedFixedFont calls Changed only when a setter alters a value, ignores names
 * the list rejects in SetName, and in Assign accepts only another fixed font or a plain font with
 * a listed name.
 */
#include "editor/FixedFont.h"

#include "editor/QedExceptions.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace qed {

namespace {

// The cast to unsigned char keeps bytes above 0x7F from reaching std::tolower as negative values.
std::string folded(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct FontListState {
    std::mutex lock;
    std::shared_ptr<const TQedFontSource> source;
    std::vector<std::string> names;  // as reported
    // Also gains aliases accepted by Contains, so it can hold more entries than names.
    std::vector<std::string> folded; // sorted, for lookups
    // Lower-cased names the source said do not resolve to a fixed-pitch family; searched linearly.
    std::vector<std::string> refused;
};

FontListState& state() {
    static FontListState s;
    return s;
}

} // namespace

// Reloading discards the aliases and refusals Contains has remembered, since they came from the
// previous source.
void TQedFixedFontList::Load(std::shared_ptr<const TQedFontSource> source) {
    FontListState& s = state();
    std::lock_guard guard(s.lock);
    s.source = std::move(source);
    s.names = s.source ? s.source->FixedPitchFamilies() : std::vector<std::string>{};
    s.folded.clear();
    s.refused.clear();
    for (const std::string& n : s.names)
        s.folded.push_back(folded(n));
    std::sort(s.folded.begin(), s.folded.end());
}

bool TQedFixedFontList::Contains(const std::string& name) {
    FontListState& s = state();
    std::lock_guard guard(s.lock);
    const std::string key = folded(name);
    if (std::binary_search(s.folded.begin(), s.folded.end(), key)) return true;
    if (!s.source || name.empty()) return false;
    if (std::find(s.refused.begin(), s.refused.end(), key) != s.refused.end()) return false;
    // An alias is asked about once and remembered either way.
    if (s.source->ResolvesToFixedPitch(name)) {
        // Inserting at upper_bound keeps folded sorted for the binary_search above.
        s.folded.insert(std::upper_bound(s.folded.begin(), s.folded.end(), key), key);
        return true;
    }
    s.refused.push_back(key);
    return false;
}

std::vector<std::string> TQedFixedFontList::Names() {
    FontListState& s = state();
    std::lock_guard guard(s.lock);
    return s.names;
}

void TQedFixedFont::SetName(const std::string& name) {
    // An unlisted name is dropped silently, with no Changed call and no exception.
    if (name == name_ || !TQedFixedFontList::Contains(name)) return;
    name_ = name;
    Changed();
}

void TQedFixedFont::SetSize(int size) {
    if (size == size_) return;
    size_ = size;
    Changed();
}

void TQedFixedFont::SetStyle(unsigned style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TQedFixedFont::SetColor(TQedColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

// A fixed font's values are copied without another list check. Changed is called even when every
// value is already the same.
void TQedFixedFont::Assign(const TQedPersistent& source) {
    if (auto* fixed = dynamic_cast<const TQedFixedFont*>(&source)) {
        name_ = fixed->name_;
        size_ = fixed->size_;
        style_ = fixed->style_;
        color_ = fixed->color_;
    } else if (auto* font = dynamic_cast<const TQedFont*>(&source)) {
        // A plain font whose name is not fixed-pitch leaves this font unchanged and throws.
        if (!TQedFixedFontList::Contains(font->Name)) throw EInvalidFixedFont();
        name_ = font->Name;
        size_ = font->Size;
        style_ = font->Style;
        color_ = font->Color;
    } else {
        throw EInvalidFontParam();
    }
    Changed();
}

} // namespace qed
