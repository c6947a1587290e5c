#pragma once

// One line of `krlv-photo photos --stream`: what was made of one photo, as a record's values.

#include "PhotoReview.h"
#include "ReelRecordTable.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

struct PhotoStreamLine {
    QString photo;
    QString name;
    std::string partNumber;           // empty when none was found
    ReelRecordTable::Params params{}; // NaN where a value is missing
    std::optional<int> count;         // none where the photo gave none
    std::vector<PhotoReview> review;
};

// The line's values; nothing when it is no such line. Reasons it does not know are left out.
std::optional<PhotoStreamLine> ParsePhotoStreamLine(const QByteArray &line);
