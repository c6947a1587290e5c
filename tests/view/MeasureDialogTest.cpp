// Measuring a reel on its photo and calibrating the thickness, through the real form.

#include "FormFixture.h"
#include "RecordsEdit.h"

#include "AnsiText.h"
#include "ChipEstimate.h"
#include "CommandIds.h"
#include "ExifSegment.h"
#include "LabelReadDialog.h"
#include "MeasureCanvas.h"
#include "MeasurementText.h"
#include "NumberFormat.h"
#include "PartSettings.h"
#include "PartSettingsPath.h"
#include "PictureFrame.h"
#include "ReelLabelPhoto.h"
#include "ReelMeasureDialog.h"
#include "ReelPhotoImage.h"
#include "ResourceStrings.h"
#include "ThicknessCalibrationDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <numbers>
#include <variant>

namespace {

QString Resource(int id)
{
    return QString::fromUtf8(ResourceString(id));
}

// A 7-inch reel's photo chosen for the first record, its flange diameter typed into the form.
class MeasureTest : public FormTest {
protected:
    MeasureTest()
    {
        scene.blurPixels = 1;
        EXPECT_TRUE(ReelPhotoImage(scene).save(photoPath));
        ChoosePhoto(photoPath);
    }

    void ChoosePhoto(const QString &path)
    {
        prompts.fileNames = {path};
        click(IDC_SELECT_IMAGE);
        type(IDC_REEL_MAX, "178");
        click(IDC_COUNT);
    }

    ReelMeasureDialog *OpenByDoubleClick() const
    {
        QTest::mouseDClick(control<PictureFrame>(IDC_PICTURE), Qt::LeftButton, {}, QPoint(40, 40));
        return DialogOnceLoaded();
    }

    // The photo loads off the window's thread; the dialog follows.
    ReelMeasureDialog *DialogOnceLoaded() const
    {
        (void)QTest::qWaitFor([this] { return view().findChild<ReelMeasureDialog *>(); }, 30000);
        return view().findChild<ReelMeasureDialog *>();
    }

    static void WaitForTheSearch(ReelMeasureDialog *dialog)
    {
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->Finding(); }, 30000));
    }

    // Waits for the outlines found on the photo and takes them all away, to place points by hand.
    void ClearProposals(ReelMeasureDialog *dialog) const
    {
        WaitForTheSearch(dialog);
        for (const ReelOutline outline :
             {ReelOutline::Flange, ReelOutline::Roll, ReelOutline::Hub}) {
            QTest::mouseClick(dialog->OutlineButton(outline), Qt::LeftButton);
            ClickButton(dialog, Resource(IDS_MEASURE_CLEAR_OUTLINE));
        }
    }

    static void ClickButton(QDialog *dialog, const QString &text)
    {
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    // Clicks `count` points around the rim at `radiusMm`, each `missPx` photo pixels outside it.
    void ClickRim(ReelMeasureDialog *dialog, ReelOutline outline, double radiusMm, int count,
                  double missPx) const
    {
        QTest::mouseClick(dialog->OutlineButton(outline), Qt::LeftButton);
        for (int i = 0; i < count; ++i) {
            const double angle = 2 * std::numbers::pi * i / count + 0.5;
            const Point p = ReelPointInPhoto(scene, radiusMm, angle);
            const Point off{p.x + missPx * std::cos(angle), p.y + missPx * std::sin(angle)};
            QTest::mouseClick(dialog->Canvas(), Qt::LeftButton, {},
                              dialog->Canvas()->ToWidget(off).toPoint());
        }
    }

    QPushButton *Button(QDialog *dialog, QDialogButtonBox::StandardButton which) const
    {
        return dialog->findChild<QDialogButtonBox *>()->button(which);
    }

    QTemporaryDir dir;
    QString photoPath = dir.filePath("reel7.png");
    ReelScene scene;
};

