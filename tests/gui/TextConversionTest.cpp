// Text crossing between the engine's bytes and Qt's strings: clipboard, typing, dialogs.

#include "editor/qt/QtText.h"

#include <QtTest>

using qed::TQedEncoding;

class TextConversionTest : public QObject {
    Q_OBJECT
private slots:
    // Each well-formed multi-byte sequence becomes one character; the lone trailing 0xFF is not
    // valid UTF-8 and must come out as U+FFFD rather than be dropped.
    void utf8BytesBecomeTheirCharacters() {
        const std::string bytes = "Caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80 \xFF";
        const QString s = qedqt::toQString(bytes, TQedEncoding::Utf8);
        QCOMPARE(s, QStringLiteral(u"Caf\u00e9 \u6f22 \U0001F600 \uFFFD"));
    }
    void windows1252BytesBecomeTheirCharacters() {
        QCOMPARE(qedqt::toQString(std::string("Caf\xE9 \x97"), TQedEncoding::Windows1252),
                 QStringLiteral(u"Caf\u00e9 \u2014"));
    }
    void textIsWrittenInTheDocumentsEncoding() {
        const QString typed =
            QStringLiteral(u" Caf\u00e9 \u00bd \u2014 na\u00efve \u03a9 \U0001F600");
        QCOMPARE(qedqt::fromQString(typed, TQedEncoding::Utf8),
                 std::string(" Caf\xC3\xA9 \xC2\xBD \xE2\x80\x94 na\xC3\xAFve \xCE\xA9 "
                             "\xF0\x9F\x98\x80"));
        // Characters that Windows-1252 cannot hold become decimal character references of the
        // whole code point: U+03A9 gives 937, and U+1F600, two UTF-16 units in the QString, gives
        // one reference, 128512, not two.
        QCOMPARE(qedqt::fromQString(typed, TQedEncoding::Windows1252),
                 std::string(" Caf\xE9 \xBD \x97 na\xEFve &#937; &#128512;"));
    }
};

QTEST_GUILESS_MAIN(TextConversionTest)
#include "TextConversionTest.moc"
