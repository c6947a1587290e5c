#pragma once

// Photos of reels rendered in 3D by bench/scenes/make_reel_renders.py, read with their truth:
// the reel's sizes as calipers give them, the camera, the depths of its parts, and each rim's
// points projected by the renderer's own pinhole camera (without refraction through the
// plastic). For the measuring tests and the 3D photo benchmark. Plain C++.

#include "ReelMeasurement.h"

#include <optional>
#include <string>
#include <vector>

struct ReelRender {
    std::string name;
    std::string photoPath;
    double flangeMm = 0;
    double hubMm = 0;  // the form's column 0
    double rollMm = 0;
    double sideMm = 0; // the form's column 4: (roll - hub) / 2
    std::string plastic; // clear, tinted-blue, tinted-grey, opaque-black or opaque-white
    double focal35mm = 0;
    int photoWidth = 0;
    int photoHeight = 0;
    double distanceMm = 0;
    double tiltDegrees = 0;
    double flangeThicknessMm = 0;
    double hubProudMm = 0;       // of the near flange's outer face
    double tapeFaceBehindMm = 0; // the tape's near face, behind the flange's outer face
    // The near flange's outer edge, the tape's outer edge on its near face, and the hub's edge
    // at its proud end, in photo pixels.
    ReelPoints rimPoints;
};

// The render whose truth JSON lies at `truthPath`, or nothing with `error` saying why.
std::optional<ReelRender> ReadReelRender(const std::string &truthPath, std::string &error);

// The truth JSON files in `folder`, by name.
std::vector<std::string> ReelRenderTruthFiles(const std::string &folder);
