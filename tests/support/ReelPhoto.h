#pragma once

// Photos of a reel of known size, drawn for the measuring tests and the accuracy benchmark:
// a light translucent flange, the darker wound tape inside it and the hub, on a background;
// seen straight on or tilted, by a distant camera or a close one, blurred and noisy like a
// phone's photo; with what real reels show besides: the hub's bore and keyway, a label across
// the roll's edge, glare, holes in the flange and windows onto the roll, a darker lip inside
// the rim, a bench edge behind, and a JPEG's blocks. The tape's layers may show as rings of
// a known period, wound as a spiral: light bands of paper tape or the thin glints of dark
// embossed tape, partly hidden by the flange's spokes, or seen only through the windows of an
// opaque flange.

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
    double boreMm = 0;        // the hub's bore, with its keyway; 0 for none
    bool label = false;       // a printed label stuck across the roll's outer edge
    bool glare = false;       // a bright reflection over the flange and the roll
    bool holes = false;       // holes through the flange, windows onto the roll
    bool rimBand = false;     // a darker lip just inside the flange's rim
    bool benchEdge = false;   // the edge of the bench across the background
    bool jpegBlocks = false;  // the 8 x 8 blocks of a strongly compressed JPEG
    double layerMm = 0;       // the tape's layers show as rings this far apart; 0 for none
    bool embossed = false;    // dark embossed tape whose layers glint; else paper in light bands
    bool spokes = false;      // three opaque spokes across the roll
    bool windowsOnly = false; // an opaque flange: the roll shows only through three windows
};

constexpr int BACKGROUND_LEVEL = 110;
constexpr int FLANGE_LEVEL = 200;
constexpr int ROLL_LEVEL = 60;
constexpr int HUB_LEVEL = 165;

GreyImage RenderReelPhoto(const ReelScene &scene);

// Where the point of the reel at `radiusMm` from its centre, in direction `angle` (radians),
// lies in the photo.
Point ReelPointInPhoto(const ReelScene &scene, double radiusMm, double angle);
