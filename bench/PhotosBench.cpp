// How long a stocktake from photos takes: the processor time of one 24-megapixel JPEG of a
// labelled reel (decoding, finding the outlines, reading the label), and the wall time of
// krlv-photo photos on twenty such photos with --jobs 2 against one after another.

#include "LabelCodes.h"
#include "MeasuringPhoto.h"
#include "OutlineDetection.h"
#include "ReelLabelPhoto.h"
#include "ReelPhotoImage.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A phone's 6000 x 4000 photo of a 7-inch reel on a bench, in colour, its label's Data Matrix
// beside it.
QImage LabelledReelPhoto()
{
    ReelScene scene;
    scene.width = 6000;
    scene.height = 4000;
    scene.centre = {2900, 2000};
    scene.pixelsPerMm = 20;
    scene.tiltDegrees = 10;
    scene.blurPixels = 1;
    scene.noise = 2;
    scene.label = true;
    GreyImage grey = RenderReelPhoto(scene);
    PaintCodeLabel(grey, {"", ZXing::BarcodeFormat::DataMatrix, 8, 12, 1, 1}, kReelLabel,
                   {5400, 3500});
    return WarmLitImage(grey);
}

// The wall time of krlv-photo photos --stream on `photos` with `jobs`.
double PhotosSeconds(const QStringList &photos, int jobs)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(KRLV_PHOTO_PATH,
                  QStringList{"photos", "--stream", "--jobs", QString::number(jobs)} + photos);
    process.waitForFinished(-1);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString photo = dir.filePath("reel.jpg");
    if (!LabelledReelPhoto().save(photo, "JPEG", 92)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(photo));
        return 1;
    }

    std::vector<double> decode, outlines, label;
    int found = 0;
    std::size_t codes = 0;
    for (int run = 0; run < 5; ++run) {
        double start = ProcessorSeconds();
        const auto loaded = LoadMeasuringPhoto(photo);
        decode.push_back(ProcessorSeconds() - start);
        start = ProcessorSeconds();
        const FoundOutlines rims = FindReelOutlines(loaded->grey, {}, loaded->colour);
        outlines.push_back(ProcessorSeconds() - start);
        start = ProcessorSeconds();
        codes = ReadLabelCodes(loaded->grey, LabelSearch::UntilPartNumber).size();
        label.push_back(ProcessorSeconds() - start);
        found = static_cast<int>(std::count_if(rims.begin(), rims.end(),
                                               [](const FoundOutline &o) { return o.Found(); }));
    }
    std::printf("one 24-megapixel JPEG, processor time (median of 5):\n"
                "  decoding %.2f s, outlines %.2f s (%d of 3 found), label %.2f s (%zu code(s)), "
                "together %.2f s\n",
                Median(decode), Median(outlines), found, Median(label), codes,
                Median(decode) + Median(outlines) + Median(label));

    QStringList photos;
    for (int i = 0; i < 20; ++i) {
        photos << dir.filePath(QStringLiteral("reel-%1.jpg").arg(i));
        QFile::copy(photo, photos.back());
    }
    // Taken in turns, so that what else the machine does weighs on both alike.
    std::vector<double> one, two;
    for (int run = 0; run < 3; ++run) {
        one.push_back(PhotosSeconds(photos, 1));
        two.push_back(PhotosSeconds(photos, 2));
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("krlv-photo photos on 20 such photos, wall time (median of 3):\n"
                "  one after another %.1f s, --jobs 2 %.1f s: %.2f of it\n"
                "  largest resident size of a run: %ld MiB\n",
                Median(one), Median(two), Median(two) / Median(one), children.ru_maxrss / 1024);
}
