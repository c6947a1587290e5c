#pragma once

// Photos of a reel of known size, drawn for the measuring tests and the accuracy benchmark:
// a light translucent flange, the darker wound tape inside it and the hub, on a background;
// seen straight on or tilted, by a distant camera or a close one, blurred and noisy like a
// phone's photo.

#include "GreyImage.h"
#include "OutlineFit.h"

struct ReelScene {
    int width = 800;
    int height = 600;
    double flangeMm = 178;
    double rollMm = 150;
    double hubMm = 60;
    double pixelsPerMm = 3; // at the reel's centre
    Point centre{400, 300}; // where the reel's centre lies in the photo
    double tiltDegrees = 0; // turned about the photo's horizontal axis
    double cameraMm = 0;    // a camera this far from the reel's centre; 0 for a distant one
    int blurPixels = 0;     // radius of the blur
    double noise = 0;       // standard deviation of the grey levels' noise
    unsigned seed = 1;
};

constexpr int BACKGROUND_LEVEL = 110;
constexpr int FLANGE_LEVEL = 200;
constexpr int ROLL_LEVEL = 60;
constexpr int HUB_LEVEL = 165;

GreyImage RenderReelPhoto(const ReelScene &scene);

// Where the point of the reel at `radiusMm` from its centre, in direction `angle` (radians),
// lies in the photo.
Point ReelPointInPhoto(const ReelScene &scene, double radiusMm, double angle);
