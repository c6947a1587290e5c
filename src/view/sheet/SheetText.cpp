/*
 * Breaks sheet text into lines. WrappedLines lets QTextLayout place each line at the given width,
 * and HeadingLines joins heading pieces greedily.
 */
#include "SheetText.h"

#include "HeadingPieces.h"

#include <QFontMetricsF>
#include <QTextLayout>

QStringList WrappedLines(const QString &text, const QFont &font, QPaintDevice *device, int width,
                         int maxLines)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // This applies only when building the last allowed line with text still beyond it. For
        // example, with maxLines 3, when the third line starts and text remains past its end,
        // everything from that line's start gets "…" appended and is cut down to the width on one
        // line.
        if (maxLines > 0 && lines.size() == maxLines - 1 &&
            line.textStart() + line.textLength() < text.size()) {
            const QString rest = text.mid(line.textStart()).trimmed() + QStringLiteral("…");
            lines << QFontMetrics(font, device).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Empty text creates no layout lines, so one empty line is returned and callers always receive
    // at least one.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

QStringList HeadingLines(const QString &heading, const QFontMetricsF &metrics, qreal width)
{
    QStringList lines;
    // Each piece goes onto the current line if the joined text fits; otherwise it starts a new
    // line. A piece wider than the width still gets a line of its own and is not broken.
    for (const QString &piece : HeadingPieces(heading)) {
        if (!lines.isEmpty()) {
            // Words keep their space; a bracket follows its word directly.
            const QString joined = lines.last() +
                                   (piece.startsWith(u'(') || piece.startsWith(u'（') ? "" : " ") +
                                   piece;
            if (metrics.horizontalAdvance(joined) <= width) {
                lines.last() = joined;
                continue;
            }
        }
        lines << piece;
    }
    return lines;
}