TEST_F(MeasureTest, ClickedPointsMeasureTheReelAndOkCountsThem)
{
    ReelMeasureDialog *dialog = OpenByDoubleClick();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Korlavo - 写真で測る");
    ClearProposals(dialog);
    EXPECT_FALSE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());

    ClickRim(dialog, ReelOutline::Flange, 89, 3, 6);
    EXPECT_EQ(dialog->Canvas()->Points()[0].size(), 3u);
    EXPECT_EQ(dialog->ResultText(), "巻いたテープの外側に 3 点以上置いてください。");
    ClickRim(dialog, ReelOutline::Roll, 75, 6, -7);
    // Twelve screen pixels off at the opening zoom is still near enough to snap.
    ClickRim(dialog, ReelOutline::Hub, 30, 4,
             11.5 /
                 (dialog->Canvas()->ToWidget({1, 0}).x() - dialog->Canvas()->ToWidget({0, 0}).x()));
    ASSERT_TRUE(dialog->Measurement()) << dialog->ResultText().toStdString();
    EXPECT_FALSE(dialog->Measurement()->outlines[0].ellipse);
    EXPECT_TRUE(dialog->Measurement()->outlines[1].ellipse);
    // Snapped onto the rims, the values are those of the drawn reel.
    EXPECT_NEAR(dialog->Measurement()->hubMm, 60, 0.3);
    EXPECT_NEAR(dialog->Measurement()->sideMm, 45, 0.3);
    const QString hub = QString::fromStdString(FormatFixed(dialog->Measurement()->hubMm, 2, 5));
    const QString side = QString::fromStdString(FormatFixed(dialog->Measurement()->sideMm, 2, 5));
    EXPECT_TRUE(dialog->ResultText().startsWith("リール径（最低）: " + hub.trimmed() +
                                                " mm\n厚さ（片側）: " + side.trimmed() + " mm\n"))
        << dialog->ResultText().toStdString();

    // OK stores the values as 数える does and shows the count.
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(text(IDC_REEL_MIN), hub);
    EXPECT_EQ(text(IDC_SIDE_THICK), side);
    EXPECT_FALSE(view().HasPendingEdits());
    EXPECT_EQ(document.Records().m_param[0][PARAM_MIN_DIAMETER],
              ReadMeasurement(hub.toStdString()));
    EXPECT_EQ(document.Records().m_param[0][PARAM_SIDE_THICKNESS],
              ReadMeasurement(side.toStdString()));
    EXPECT_EQ(document.Records().m_param[0][PARAM_MAX_DIAMETER], 178);
    EXPECT_EQ(text(IDC_RESULT).toStdString(),
              FormatChipEstimate(EstimateChipCount(document.Records().m_param[0]).estimate));
}

TEST_F(MeasureTest, PointsAreDraggedAndRemovedAndCancelLeavesTheForm)
{
    document.SetModifiedFlag(false);
    QTest::keyClick(&frame, Qt::Key_M, Qt::ControlModifier);
    ReelMeasureDialog *dialog = DialogOnceLoaded();
    ASSERT_TRUE(dialog);
    MeasureCanvas *canvas = dialog->Canvas();
    ClearProposals(dialog);
    ClickRim(dialog, ReelOutline::Flange, 89, 4, 0);
    ClickRim(dialog, ReelOutline::Roll, 75, 4, 0);
    ClickRim(dialog, ReelOutline::Hub, 30, 3, 0);
    ASSERT_TRUE(dialog->Measurement());

    // A hub point dragged off the rim snaps back onto it when let go; with snapping off it
    // stays where it is dropped.
    const auto drag = [canvas](Point from, Point to) {
        const QPoint start = canvas->ToWidget(from).toPoint(), end = canvas->ToWidget(to).toPoint();
        QTest::mousePress(canvas, Qt::LeftButton, {}, start);
        QTest::mouseMove(canvas, end);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, end);
    };
    const auto radius = [this](Point p) {
        return std::hypot(p.x - scene.centre.x, p.y - scene.centre.y) / scene.pixelsPerMm;
    };
    drag(canvas->Points()[2][0], ReelPointInPhoto(scene, 32.5, 0.5));
    EXPECT_NEAR(radius(canvas->Points()[2][0]), 30, 0.1);
    dialog->findChild<QCheckBox *>()->click();
    drag(canvas->Points()[2][0], ReelPointInPhoto(scene, 32.5, 0.5));
    EXPECT_NEAR(radius(canvas->Points()[2][0]), 32.5, 0.2);
    EXPECT_GT(dialog->Measurement()->hubMm, 61);

    // A right click takes a point away; two are too few for the hub.
    QTest::mouseClick(canvas, Qt::RightButton, {},
                      canvas->ToWidget(canvas->Points()[2][0]).toPoint());
    EXPECT_EQ(canvas->Points()[2].size(), 2u);
    EXPECT_FALSE(dialog->Measurement());
    EXPECT_EQ(dialog->ResultText(), "ハブの縁に 3 点以上置いてください。");
    ClickRim(dialog, ReelOutline::Hub, 30, 1, 0);
    EXPECT_TRUE(dialog->Measurement());

    // Cancel asks before the points placed are dropped; No keeps the dialog.
    const QString before = text(IDC_REEL_MIN);
    prompts.shown.clear();
    prompts.answers = {Prompts::Answer::No, Prompts::Answer::Yes};
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, Resource(IDP_MEASURE_DISCARD_POINTS));
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(text(IDC_REEL_MIN), before);
    EXPECT_FALSE(view().HasPendingEdits());
    EXPECT_FALSE(document.IsModified());

    // The dialog is gone, and the next one starts from what it finds on the photo again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view().findChild<ReelMeasureDialog *>());
    ReelMeasureDialog *again = OpenByDoubleClick();
    ASSERT_TRUE(again);
    for (const auto &points : again->Canvas()->Points())
        EXPECT_TRUE(points.empty());
    WaitForTheSearch(again);
    for (const auto &points : again->Canvas()->Points())
        EXPECT_FALSE(points.empty());
}

