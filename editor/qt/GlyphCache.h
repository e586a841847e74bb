#pragma once
// The glyphs of one fixed-pitch face, looked up once per character: painting a run then needs
// no shaping, only a glyph per cell. The face is loaded at its first use, so that a window
// shows without loading a face it has not drawn with yet (the bold one, mostly).

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <array>

namespace qedqt {

class GlyphCache {
public:
    GlyphCache() = default;
    explicit GlyphCache(const QFont& font);

    // The face's glyph for a character; 0 when the face has none (another face must draw it).
    quint32 Glyph(char32_t cp);
    // A run prepared for drawing: the face and its underline and strike-out.
    QGlyphRun Run() {
        load();
        return run_;
    }
    // Whether the text engine lays a run of the face's characters out one cell apart.
    bool RunsFit(int cellWidth);

private:
    void load();

    QFont font_;
    bool loaded_ = false;
    int runsFitWidth_ = -1;
    bool runsFit_ = false;
    QRawFont raw_;
    QGlyphRun run_;
    std::array<quint32, 256> low_{};
    std::array<bool, 256> lowKnown_{};
    QHash<char32_t, quint32> high_;
};

} // namespace qedqt
