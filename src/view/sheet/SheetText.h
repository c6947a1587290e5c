#pragma once

// How the stocktake sheet breaks its texts: cells wrap between words, or anywhere in a word too
// long for the line; headings break only between words and before a bracket.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

class QPaintDevice;

// The lines of `text` in `width` on `device`; with `maxLines` > 0 at most that many, the last
// one ending in 「…」 when text is left over.
QStringList WrappedLines(const QString &text, const QFont &font, QPaintDevice *device, int width,
                         int maxLines = 0);

// The heading's pieces joined into as few lines as fit `width`.
QStringList HeadingLines(const QString &heading, const QFontMetricsF &metrics, qreal width);
