/*
 * Converts the program's resource strings from UTF-8 into QString, filling an argument in where
 * one is given.
 */
#include "ResourceText.h"

#include "ResourceStrings.h"

QString ResourceText(int id)
{
    return QString::fromUtf8(ResourceString(id));
}

QString ResourceText(int id, const QString &argument)
{
    return QString::fromStdString(FormatResourceString(id, argument.toStdString()));
}
