/*
 * Reads and writes the single request line the open request server accepts: the path's UTF-8 bytes
 * between a fixed prefix and suffix.
 */
#include "OpenRequestServer.h"

#include <QStringDecoder>

namespace {

const QByteArray kPrefix = "[open(\"";
const QByteArray kSuffix = "\")]";

} // namespace

std::optional<QString> ParseOpenRequest(const QByteArray &line)
{
    // The size test refuses an empty path, so a bare prefix followed by the suffix is not a
    // request.
    if (!line.startsWith(kPrefix) || !line.endsWith(kSuffix) ||
        line.size() <= kPrefix.size() + kSuffix.size())
        return std::nullopt;
    const QByteArray path = line.mid(kPrefix.size(), line.size() - kPrefix.size() - kSuffix.size());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(path);
    if (utf8.hasError() || decoded.contains(QChar(0)) || decoded.contains('"'))
        return std::nullopt;
    return decoded;
}

QByteArray OpenRequestText(const QString &path)
{
    return kPrefix + path.toUtf8() + kSuffix;
}
