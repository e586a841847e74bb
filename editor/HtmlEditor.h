#pragma once
// The control every document window holds: a text-file editor that reads LF-only files too and
// paints HTML source with tags, entities and quoted values in their own colours.

#include "editor/TextFileEditor.h"
#include "editor/Wrap.h"

#include <vector>

namespace qed {

class TQedHtmlEditor : public TQedCustomTextFileEditor {
public:
    enum TLineEndStyle { leNone = 0, leLfOnly = 1, leCrLf = 2 };

    void SetColors(TQedColor normal, TQedColor tags, TQedColor entities, TQedColor quote);
    TQedColor NormalColor() const { return normal_; }
    TQedColor TagColor() const { return tags_; }
    TQedColor EntityColor() const { return entities_; }
    TQedColor QuoteColor() const { return quote_; }

    // While set, painting does nothing (around bulk changes).
    bool PaintSuspended = false;
    // The line ends of the last file loaded.
    TLineEndStyle LineEndStyle() const { return lineEndStyle_; }
    // Set by the save commands that choose the line ends.
    void SetLineEndStyle(TLineEndStyle style) { lineEndStyle_ = style; }

    void LoadFromFile(const std::string& name) override;
    void Paint(TQedCanvas& canvas, const TQedRect& clip) override;

    // Where the colouring stands at a point of the text: the colour's role, bold, and whether
    // a tag, a quoted value or an entity is open.
    struct TColourState {
        enum Role : std::uint8_t { Plain, Normal, Tags, Entities, Quote };
        Role role = Plain;
        bool bold = false, inTag = false, inQuote = false, inEntity = false;
    };
    // The state at the start of display line `line`, as the text above it leaves it.
    TColourState StateAtLine(std::int32_t line);

    void LinesChanged(std::int32_t first, std::int32_t last) override;
    void Reposition() override;

private:
    TColourState StateAtPara(std::int32_t para);
    // The state at the start of each paragraph from the first, as far as it is known.
    std::vector<TColourState> paraStates_;
    std::vector<TQedShownChar> shownChars_; // of the row being painted
    std::uint32_t paintSerial_ = 0;

    TQedColor normal_ = clWindowText;
    TQedColor tags_ = clWindowText;
    TQedColor entities_ = clWindowText;
    TQedColor quote_ = clWindowText;
    TLineEndStyle lineEndStyle_ = leNone;
};

} // namespace qed