// The dialog opens at once and finds the three outlines meanwhile; OK takes what it found as
// input waiting to be counted.
TEST_F(MeasureTest, OpeningFindsTheOutlinesAndOkCountsThem)
{
    ReelMeasureDialog *dialog = OpenByDoubleClick();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->StatusText(), Resource(IDS_MEASURE_FINDING));
    WaitForTheSearch(dialog);
    EXPECT_EQ(dialog->StatusText(), Resource(IDS_MEASURE_FOUND));
    for (const auto &points : dialog->Canvas()->Points())
        EXPECT_GE(points.size(), 24u);
    ASSERT_TRUE(dialog->Measurement()) << dialog->ResultText().toStdString();
    EXPECT_NEAR(dialog->Measurement()->hubMm, 60, 0.3);
    EXPECT_NEAR(dialog->Measurement()->sideMm, 45, 0.3);
    const QString hub = QString::fromStdString(FormatFixed(dialog->Measurement()->hubMm, 2, 5));

    // Nothing placed by hand, nothing to ask about.
    prompts.shown.clear();
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(text(IDC_REEL_MIN), hub);
    EXPECT_FALSE(view().HasPendingEdits());
    EXPECT_EQ(document.Records().m_param[0][PARAM_MIN_DIAMETER],
              ReadMeasurement(hub.toStdString()));
}

// The flange diameter scales everything: shown, named for screen readers, offered in the sizes
// reels are made in, warned of when it is none of them, and written by OK with the rest.
TEST_F(MeasureTest, TheFlangeIsShownAskedForAndRescalesTheResult)
{
    ReelMeasureDialog *dialog = OpenByDoubleClick();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->FlangeEdit()->text(), "178.00");
    EXPECT_EQ(dialog->FlangeEdit()->accessibleName(), "リール径（最大）");
    EXPECT_TRUE(dialog->FlangeWarningText().isEmpty());
    WaitForTheSearch(dialog);
    ASSERT_TRUE(dialog->Measurement());
    const double hubAt178 = dialog->Measurement()->hubMm;

    dialog->FlangeEdit()->setText("149.80");
    EXPECT_EQ(dialog->FlangeWarningText(),
              "リール径（最大） 149.80 mm は、リールの標準の大きさ（178、254、330、380 mm）"
              "のどれからも 2 mm 以上離れています。");
    ASSERT_TRUE(dialog->Measurement()) << dialog->ResultText().toStdString();
    EXPECT_NEAR(dialog->Measurement()->hubMm, hubAt178 * 149.8 / 178, 1e-6);

    ClickButton(dialog, "13 インチ");
    EXPECT_EQ(dialog->FlangeEdit()->text(), "330.00");
    EXPECT_TRUE(dialog->FlangeWarningText().isEmpty());
    ASSERT_TRUE(dialog->Measurement());
    EXPECT_NEAR(dialog->Measurement()->hubMm, hubAt178 * 330 / 178, 1e-6);
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(text(IDC_REEL_MAX), QString::fromStdString(FormatFixed(330, 2, 5)));
    EXPECT_EQ(document.Records().m_param[0][PARAM_MAX_DIAMETER], 330);
}

