/*
 * Reads a 35 mm equivalent focal length from a file's leading bytes with libexif. Focal35mmOf
 * prefers the equivalent tag. Otherwise it scales the actual focal length by the film diagonal
 * over the sensor diagonal, which SensorDiagonalMm derives from the pixel size and the focal-plane
 * resolution. Exif::Number reads each of these tags from the EXIF sub-IFD.
 */
#include "PhotoFocalLength.h"

#include <libexif/exif-data.h>

#include <cmath>
#include <memory>

namespace {

// The 35 mm film frame's diagonal.
constexpr double kFilmDiagonalMm = 43.2666;

struct ExifDataFree {
    // Drops the reference exif_data_new_from_data returned, so the unique_ptr frees the data on
    // every return.
    void operator()(ExifData *data) const { exif_data_unref(data); }
};

class Exif {
public:
    explicit Exif(ExifData *data) : m_data(data), m_order(exif_data_get_byte_order(data)) {}

    std::optional<double> Number(ExifTag tag) const
    {
        const ExifEntry *entry = exif_content_get_entry(m_data->ifd[EXIF_IFD_EXIF], tag);
        // Only the first component is read; an entry without data, or shorter than one component
        // of its format, gives nothing.
        if (!entry || entry->components < 1 || !entry->data)
            return std::nullopt;
        const std::size_t size = exif_format_get_size(entry->format);
        if (size == 0 || entry->size < size)
            return std::nullopt;
        switch (entry->format) {
        case EXIF_FORMAT_SHORT:
            return exif_get_short(entry->data, m_order);
        case EXIF_FORMAT_LONG:
            return exif_get_long(entry->data, m_order);
        case EXIF_FORMAT_RATIONAL: {
            const ExifRational value = exif_get_rational(entry->data, m_order);
            if (value.denominator == 0)
                return std::nullopt;
            return double(value.numerator) / value.denominator;
        }
        // Any other format, signed rational included, gives nothing.
        default:
            return std::nullopt;
        }
    }

private:
    ExifData *m_data;
    ExifByteOrder m_order;
};

bool Positive(const std::optional<double> &value)
{
    return value && std::isfinite(*value) && *value > 0;
}

// The sensor's diagonal in mm from the photo's size in pixels and the pixels per unit on the
// focal plane, where the EXIF gives both.
std::optional<double> SensorDiagonalMm(const Exif &exif)
{
    const auto width = exif.Number(EXIF_TAG_PIXEL_X_DIMENSION);
    const auto height = exif.Number(EXIF_TAG_PIXEL_Y_DIMENSION);
    const auto xResolution = exif.Number(EXIF_TAG_FOCAL_PLANE_X_RESOLUTION);
    const auto yResolution = exif.Number(EXIF_TAG_FOCAL_PLANE_Y_RESOLUTION);
    // The unit is the inch unless the EXIF says centimetres.
    const auto unit = exif.Number(EXIF_TAG_FOCAL_PLANE_RESOLUTION_UNIT);
    // Only unit 3 is taken as centimetres; any other unit, or none, is the inch.
    const double unitMm = unit && *unit == 3 ? 10 : 25.4;
    if (!Positive(width) || !Positive(height) || !Positive(xResolution) || !Positive(yResolution))
        return std::nullopt;
    // With 6000 by 4000 pixels at 5000 per centimetre the sensor is 12 by 8 mm, 14.42 mm across.
    return std::hypot(*width / *xResolution * unitMm, *height / *yResolution * unitMm);
}

} // namespace

std::optional<double> Focal35mmOf(std::span<const unsigned char> fileStart)
{
    const std::unique_ptr<ExifData, ExifDataFree> data(
        exif_data_new_from_data(fileStart.data(), static_cast<unsigned int>(fileStart.size())));
    if (!data)
        return std::nullopt;
    const Exif exif(data.get());
    // A zero or missing equivalent falls through to the computation.
    if (const auto focal35 = exif.Number(EXIF_TAG_FOCAL_LENGTH_IN_35MM_FILM); Positive(focal35))
        return focal35;
    const auto focal = exif.Number(EXIF_TAG_FOCAL_LENGTH);
    const auto diagonal = SensorDiagonalMm(exif);
    if (!Positive(focal) || !Positive(diagonal))
        return std::nullopt;
    // For the sensor above and an 8 mm focal length: 8 × 43.2666 / 14.42 ≈ 24.
    return *focal * kFilmDiagonalMm / *diagonal;
}
