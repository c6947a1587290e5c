#pragma once

// The focal length a camera wrote into its photo's EXIF, as on 35 mm film: the tag for it, or
// the focal length with the sensor's size where the EXIF gives that. A drawing, a scan or a
// photo stripped of its EXIF tells none.

#include <optional>
#include <span>

// `fileStart` is the photo file's beginning, where a JPEG keeps its EXIF.
std::optional<double> Focal35mmOf(std::span<const unsigned char> fileStart);