// A phone close to the reel: its photo tells the focal length, so each rim is corrected for its
// depth, and the dialog advises stepping back where that moves the thickness by over 1 %.
TEST_F(MeasureTest, AClosePhonesPhotoIsCorrectedForDepthWithAdvice)
{
    const QString phone = dir.filePath("phone.jpg");
    ASSERT_TRUE(SavePhoneJpeg(ReelPhotoImage(scene), phone, 26));
    ChoosePhoto(phone);

    ReelMeasureDialog *dialog = OpenByDoubleClick();
    ASSERT_TRUE(dialog);
    WaitForTheSearch(dialog);
    ASSERT_TRUE(dialog->Measurement()) << dialog->ResultText().toStdString();
    ASSERT_TRUE(dialog->Measurement()->cameraMm);
    EXPECT_NEAR(*dialog->Measurement()->cameraMm, 200, 4);
    EXPECT_TRUE(dialog->Measurement()->DepthDominates());
    EXPECT_TRUE(dialog->ResultText().contains(
        QRegularExpression("\n" + Resource(IDS_MEASURE_CAMERA_CLOSE).arg("[0-9]+\\.[0-9]") + "$")))
        << dialog->ResultText().toStdString();
}

// Where the tape's layers show as rings, their period is measured and offered as the chip
// thickness: 厚さに使う shows the count it gives before OK writes it and keeps it for the record's
// part, and a thickness in the form far from it is pointed out. A photo without rings says why,
// and offers nothing.
TEST_F(MeasureTest, TheLayersOnThePhotoGiveTheThicknessOrSayWhyNot)
{
    const auto layersMeasured = [this] {
        ReelMeasureDialog *dialog = OpenByDoubleClick();
        EXPECT_TRUE(dialog);
        if (dialog) {
            WaitForTheSearch(dialog);
            EXPECT_TRUE(QTest::qWaitFor(
                [dialog] { return !dialog->MeasuringLayers() && !dialog->LayersText().isEmpty(); },
                30000));
        }
        return dialog;
    };
    ReelMeasureDialog *plain = layersMeasured();
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->LayersText().startsWith("写真の層: 測れません（"))
        << plain->LayersText().toStdString();
    EXPECT_FALSE(plain->UseLayersButton()->isEnabled());
    EXPECT_FALSE(plain->ChipThickness());
    plain->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    scene.width = 1200;
    scene.height = 900;
    scene.centre = {600, 450};
    scene.pixelsPerMm = 4.2;
    scene.layerMm = 1.6;
    const QString rings = dir.filePath("rings.png");
    ASSERT_TRUE(ReelPhotoImage(scene).save(rings));
    QFile::remove(PartSettingsPath());
    type(IDC_NAME, "積層セラミック GRM155R71C104KA88D");
    ChoosePhoto(rings);
    ASSERT_EQ(text(IDC_CHIP_THICK), " 1.31");
    ReelMeasureDialog *dialog = layersMeasured();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->Measurement()) << dialog->ResultText().toStdString();
    EXPECT_EQ(dialog->LayersText(),
              "写真の層: 1.60 mm（28 層）\n"
              "いまのチップ厚さ 1.31 mm は、写真の層 1.60 mm と 10% 以上違います。");
    EXPECT_EQ(dialog->UseLayersButton()->text(), "厚さに使う(&T)");
    ASSERT_TRUE(dialog->UseLayersButton()->isEnabled());
    EXPECT_FALSE(dialog->ChipThickness());
    const std::vector<int> withTheFormsThickness = dialog->Counts();

    QTest::mouseClick(dialog->UseLayersButton(), Qt::LeftButton);
    ASSERT_EQ(dialog->ChipThickness(), 1.6);
    EXPECT_TRUE(dialog->ResultText().contains("\nチップ厚さ: 1.60 mm\n"))
        << dialog->ResultText().toStdString();
    ReelRecordTable::Params param =
        MeasuredColumns(document.Records().m_param[0], *dialog->Measurement());
    param[PARAM_CHIP_THICKNESS] = 1.6;
    const int count = EstimateChipCount(param).estimate.count;
    ASSERT_FALSE(dialog->Counts().empty());
    EXPECT_LT(dialog->Counts().front(), withTheFormsThickness.front());
    EXPECT_NE(std::find(dialog->Counts().begin(), dialog->Counts().end(), count),
              dialog->Counts().end());

    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(text(IDC_CHIP_THICK), " 1.60");
    EXPECT_EQ(document.Records().m_param[0][PARAM_CHIP_THICKNESS], 1.6);
    EXPECT_EQ(text(IDC_RESULT).toStdString(),
              FormatChipEstimate(EstimateChipCount(document.Records().m_param[0]).estimate));
    QFile stored(PartSettingsPath());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const PartSettingsRead read = ReadPartSettings(stored.readAll().toStdString());
    stored.close();
    QFile::remove(PartSettingsPath());
    const auto *settings = std::get_if<std::vector<PartSetting>>(&read);
    ASSERT_TRUE(settings && settings->size() == 1);
    EXPECT_EQ(settings->front().partNumber, "GRM155R71C104KA88D");
    EXPECT_EQ(settings->front().thicknessMm, 1.6);
    EXPECT_EQ(settings->front().flangeMm, 178);
    EXPECT_EQ(settings->front().source, "photo");
}

