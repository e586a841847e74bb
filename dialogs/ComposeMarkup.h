#pragma once
// Composing markup from dialog fields: plain values in, markup text out.

#include <QString>

// " NAME=\"value\"", or nothing for an empty value.
QString QuotedAttribute(const QString& name, const QString& value);

// The start tag of a block container: "<" tag, then ALIGN, CLASS and CLEAR as quoted attributes
// when filled in, " NOWRAP" when asked for, ">".
QString ContainerStartTag(const QString& tag, const QString& align, const QString& cls,
                          const QString& clear, bool noWrap);
