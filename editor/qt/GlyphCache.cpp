/*
 * Maps characters to glyph indexes of one font and remembers each answer, including 0 for a
 * missing glyph, so each character is asked of the face once. Codes below 256 go in flat arrays
 * and the rest in a hash. load builds the raw face and the decorated run lazily, on first need,
 * and only once.
 */
#include "editor/qt/GlyphCache.h"

#include <QFontMetrics>

namespace qedqt {

GlyphCache::GlyphCache(const QFont& font) : font_(font) {}

void GlyphCache::load() {
    if (loaded_) return;
    loaded_ = true;
    raw_ = QRawFont::fromFont(font_);
    run_.setRawFont(raw_);
    run_.setUnderline(font_.underline());
    run_.setStrikeOut(font_.strikeOut());
    run_.setOverline(font_.overline());
}

bool GlyphCache::RunsFit(int cellWidth) {
    if (runsFitWidth_ != cellWidth) {
        runsFitWidth_ = cellWidth;
        // Five unlike characters must advance exactly five cells: with a cell of 8 pixels the
        // string must measure 40. The answer is kept until the width asked about changes.
        runsFit_ = QFontMetrics(font_).horizontalAdvance(QStringLiteral("iW.m_")) == 5 * cellWidth;
    }
    return runsFit_;
}

quint32 GlyphCache::Glyph(char32_t cp) {
    if (cp < 256 && lowKnown_[cp]) return low_[cp];
    if (cp >= 256) {
        const auto it = high_.constFind(cp);
        if (it != high_.cend()) return *it;
    }
    load();
    quint32 glyph = 0;
    if (raw_.isValid() && raw_.supportsCharacter(cp)) {
        const QString s = QString::fromUcs4(&cp, 1);
        quint32 glyphs[2] = {0, 0};
        int n = 2;
        // Only a result of exactly one glyph is taken; anything else leaves the character recorded
        // as 0.
        if (raw_.glyphIndexesForChars(s.constData(), int(s.size()), glyphs, &n) && n == 1)
            glyph = glyphs[0];
    }
    if (cp < 256) {
        low_[cp] = glyph;
        lowKnown_[cp] = true;
    } else {
        high_.insert(cp, glyph);
    }
    return glyph;
}

} // namespace qedqt
