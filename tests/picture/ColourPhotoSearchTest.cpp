// The outlines found on a drawn photo in colour, saved as a camera saves it and opened as the
// program opens photos.

#include "MeasuringPhoto.h"
#include "OutlineDetection.h"
#include "ReelPhotoImage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <variant>

namespace {

// A JPEG keeps its colour at half the resolution: a rim as plain in grey as in colour is placed
// by its grey levels, where the rings of the tape's layers beside the hub's edge do not pull it.
TEST(ColourPhotoSearch, ARimPlainInGreyIsPlacedByItsGreyLevels)
{
    ReelScene scene;
    scene.width = 1800;
    scene.height = 1350;
    scene.centre = {880, 675};
    scene.pixelsPerMm = 6.5;
    scene.rollMm = 98;
    scene.tiltDegrees = 12;
    scene.blurPixels = 1;
    scene.noise = 2;
    scene.seed = 3;
    scene.layerMm = 0.9;
    QTemporaryDir dir;
    const QString path = dir.filePath("warm.jpg");
    ASSERT_TRUE(WarmLitImage(RenderReelPhoto(scene)).save(path, "JPEG", 90));
    const auto photo = LoadMeasuringPhoto(path);
    ASSERT_TRUE(photo);

    const FoundOutlines found = FindReelOutlines(photo->grey, {}, photo->colour);
    ReelPoints points;
    for (std::size_t o = 0; o < found.size(); ++o) {
        ASSERT_TRUE(found[o].Found()) << "outline " << o;
        points[o] = found[o].points;
    }
    const MeasureResult result = MeasureReel(points, scene.flangeMm);
    ASSERT_TRUE(std::holds_alternative<ReelMeasurement>(result));
    const auto &m = std::get<ReelMeasurement>(result);
    EXPECT_NEAR(m.hubMm, scene.hubMm, 0.01 * scene.hubMm);
    EXPECT_NEAR(m.sideMm, (scene.rollMm - scene.hubMm) / 2, 0.1);
}

} // namespace
