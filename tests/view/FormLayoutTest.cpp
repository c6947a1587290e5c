/*
 * Checks the form against its dialog template through the real frame: control rectangles converted
 * from dialog units with the font's base units, texts that fit, edit styles, clicks where controls
 * overlap, tab order, page scrolling, and how the frame fits or scrolls around the form. The
 * FormLayout fixture lists the form widget's child widgets so a test can check every control at
 * once. Tests that look at the focus widget activate the frame first and wait for it.
 */
#include "DialogUnits.h"
#include "FormFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>

namespace {

class FormLayout : public FormTest {
protected:
    QWidget *form() const { return view().widget(); }

    // Only direct children that are QWidgets are kept; any other QObject children of the form are
    // skipped.
    QList<QWidget *> formControls() const
    {
        QList<QWidget *> controls;
        for (QObject *child : form()->children()) {
            if (auto *widget = qobject_cast<QWidget *>(child))
                controls << widget;
        }
        return controls;
    }
};

// X is units × base width / 4 and Y is units × base height / 8, rounded to nearest with halves up:
// 74 × 8 / 4 = 148, 14 × 14 / 8 = 24.5 gives 25, and 13 × 4 / 8 = 6.5 gives 7.
TEST(DialogUnitsTest, ConvertWithTheBaseUnitsRoundingHalvesUp)
{
    const DialogUnits units(8, 14);
    EXPECT_EQ(units.ToPixels(74, 308, 42, 14), QRect(148, 539, 84, 25));
    EXPECT_EQ(units.ToPixelsX(560), 1120);
    EXPECT_EQ(units.ToPixelsY(392), 686);
    const DialogUnits odd(7, 13);
    EXPECT_EQ(odd.ToPixelsX(3), 5); // 5.25
    EXPECT_EQ(odd.ToPixelsY(4), 7); // 6.5
    EXPECT_EQ(odd.ToPixelsY(3), 5); // 4.875
}

TEST_F(FormLayout, ControlsStandWhereTheTemplateAndTheCommittedFontPutThem)
{
    // IPA P Gothic at 13 px gives the base units 8 x 14.
    EXPECT_EQ(view().FormSize(), QSize(1120, 686));
    // These are the rectangles the dialog-unit test converts; the form itself is 560 × 392 units
    // at 8 × 14.
    EXPECT_EQ(view().Control(IDC_REMARK)->geometry(), QRect(148, 539, 84, 25));
    EXPECT_EQ(view().Control(IDC_COUNT)->geometry(), QRect(14, 611, 232, 32));
    EXPECT_EQ(view().Control(IDC_PICTURE)->geometry(), QRect(264, 39, 836, 604));

    const QList<QWidget *> controls = formControls();
    // Adding or removing a control in the template changes this count.
    ASSERT_EQ(controls.size(), 35);
    for (QWidget *control : controls)
        EXPECT_TRUE(form()->rect().contains(control->geometry()))
            << control->objectName().toStdString();
    // Each template control with a real id is found by that id and carries it as its object name;
    // IDC_STATIC entries are not looked up.
    for (const ControlResource &resource : FormResource()) {
        if (resource.id != IDC_STATIC) {
            EXPECT_EQ(view().Control(resource.id)->objectName(), QString::number(resource.id));
        }
    }
}

TEST_F(FormLayout, EveryTextIsReadableInItsControl)
{
    for (QWidget *control : formControls()) {
        QString text;
        // Room starts at the whole width; a check box loses its indicator and the gap after it,
        // since its label is drawn to their right.
        int room = control->width();
        if (auto *label = qobject_cast<QLabel *>(control)) {
            text = label->text();
        } else if (auto *button = qobject_cast<QPushButton *>(control)) {
            text = button->text();
        } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
            text = check->text();
            room -= control->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    control->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
            text = group->title();
        }
        // Controls without text, such as edits and the list, are not measured.
        if (text.isEmpty())
            continue;
        EXPECT_LE(control->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
        EXPECT_LE(control->fontMetrics().height(), control->height()) << text.toStdString();
    }
    QLineEdit *result = control(IDC_RESULT);
    // The result edit must also hold a full count with its length and steps, which no control text
    // covers.
    EXPECT_LE(result->fontMetrics().horizontalAdvance("15865 (15865mm,101step)"), result->width());
}

TEST_F(FormLayout, EditsAlignAndAcceptInputAsTheirStylesSay)
{
    // Numeric and name edits are right-aligned and editable; below, the result is left-aligned but
    // editable, and the data path is left-aligned and read-only.
    for (int id : {IDC_REEL_MIN, IDC_REEL_MAX, IDC_CHIP_THICK, IDC_CHIP_PITCH, IDC_SIDE_THICK,
                   IDC_FINAL_RATIO, IDC_NAME, IDC_IMAGE_PATH, IDC_REMARK}) {
        EXPECT_TRUE(control(id)->alignment() & Qt::AlignRight) << id;
        EXPECT_FALSE(control(id)->isReadOnly()) << id;
    }
    EXPECT_TRUE(control(IDC_RESULT)->alignment() & Qt::AlignLeft);
    EXPECT_FALSE(control(IDC_RESULT)->isReadOnly());
    EXPECT_TRUE(control(IDC_DATA_PATH)->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(control(IDC_DATA_PATH)->isReadOnly());

    auto *picture = control<QFrame>(IDC_PICTURE);
    EXPECT_EQ(picture->frameShape(), QFrame::Box);
    EXPECT_EQ(picture->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// Clicks go through the window, as the mouse's do, so a control lying above another takes them.
TEST_F(FormLayout, EveryControlInsideTheGroupBoxOrThePictureFrameTakesItsClicks)
{
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    for (int id : {IDC_NAME, IDC_REEL_MIN, IDC_FINAL_RATIO, IDC_REMARK, IDC_PAN_UP, IDC_PAN_DOWN,
                   IDC_PAN_RIGHT, IDC_PAN_LEFT}) {
        QWidget *target = view().Control(id);
        // Scrolling the control into the viewport first keeps the mapped point inside the window;
        // the click then reaches whatever widget lies topmost there.
        view().ensureWidgetVisible(target);
        QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {},
                          target->mapTo(&frame, target->rect().center()));
        EXPECT_EQ(QApplication::focusWidget(), target) << id;
    }
}

TEST_F(FormLayout, RemarkTypedAfterEditingTheRatioLandsInTheRemark)
{
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    type(IDC_FINAL_RATIO, "0.90");
    QLineEdit *remark = control(IDC_REMARK);
    view().ensureWidgetVisible(remark);
    QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {},
                      remark->mapTo(&frame, remark->rect().center()));
    // Keys go to whichever widget took focus from the click, so a click landing in the ratio edit
    // would change its text.
    QTest::keyClicks(QApplication::focusWidget(), "7 inch reel");
    EXPECT_EQ(text(IDC_FINAL_RATIO), "0.90");
    EXPECT_EQ(text(IDC_REMARK), "7 inch reel");
}

TEST_F(FormLayout, TabWalksFromTheRecordThroughItsFieldsToTheCountAndWrapsAround)
{
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // The fresh form opens with focus in IDC_REEL_MIN, which is why the order ends there: the walk
    // wraps around.
    EXPECT_EQ(QApplication::focusWidget(), view().Control(IDC_REEL_MIN));

    const std::vector<int> order = {
        IDC_REEL_MAX, IDC_CHIP_THICK,   IDC_CHIP_PITCH, IDC_SIDE_THICK, IDC_FINAL_RATIO,
        IDC_COUNT,    IDC_RESULT,       IDC_REMARK,     IDC_ADD,        IDC_COPY,
        IDC_PASTE,    IDC_SELECT_IMAGE, IDC_IMAGE_PATH, IDC_DATA_PATH,  IDC_SHRINK,
        IDC_PAN_UP,   IDC_PAN_DOWN,     IDC_PAN_RIGHT,  IDC_PAN_LEFT,   IDC_RECORD_LIST,
        IDC_NAME,     IDC_REEL_MIN};
    for (int id : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), view().Control(id)) << id;
    }
    // Backtab from IDC_REEL_MIN goes back to the previous stop, IDC_NAME.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), view().Control(IDC_NAME));
}

