#pragma once

// Record texts are code page 932 bytes; these convert them at the edge of the screen.
// Characters code page 932 cannot hold become "?".

#include <string>

#include <QString>

QString AnsiToQString(const std::string &text);
std::string QStringToAnsi(const QString &text);

// The characters of `text` that code page 932 cannot hold, each once, in order; empty when it
// holds them all.
QString CharactersOutsideAnsi(const QString &text);