// The search run again keeps the hub the user placed and looks for the roll around it, on a
// reel whose hub is too small to be told from a bore.
TEST_F(MeasureTest, TheSearchLooksAroundTheHubTheUserPlaced)
{
    scene.hubMm = 22;
    const QString smallHub = dir.filePath("small-hub.png");
    ASSERT_TRUE(ReelPhotoImage(scene).save(smallHub));
    ChoosePhoto(smallHub);
    ReelMeasureDialog *dialog = OpenByDoubleClick();
    ASSERT_TRUE(dialog);
    WaitForTheSearch(dialog);
    EXPECT_TRUE(dialog->Canvas()->Points()[1].empty());

    ClickRim(dialog, ReelOutline::Hub, 11, 8, 0);
    prompts.answers = {Prompts::Answer::No};
    ClickButton(dialog, Resource(IDS_MEASURE_DETECT));
    WaitForTheSearch(dialog);
    EXPECT_EQ(dialog->Canvas()->Points()[2].size(), 8u);
    EXPECT_EQ(dialog->StatusText(), Resource(IDS_MEASURE_FOUND));
    ASSERT_TRUE(dialog->Measurement()) << dialog->ResultText().toStdString();
    EXPECT_NEAR(dialog->Measurement()->rollMm, 150, 1.5);
}

// Points are used without the mouse; a point moved off its rim is marked; the search run
// again keeps an outline the user edited unless told otherwise; the photo fits whole again.
TEST_F(MeasureTest, PointsAreUsedWithTheKeysAndTheSearchKeepsWhatTheUserEdited)
{
    ReelMeasureDialog *dialog = OpenByDoubleClick();
    ASSERT_TRUE(dialog);
    WaitForTheSearch(dialog);
    MeasureCanvas *canvas = dialog->Canvas();
    const ReelPoints found = canvas->Points();
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Tab);
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_NEAR(canvas->Points()[0][0].x, found[0][0].x + 1, 1e-9);
    EXPECT_TRUE(canvas->Edited(ReelOutline::Flange));
    EXPECT_FALSE(canvas->FarFromOutline(ReelOutline::Flange, 0));
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(canvas->Points()[0][0].x, found[0][0].x + 11, 1e-9);
    EXPECT_TRUE(canvas->FarFromOutline(ReelOutline::Flange, 0));
    QTest::keyClick(canvas, Qt::Key_Tab);
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(canvas->Points()[0].size(), found[0].size() - 1);
    EXPECT_FALSE(canvas->Edited(ReelOutline::Hub));

    prompts.shown.clear();
    prompts.answers = {Prompts::Answer::No};
    ClickButton(dialog, Resource(IDS_MEASURE_DETECT));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, Resource(IDP_MEASURE_REPLACE_EDITED));
    WaitForTheSearch(dialog);
    EXPECT_EQ(canvas->Points()[0].size(), found[0].size() - 1);
    EXPECT_EQ(canvas->Points()[2].size(), found[2].size());
    prompts.answers = {Prompts::Answer::Yes};
    ClickButton(dialog, Resource(IDS_MEASURE_DETECT));
    WaitForTheSearch(dialog);
    EXPECT_EQ(canvas->Points()[0].size(), found[0].size());
    EXPECT_FALSE(canvas->Edited(ReelOutline::Flange));

    const QPointF corner = canvas->ToWidget({0, 0});
    QWheelEvent zoom(QPointF(100, 100), canvas->mapToGlobal(QPointF(100, 100)), {}, {0, 240},
                     Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(canvas, &zoom);
    EXPECT_NE(canvas->ToWidget({0, 0}), corner);
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(canvas, Qt::Key_0, Qt::ControlModifier);
    // A button's shortcut presses it visibly before it acts.
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->ToWidget({0, 0}) == corner; }, 2000));
}

