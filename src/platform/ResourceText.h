#pragma once

// The program's texts by resource number, for the screen. Qt Core.

#include <QString>

QString ResourceText(int id);
// The text with its %1 replaced by `argument`.
QString ResourceText(int id, const QString &argument);
