/*
 * Parses one JSON line from the helper's photo stream into a PhotoStreamLine.
 */
#include "PhotoStreamLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

std::optional<PhotoStreamLine> ParsePhotoStreamLine(const QByteArray &line)
{
    const QJsonDocument json = QJsonDocument::fromJson(line);
    const QJsonObject object = json.object();
    const QJsonArray params = object.value("params").toArray();
    if (!json.isObject() || !object.value("photo").isString() || params.size() != PARAM_COUNT)
        return std::nullopt;
    PhotoStreamLine parsed;
    parsed.photo = object.value("photo").toString();
    parsed.name = object.value("name").toString();
    parsed.partNumber = object.value("part_number").toString().toStdString();
    for (int i = 0; i < PARAM_COUNT; ++i)
        parsed.params[static_cast<std::size_t>(i)] = params[i].toDouble(std::nan(""));
    if (const QJsonValue count = object.value("count"); count.isDouble())
        parsed.count = count.toInt();
    for (const QJsonValue &key : object.value("review").toArray()) {
        // Each review key is compared with every known key; a key matching none is dropped.
        for (const auto &[text, reason] : PHOTO_REVIEW_KEYS) {
            if (key.toString() == QLatin1String(text.data(), qsizetype(text.size())))
                parsed.review.push_back(reason);
        }
    }
    return parsed;
}