// The photo loads off the window's thread: the window answers meanwhile, and a load given up on
// opens nothing when it ends.
TEST_F(MeasureTest, LoadingThePhotoCanBeGivenUp)
{
    frame.CommandAction(ID_VIEW_MEASURE_PHOTO)->trigger();
    auto *loading = view().findChild<QProgressDialog *>();
    ASSERT_TRUE(loading);
    loading->cancel();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view().findChild<QProgressDialog *>(); }, 30000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view().findChild<ReelMeasureDialog *>());
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(MeasureTest, ARecordThatCannotBeMeasuredGetsAMessage)
{
    struct Case {
        std::string picture;
        const char *flange;
        QString message;
    };
    const QString notAPicture = dir.filePath("notes.png");
    QFile(notAPicture).open(QIODevice::WriteOnly);
    // A drawing, not a photo, whatever its name: its decoding has no bound on time.
    const QString drawing = dir.filePath("drawing.jpg");
    QFile svg(drawing);
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4000" height="3000">)"
              R"(<circle cx="2000" cy="1500" r="1000"/></svg>)");
    svg.close();
    const Case cases[] = {
        {"", "178", Resource(IDP_MEASURE_NO_PHOTO)},
        {photoPath.toStdString(), "0", Resource(IDP_MEASURE_NO_FLANGE)},
        {photoPath.toStdString(), "-178", Resource(IDP_MEASURE_NO_FLANGE)},
        {notAPicture.toStdString(), "178", "写真 " + notAPicture + " を読み込めません。"},
        {drawing.toStdString(), "178", "写真 " + drawing + " を読み込めません。"},
    };
    for (const Case &c : cases) {
        RecordsEdit(document)->m_image[0] = QStringToAnsi(QString::fromStdString(c.picture));
        type(IDC_REEL_MAX, c.flange);
        prompts.shown.clear();
        frame.CommandAction(ID_VIEW_MEASURE_PHOTO)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !prompts.shown.empty(); }, 30000));
        ASSERT_EQ(prompts.shown.size(), 1u) << c.flange;
        EXPECT_EQ(prompts.shown[0].text, c.message);
        EXPECT_FALSE(view().findChild<ReelMeasureDialog *>());
    }
}

TEST_F(MeasureTest, TheArrowButtonsLieAboveTheFrameThatTakesTheDoubleClick)
{
    QWidget *form = control<PictureFrame>(IDC_PICTURE)->parentWidget();
    for (const int id : {IDC_PAN_UP, IDC_PAN_DOWN, IDC_PAN_RIGHT, IDC_PAN_LEFT}) {
        QWidget *button = view().Control(id);
        EXPECT_EQ(form->childAt(button->geometry().center()), button);
    }
    EXPECT_EQ(form->childAt(view().Control(IDC_PICTURE)->geometry().center()),
              view().Control(IDC_PICTURE));
}

