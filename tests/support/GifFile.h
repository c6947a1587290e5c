#pragma once

// Writes a palette picture as a GIF file, which Qt reads but cannot write. The LZW data use
// only literal 9-bit codes, with a clear code often enough that the code size never grows.

#include <QByteArray>
#include <QImage>

inline QByteArray GifFile(const QImage &indexed)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](int value) {
        gif.append(static_cast<char>(value & 0xFF));
        gif.append(static_cast<char>(value >> 8));
    };
    word(indexed.width());
    word(indexed.height());
    gif.append(static_cast<char>(0xF7)); // global colour table of 256 entries
    gif.append(2, '\0');
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = indexed.color(i % indexed.colorCount());
        gif.append(static_cast<char>(qRed(colour)));
        gif.append(static_cast<char>(qGreen(colour)));
        gif.append(static_cast<char>(qBlue(colour)));
    }
    gif.append(',');
    word(0);
    word(0);
    word(indexed.width());
    word(indexed.height());
    gif.append('\0');
    gif.append('\x08'); // minimum code size

    QByteArray codes;
    quint32 bits = 0;
    int bitCount = 0;
    const auto put = [&](int code) {
        bits |= static_cast<quint32>(code) << bitCount;
        for (bitCount += 9; bitCount >= 8; bitCount -= 8, bits >>= 8)
            codes.append(static_cast<char>(bits & 0xFF));
    };
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    int sinceClear = 0;
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x) {
            if (sinceClear++ % 250 == 0)
                put(kClear);
            put(indexed.pixelIndex(x, y));
        }
    }
    put(kEnd);
    if (bitCount > 0)
        codes.append(static_cast<char>(bits & 0xFF));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(static_cast<char>(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}
