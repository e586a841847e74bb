/*
 * Turns the element dialogs' field values into start tags. Each attribute helper writes nothing
 * for an empty value. SpinText normalizes the number fields, and FontStartTag adds the sign that a
 * relative size needs.
 */
#include "dialogs/ElementMarkup.h"

#include "dialogs/ComposeMarkup.h"

#include <algorithm>
#include <cstdlib>

namespace {

QString bare(const char* name, const QString& value) {
    if (value.isEmpty()) return {};
    // A bare value has no quotes: bare("SIZE","5") gives " SIZE=5". HRTag uses this for SIZE and
    // WIDTH, whose text is written unchanged.
    return u' ' + QLatin1String(name) + u'=' + value;
}

QString quoted(const char* name, const QString& value) {
    return QuotedAttribute(QLatin1String(name), value);
}

} // namespace

QString SpinText(const QString& text, int min, int max) {
    bool ok = false;
    // The text is trimmed first, so " 12 " reads as 12. It is parsed as 64-bit, so a value beyond
    // int range is still clamped rather than dropped. For example, "99999999999" with the default
    // max gives "2147483647".
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // Both an empty text and "abc" fail to parse here, and both write nothing.
    if (!ok) return {};
    return QString::number(std::clamp<qlonglong>(n, min, max));
}

QString HRTag(const THRFields& f) {
    return QStringLiteral("<HR") + quoted("ALIGN", f.Align) + quoted("CLEAR", f.Clear) +
           bare("SIZE", f.Size) + bare("WIDTH", f.Width) +
           (f.NoShade ? QStringLiteral(" NOSHADE") : QString()) + u'>';
}

int FontSizeMinimum(bool absolute) {
    return absolute ? 1 : -7;
}

QString FontStartTag(const TFontFields& f) {
    QString size = SpinText(f.Size, FontSizeMinimum(f.Absolute), 7);
    if (!size.isEmpty()) {
        // SpinText has already clamped the size to the range. For a relative size, "3" becomes
        // "+3", while "0" and "-2" are written as they are.
        const int n = size.toInt();
        if (f.Absolute)
            size = QString::number(std::abs(n));
        else if (n > 0)
            size = u'+' + size;
    }
    return u'<' + f.Tag + quoted("SIZE", size) + quoted("COLOR", f.Color) +
           quoted("FACE", f.Faces) + u'>';
}

QString FaceText(const QStringList& chosenInListOrder) {
    // mid(0, 3) is fine with fewer items: {"Arial","Courier"} gives "Arial,Courier", and an empty
    // list gives an empty text, so no FACE is written.
    return chosenInListOrder.mid(0, 3).join(u',');
}

QString MarqueeStartTag(const TMarqueeFields& f) {
    return QStringLiteral("<MARQUEE") + quoted("ALIGN", f.Align) +
           quoted("BEHAVIOUR", f.Behaviour) + quoted("DIRECTION", f.Direction) +
           quoted("SCROLLAMOUNT", SpinText(f.ScrollAmount)) +
           quoted("SCROLLDELAY", SpinText(f.ScrollDelay)) + quoted("LOOP", SpinText(f.Loop)) +
           quoted("HEIGHT", f.Height) + quoted("WIDTH", f.Width) + quoted("VSPACE", f.VSpace) +
           quoted("HSPACE", f.HSpace) + quoted("BGCOLOR", f.BgColor) + u'>';
}

QString SpacerTag(const TSpacerFields& f) {
    return QStringLiteral("<SPACER") + quoted("TYPE", f.Type) + quoted("SIZE", SpinText(f.Size)) +
           quoted("ALIGN", f.Align) + quoted("WIDTH", SpinText(f.Width)) +
           quoted("HEIGHT", SpinText(f.Height)) + u'>';
}

QString MultiColStartTag(const TMultiColFields& f) {
    return QStringLiteral("<MULTICOL") + quoted("COLS", SpinText(f.Cols)) +
           quoted("GUTTER", SpinText(f.Gutter)) + quoted("WIDTH", SpinText(f.Width)) + u'>';
}