// 表示 > ラベルを読む reads the reel label's code on the record's photo: the part number goes
// into 名称 as input waiting to be counted, the quantity into the calibration; ラベルから in the
// calibration dialog reads the same count. A photo without a code says so.
TEST_F(FormTest, TheLabelOnThePhotoNamesTheRecordAndGivesTheCalibrationItsCount)
{
    QTemporaryDir dir;
    const QString labelled = dir.filePath("labelled.png");
    ASSERT_TRUE(GreyImageToQImage(
                    PhotoWithCode({"", ZXing::BarcodeFormat::DataMatrix, 5, 0, 1, 0}, kReelLabel))
                    .save(labelled));
    prompts.fileNames = {labelled};
    click(IDC_SELECT_IMAGE);
    const auto readLabel = [this] {
        // The dialog closed before is gone first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::keyClick(&frame, Qt::Key_L, Qt::ControlModifier);
        auto *dialog = view().findChild<LabelReadDialog *>();
        EXPECT_TRUE(dialog);
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->Reading(); }, 30000));
        return dialog;
    };
    LabelReadDialog *dialog = readLabel();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Korlavo - ラベルを読む");
    const QStringList shown = {dialog->FieldText(0), dialog->FieldText(1), dialog->FieldText(2),
                               dialog->FieldText(3), dialog->FieldText(4)};
    EXPECT_EQ(shown, QStringList({"GRM155R71C104KA88D", "10000", "LOT4711", "2315", "JP"}));
    EXPECT_EQ(dialog->CodeChoice()->count(), 1);
    EXPECT_EQ(dialog->LayoutText(), "ISO/IEC 15434");
    EXPECT_EQ(
        dialog->CodeText(),
        "[)><RS>06<GS>1PGRM155R71C104KA88D<GS>Q10000<GS>9D2315<GS>1TLOT4711<GS>4LJP<RS><EOT>");
    // Read once, the part number is the reel's for a label printed later.
    EXPECT_EQ(document.PartNumber(0), "GRM155R71C104KA88D");
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == Resource(IDS_LABEL_TO_NAME))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(text(IDC_NAME), "GRM155R71C104KA88D");
    EXPECT_TRUE(view().HasPendingEdits());
    EXPECT_EQ(document.Records().m_name[0], "--------");
    auto *name = qobject_cast<QLineEdit *>(view().Control(IDC_NAME));
    ASSERT_TRUE(name);
    name->undo();
    EXPECT_EQ(text(IDC_NAME), "--------");
    name->redo();

    dialog = readLabel();
    ASSERT_TRUE(dialog);
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == Resource(IDS_LABEL_TO_CALIBRATION))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    auto *calibration = view().findChild<ThicknessCalibrationDialog *>();
    ASSERT_TRUE(calibration);
    EXPECT_EQ(calibration->LabelCountEdit()->text(), "10000");
    // A label's count is a full reel's: nothing is written until the user says this one is.
    EXPECT_TRUE(calibration->FullReelBox()->isVisible());
    EXPECT_FALSE(calibration->WriteButton()->isEnabled());
    calibration->FullReelBox()->setChecked(true);
    EXPECT_EQ(calibration->WriteButton()->isEnabled(), calibration->Found().has_value());
    calibration->LabelCountEdit()->clear();
    QTest::mouseClick(calibration->FromLabelButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [calibration] { return calibration->LabelCountEdit()->text() == "10000"; }, 30000));
    calibration->reject();

    ReelScene bare;
    bare.label = true;
    const QString plain = dir.filePath("plain.png");
    ASSERT_TRUE(ReelPhotoImage(bare).save(plain));
    prompts.fileNames = {plain};
    click(IDC_SELECT_IMAGE);
    dialog = readLabel();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->StatusText(), Resource(IDS_LABEL_NONE));
    EXPECT_TRUE(dialog->FieldText(0).isEmpty());
    // A handheld scanner types into the field that waits for it; its Enter reads, and closes
    // nothing.
    EXPECT_EQ(dialog->focusWidget(), dialog->ScanField());
    QTest::keyClicks(dialog->ScanField(),
                     "{pbn:PICK2512,on:SO2512,pc:C25804,pm:RC0603FR-0710KL,qty:5000,mc:,cc:1}");
    QTest::keyClick(dialog->ScanField(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->LayoutText(), "LCSC");
    EXPECT_EQ(dialog->FieldText(0), "RC0603FR-0710KL");
    EXPECT_EQ(dialog->FieldText(1), "5000");
    EXPECT_EQ(dialog->FieldText(6), "C25804");
    QTest::keyClicks(dialog->ScanField(), "SHELF 3");
    QTest::keyClick(dialog->ScanField(), Qt::Key_Return);
    EXPECT_EQ(dialog->LayoutText(), Resource(IDS_LABEL_LAYOUT_UNKNOWN));
    EXPECT_EQ(dialog->CodeText(), "SHELF 3");
    EXPECT_TRUE(dialog->FieldText(0).isEmpty());
    EXPECT_EQ(dialog->CodeChoice()->count(), 2);
    dialog->reject();

    // A record without a photo still takes a scan.
    RecordsEdit(document)->m_image[0].clear();
    dialog = readLabel();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->StatusText(), Resource(IDS_LABEL_NO_PHOTO));
    EXPECT_EQ(dialog->focusWidget(), dialog->ScanField());
}

