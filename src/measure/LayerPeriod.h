#pragma once

// The wound tape's layers measured on the reel's photo. Where they show as fine rings (through a
// clear flange, through its windows, on the roll's edge), their radial period is the thickness
// one turn of tape adds to the radius: the record's column 2, which the count depends on as much
// as on the wound thickness. Between the hub's and the roll's outlines, rays from the reel's
// centre are sampled in the reel's plane: each ray's photo distances are mapped to radii through
// the points where it crosses the two outlines, which a close tilted camera's perspective keeps
// exact. The rays that find a period and agree give its middle; too few of them, a period too
// fine for the photo, or one that varies from ray to ray is refused, never turned into a number.
// Plain C++.

#include "GreyImage.h"
#include "ReelMeasurement.h"

#include <variant>

// Rings closer than this in the photo are refused: blur and a JPEG's blocks make their own.
constexpr double MIN_LAYER_PIXELS = 4;
// The fewest rays that must agree on the period.
constexpr int MIN_LAYER_RAYS = 8;
// The most the period may vary over the rays, as a share of it.
constexpr double MAX_LAYER_SPREAD = 0.05;
// A column 2 further than this share from the period measured is pointed out.
constexpr double LAYER_DISAGREEMENT = 0.10;

struct LayerPeriod {
    double layerMm = 0;  // the period in the reel's plane
    double spreadMm = 0; // its standard deviation over the rays that agree
    int rays = 0;        // the rays that agree
    double pixels = 0;   // the period in photo pixels, the middle over those rays

    // The turns of tape the period implies over the wound thickness on one side.
    double LayersOver(double sideMm) const { return sideMm / layerMm; }
    // Whether a thickness typed or calibrated for column 2 lies over LAYER_DISAGREEMENT from
    // the period.
    bool Disagrees(double thicknessMm) const;
};

enum class LayerRefusal {
    TooFewRays, // fewer than MIN_LAYER_RAYS rays agree: no rings show, or too few of them
    TooFine,    // the rings lie closer than MIN_LAYER_PIXELS photo pixels
    TooSpread,  // the period varies over the rays by more than MAX_LAYER_SPREAD of it
};

struct LayerRefused {
    LayerRefusal reason = LayerRefusal::TooFewRays;
    int rays = 0;           // the rays that agreed
    double pixels = 0;      // the period in photo pixels, where rays agreed on one
    double spreadShare = 0; // its spread over those rays, as a share of it
};

using LayerResult = std::variant<LayerPeriod, LayerRefused>;

// The period of the rings between the measurement's hub and roll outlines on `photo`.
LayerResult MeasureLayerPeriod(const GreyImage &photo, const ReelMeasurement &measurement);
