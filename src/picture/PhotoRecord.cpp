/*
 * Makes one record from a photo file. It loads the photo and reads a part number from its label
 * codes or its file name. It then takes that part's tape settings or the fallback, measures the
 * reel's outlines and estimates the chip count. Each step that gives nothing leaves its fields
 * empty and adds a review reason instead, so an unloadable photo still yields a record named after
 * its file.
 */
#include "PhotoRecord.h"

#include "ChipEstimate.h"
#include "CountsOverSide.h"
#include "LabelCodeText.h"
#include "LabelCodes.h"
#include "OutlineDetection.h"
#include "PartNumber.h"
#include "ReelLabel.h"
#include "StandardFlanges.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// The part number on the photo's label, as the label dialog reads it; none where no code names
// one.
std::optional<std::string> LabelPartNumber(const GreyImage &grey)
{
    std::vector<ReelLabel> labels;
    // The search stops once a code names a part, and the codes found are merged into one label, so
    // the part number may come from any of them.
    for (const LabelCode &code : ReadLabelCodes(grey, LabelSearch::UntilPartNumber))
        labels.push_back(ReadReelLabel(code.text));
    const ReelLabel label = MergeReelLabels(labels);
    if (!label.partNumber)
        return std::nullopt;
    return LabelBytesAsUtf8(*label.partNumber);
}

// The hub and the thickness on one side, where all three outlines are found and measure to
// finite sizes.
std::optional<ReelMeasurement> MeasureFound(const MeasuringPhoto &photo, double flangeMm)
{
    const FoundOutlines found = FindReelOutlines(photo.grey, {}, photo.colour);
    ReelPoints points;
    ReelFits fits;
    for (std::size_t o = 0; o < found.size(); ++o) {
        // Every outline must be found; a single missing one leaves the photo unmeasured.
        if (!found[o].Found())
            return std::nullopt;
        points[o] = found[o].points;
        fits[o] = found[o].fit;
    }
    const MeasureResult result = MeasureReel(points, fits, flangeMm, photo.Camera());
    const auto *m = std::get_if<ReelMeasurement>(&result);
    // A failed measurement, or one with any non-finite size, counts as none, so no NaN reaches the
    // record's columns.
    if (!m || !std::isfinite(m->hubMm) || !std::isfinite(m->sideMm) ||
        !std::isfinite(m->sideLowMm) || !std::isfinite(m->sideHighMm))
        return std::nullopt;
    return *m;
}

} // namespace

PhotoRecord RecordFromPhoto(const std::string &photo, const std::vector<PartSetting> &parts,
                            const TapeSettings &fallback)
{
    PhotoRecord record;
    record.photo = photo;
    MeasuringPhotoLoad load = ReadMeasuringPhoto(QString::fromLocal8Bit(photo));
    if (load.photo)
        load.photo->image = QImage(); // its grey levels and colours are all that is read
    else
        record.notLoaded = load.failure;
    const auto labelPart = load.photo ? LabelPartNumber(load.photo->grey) : std::nullopt;
    if (labelPart) {
        record.name = *labelPart;
        record.partNumber = labelPart;
    } else {
        // Valid UTF-8 whatever bytes the file's name holds.
        record.name =
            QString::fromLocal8Bit(std::filesystem::path(photo).stem().string()).toStdString();
        if (std::string inName = PartNumberInName(record.name); !inName.empty())
            record.partNumber = std::move(inName);
    }
    const PartSetting *part =
        record.partNumber ? FindPartSetting(parts, *record.partNumber) : nullptr;
    const TapeSettings tape =
        part ? TapeSettings{part->flangeMm, part->thicknessMm, part->pitchMm, part->remainingRatio}
             : fallback;
    // Columns 0 and 4 stay as an added record has them until they are measured.
    static const ReelRecordTable::Params kAdded = ReelRecordTable().m_param[0];
    record.params = {
        kAdded[PARAM_MIN_DIAMETER],   tape.flangeMm,      tape.thicknessMm, tape.pitchMm,
        kAdded[PARAM_SIDE_THICKNESS], tape.remainingRatio};
    const auto measured = load.photo ? MeasureFound(*load.photo, tape.flangeMm) : std::nullopt;
    if (measured) {
        record.params = MeasuredColumns(record.params, *measured);
        const ReelEstimate estimate = EstimateChipCount(record.params);
        // A count is kept only where the estimate describes a reel; otherwise the measured columns
        // stay, but count and counts stay empty.
        if (estimate.DescribesReel()) {
            record.count = estimate.estimate.count;
            record.counts =
                CountsOverSide(record.params, measured->sideLowMm, measured->sideHighMm);
        }
    }
    // Added whenever there is no count, so also for a photo that could not be loaded or whose
    // estimate did not describe a reel.
    if (!record.count)
        record.review.push_back(PhotoReview::NoOutlines);
    if (record.counts.size() > 1)
        record.review.push_back(PhotoReview::TwoCounts);
    if (!labelPart)
        record.review.push_back(PhotoReview::NoLabel);
    if (!part)
        record.review.push_back(PhotoReview::UnknownPart);
    // Checked on the flange in use, the fallback's included.
    if (!IsStandardFlange(tape.flangeMm))
        record.review.push_back(PhotoReview::FlangeNotStandard);
    return record;
}