TEST_F(FormLayout, SmallerFrameKeepsItsSizeAndTheFormScrolls)
{
    frame.setFixedSize(600, 400);
    // Refitting after the size change keeps the 600 × 400 frame, too small for the 1120 × 686
    // form, so both bars show.
    view().OnInitialUpdate(&document);
    EXPECT_EQ(frame.size(), QSize(600, 400));
    EXPECT_TRUE(view().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view().verticalScrollBar()->isVisible());
}

// 686 / 10 and 1120 / 10: a page is a tenth of the form, whatever the viewport's size.
TEST_F(FormLayout, PageScrollMovesATenthOfTheForm)
{
    frame.setFixedSize(600, 400);
    view().OnInitialUpdate(&document);
    QScrollBar *vertical = view().verticalScrollBar();
    QScrollBar *horizontal = view().horizontalScrollBar();

    QTest::keyClick(view().Control(IDC_REEL_MIN), Qt::Key_PageDown);
    // 686 / 10 = 68.6, truncated to 68; a second page gives 136.
    EXPECT_EQ(vertical->value(), 68);
    // A click in the trough below the scroll box.
    QTest::mouseClick(vertical, Qt::LeftButton, {},
                      QPoint(vertical->width() / 2, vertical->height() - vertical->width() - 4));
    EXPECT_EQ(vertical->value(), 136);
    QTest::keyClick(view().Control(IDC_REEL_MIN), Qt::Key_PageUp);
    EXPECT_EQ(vertical->value(), 68);

    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // 1120 / 10 = 112, and a single step then adds 11.
    EXPECT_EQ(horizontal->value(), 112);
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(horizontal->value(), 123);
}

TEST_F(FormLayout, LargerFrameShrinksToHoldExactlyTheFormAndNeverGrows)
{
    frame.setFixedSize(3000, 2000);
    view().OnInitialUpdate(&document);
    // The view holds the form plus its frame line on each side, with no room left for scroll bars.
    const int edge = 2 * view().frameWidth();
    EXPECT_EQ(view().size(), view().FormSize() + QSize(edge, edge));
    EXPECT_FALSE(view().horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view().verticalScrollBar()->isVisible());
    // Equal minimum and maximum sizes leave the frame fixed at the fitted size.
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());

    const QSize fitted = frame.size();
    // A second update leaves the fitted size as it is.
    view().OnInitialUpdate(&document);
    EXPECT_EQ(frame.size(), fitted);
}

TEST_F(FormLayout, HundredRecordsScrollInTheList)
{
    // The new document has one record, so MAX_RECORDS − 1 additions reach the 100 expected.
    for (int i = 1; i < MAX_RECORDS; ++i)
        view().OnAddClicked();
    EXPECT_EQ(list()->count(), 100);
    EXPECT_TRUE(list()->verticalScrollBar()->isVisible());
    // The list's height is 150 dialog units converted with the base units of the form's font.
    EXPECT_EQ(list()->geometry().height(), DialogUnits(form()->font()).ToPixelsY(150));
}

} // namespace
