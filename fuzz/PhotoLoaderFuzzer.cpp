// Any bytes as a photo file, read by the one picture loader the program and krlv use, with its
// limits on size: decoded or refused, never a crash, a hang or a read out of bounds. The bytes
// go to a file of the fuzzer's own, since the loader opens files by name as the program does.

#include "MeasuringPhoto.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("photo"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    file.close();
    if (const auto photo = LoadMeasuringPhoto(path)) {
        const std::size_t pixels = static_cast<std::size_t>(photo->image.width()) *
                                   static_cast<std::size_t>(photo->image.height());
        if (photo->grey.levels.size() != pixels)
            std::abort();
    }
    return 0;
}
