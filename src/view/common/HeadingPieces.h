#pragma once

// Where a column heading may break: between words and before a bracket, never inside a word.

#include <QString>
#include <QStringList>

// 「リール径（最低）」 gives 「リール径」 and 「（最低）」.
QStringList HeadingPieces(const QString &heading);

// The heading with each piece on a line of its own, for a narrow column.
QString HeadingOnLines(const QString &heading);
