#pragma once

// Native paths and the path texts record files keep: code page 932 bytes with "\" as the
// separator on every system, so a record file and its pictures can travel between Windows and
// Linux. "/home/u/reels/a.krlv" is kept as "\home\u\reels\a.krlv".

#include "Text.h"

#include <QString>

Text PathToText(const QString &nativePath);

// Each run of separators is read as one: a composed "\home\u\reels\\pic\r1.jpg" names
// /home/u/reels/pic/r1.jpg.
QString TextToPath(const Text &text);