TEST_F(FormTest, CalibrationWritesTheThicknessThatGivesTheLabelsCount)
{
    type(IDC_FINAL_RATIO, "0.9");
    type(IDC_CHIP_THICK, "0.9");
    frame.CommandAction(ID_VIEW_CALIBRATE)->trigger();
    auto *dialog = view().findChild<ThicknessCalibrationDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->ColumnEdit(PARAM_FINAL_RATIO)->text(), "0.9");
    EXPECT_EQ(dialog->ColumnEdit(PARAM_MIN_DIAMETER)->text(), "53.90");
    QTest::keyClicks(dialog->LabelCountEdit(), "3100");
    EXPECT_EQ(dialog->ResultText(), "チップ厚さ 1.29 mm で 3098 個（ラベルとの差 -2）");
    // The other columns are the full reel's.
    dialog->ColumnEdit(PARAM_SIDE_THICKNESS)->setText("50");
    dialog->LabelCountEdit()->setText("3110");
    EXPECT_EQ(dialog->ResultText(), "チップ厚さ 1.32 mm で 3132 個（ラベルとの差 +22）");

    QPushButton *write = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == Resource(IDS_CALIBRATE_WRITE))
            write = button;
    ASSERT_TRUE(write);
    // Typed by hand, the count needs no box ticked; a thickness far from the record's is warned of.
    EXPECT_FALSE(dialog->FullReelBox()->isVisible());
    EXPECT_EQ(dialog->WarningText(),
              "提案の厚さ 1.32 mm は、いまのチップ厚さ 0.90 mm と 30% 以上違います。");
    QTest::mouseClick(write, Qt::LeftButton);
    EXPECT_EQ(text(IDC_CHIP_THICK), " 1.32");
    EXPECT_EQ(text(IDC_SIDE_THICK), "48.00"); // only the thickness is written
    EXPECT_TRUE(view().HasPendingEdits());
}

// The codes are read by a helper process: its crash, abort or endless search is a message in
// the dialog, and closing the dialog ends it at once; the window lives on either way.
TEST(LabelReadHelper, ACrashOrARunawayIsAMessageAndClosingTheDialogEndsIt)
{
    QTemporaryDir dir;
    const auto script = [&dir](const QString &name, const QByteArray &body) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        return file.fileName();
    };
    const QString pidFile = dir.filePath("pid");
    const QString aborts = script("aborts", "kill -ABRT $$\n");
    const QString hangs = script("hangs", "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 600\n");
    const QString photo = dir.filePath("photo.png");

    for (const QString &helper : {aborts, hangs}) {
        LabelReadDialog dialog(photo, helper, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.Reading(); }, 30000));
        EXPECT_EQ(dialog.StatusText(), Resource(IDS_LABEL_READ_FAILED));
    }

    QFile::remove(pidFile);
    auto *dialog = new LabelReadDialog(photo, hangs, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&pidFile] { return QFileInfo(pidFile).size() > 0; }, 20000));
    QFile file(pidFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t child = file.readAll().trimmed().toInt();
    delete dialog;
    EXPECT_EQ(::kill(child, 0), -1);
}

} // namespace
