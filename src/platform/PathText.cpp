/*
 * Converts between native paths and record-file path texts by swapping separators around the code
 * page conversions.
 */
#include "PathText.h"

#include "AnsiText.h"

#include <QRegularExpression>

Text PathToText(const QString &nativePath)
{
    QString text = nativePath;
    return QStringToAnsi(text.replace('/', '\\'));
}

QString TextToPath(const Text &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
    return AnsiToQString(text).replace(separators, QStringLiteral("/"));
}
