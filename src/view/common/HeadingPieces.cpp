/*
 * Splits a heading at runs of white space and just before an opening bracket, half- or full-width,
 * dropping empty pieces. A heading that leaves no piece, such as an empty one, still yields one
 * empty piece, so callers always get a line.
 */
#include "HeadingPieces.h"

#include <QRegularExpression>

QStringList HeadingPieces(const QString &heading)
{
    static const QRegularExpression breaks(QStringLiteral("\\s+|(?=[(（])"));
    QStringList pieces = heading.split(breaks, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QStringList{QString()} : pieces;
}

QString HeadingOnLines(const QString &heading)
{
    return HeadingPieces(heading).join(u'\n');
}
