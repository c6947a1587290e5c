/*
 * Checks the help reached from the main frame. F1 from an edit box must open a separate visible
 * window whose text names every form field and mentions key commands. The reel drawing must load
 * from resources as vector art naming each measurement, and it must scale to the help window's
 * width. Form controls must carry tooltips. The fixture builds an untitled document over scripted
 * prompts and a frame whose view is initialised from that document before it is shown. Field names
 * come from EditName, so the help is checked against the same names the form uses.
 */
#include "CKorlavoDoc.h"
#include "CKorlavoView.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "FormResource.h"
#include "HelpWindow.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

class Help : public testing::Test {
protected:
    // The view is initialised only after the document is made untitled, so it shows that state
    // when the frame appears.
    Help() : frame(document)
    {
        document.MakeUntitled();
        frame.View()->OnInitialUpdate(&document);
        frame.show();
    }

    // Members are built in declaration order: the document needs the prompts, and the frame needs
    // the document.
    ScriptedPrompts prompts;
    CKorlavoDoc document{prompts};
    CMainFrame frame;
};

TEST_F(Help, F1OpensTheHelpInAWindowOfItsOwnExplainingEveryField)
{
    // The frame is made active before the key click, so F1 is handled as it would be with the user
    // working in the window.
    QApplication::setActiveWindow(&frame);
    QTest::keyClick(frame.View()->Control(IDC_REEL_MIN), Qt::Key_F1);
    ASSERT_NE(frame.Help(), nullptr);
    EXPECT_TRUE(frame.Help()->isWindow());
    EXPECT_TRUE(frame.Help()->isVisible());
    const QString text = frame.Help()->Browser()->toPlainText();
    for (const int id : {IDC_NAME, IDC_REEL_MIN, IDC_REEL_MAX, IDC_CHIP_THICK, IDC_CHIP_PITCH,
                         IDC_SIDE_THICK, IDC_FINAL_RATIO})
        EXPECT_TRUE(text.contains(QString::fromUtf8(EditName(id).data()))) << id;
    // Besides the field names, the text must include a worked example, terms used on the form, and
    // the keys and menu names of the list, print and measuring commands.
    for (const char *words : {"3001 (12004mm,37step)", "個数", "巻き数", "F8", "Ctrl+P",
                              "写真で測る", "Ctrl+M", "満杯リールで較正"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
}

// The drawing is vector, drawn by Qt's SVG plugin, and marks every measurement.
TEST_F(Help, DrawingOfTheReelLoadsAndMarksEveryMeasurement)
{
    QImageReader reader(":/help/reel.svg");
    // Requesting a fixed size that comes back exactly shows the image is scaled as vector art. If
    // the SVG plugin is missing, read() gives a null image and the reader's error is printed.
    reader.setScaledSize(QSize(1440, 660));
    const QImage drawing = reader.read();
    ASSERT_FALSE(drawing.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(drawing.size(), QSize(1440, 660));
    int dark = 0;
    // Samples every fourth pixel in each direction. More than 100 dark, non-transparent samples
    // show that lines were drawn and the canvas is not blank.
    for (int y = 0; y < drawing.height(); y += 4) {
        for (int x = 0; x < drawing.width(); x += 4)
            dark += qGray(drawing.pixel(x, y)) < 128 && qAlpha(drawing.pixel(x, y)) > 0;
    }
    EXPECT_GT(dark, 100);

    QFile svg(":/help/reel.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(svg.readAll());
    // The SVG source must contain each measurement's field name. The name field is not among them.
    for (const int id : {IDC_REEL_MIN, IDC_REEL_MAX, IDC_CHIP_THICK, IDC_CHIP_PITCH, IDC_SIDE_THICK,
                         IDC_FINAL_RATIO})
        EXPECT_TRUE(source.contains(QString::fromUtf8(EditName(id).data()))) << id;
}

// At 800x600 the page, drawing included, fits the window's width: nothing lies off to the right.
TEST_F(Help, DrawingScalesToTheWindowsWidth)
{
    frame.ShowHelp();
    HelpWindow &help = *frame.Help();
    // As first shown, then as resized.
    for (const int width : {0, 600, 420}) {
        if (width)
            help.resize(width, 560);
        // Lets the resize and the relayout take effect before the drawing is measured.
        QApplication::processEvents();
        QTextBrowser *browser = help.Browser();
        // The image the browser holds for the drawing, which must follow each new width.
        const QImage drawing =
            browser->document()
                ->resource(QTextDocument::ImageResource, QUrl("qrc:/help/reel.svg"))
                .value<QImage>();
        ASSERT_FALSE(drawing.isNull()) << width;
        EXPECT_LE(drawing.deviceIndependentSize().width(), browser->viewport()->width()) << width;
        // The drawing must fill more than 80% of the viewport. For a 400-pixel viewport, its width
        // must lie above 320 and at most 400.
        EXPECT_GT(drawing.deviceIndependentSize().width(), browser->viewport()->width() * 0.8)
            << width;
        // A maximum of zero means there is no horizontal scrolling, so nothing extends past the
        // right edge.
        EXPECT_EQ(browser->horizontalScrollBar()->maximum(), 0) << width;
    }
}

TEST_F(Help, EveryEditBoxButtonAndTheCheckBoxHasATooltip)
{
    // Labels, group boxes, black frames and the list box are skipped. Every other control in the
    // form resource must have a non-empty tooltip.
    for (const ControlResource &control : FormResource()) {
        if (control.kind == ControlKind::Text || control.kind == ControlKind::GroupBox ||
            control.kind == ControlKind::BlackFrame || control.kind == ControlKind::ListBox)
            continue;
        EXPECT_FALSE(frame.View()->Control(control.id)->toolTip().isEmpty()) << control.id;
    }
    // The IDC_REEL_MAX tooltip must also state that the field is not used in the count.
    EXPECT_TRUE(
        frame.View()->Control(IDC_REEL_MAX)->toolTip().contains("個数の計算には使いません"));
}

} // namespace
