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

    // The form's own controls, in template order (the last stacked lowest).
    QList<QWidget *> templateOrder() const
    {
        QList<QWidget *> controls;
        for (QObject *child : form()->children()) {
            if (auto *widget = qobject_cast<QWidget *>(child))
                controls.prepend(widget);
        }
        return controls;
    }
};

TEST_F(FormLayout, EveryControlOfTheTemplateStandsAtItsDialogUnitRectangle)
{
    const DialogUnits units(form()->font());
    const QList<QWidget *> controls = templateOrder();
    const auto resources = FormResource();
    ASSERT_EQ(controls.size(), 35);
    for (int i = 0; i < controls.size(); ++i) {
        const ControlResource &r = resources[i];
        SCOPED_TRACE(std::string(r.text) + " " + std::to_string(r.id));
        EXPECT_EQ(controls[i]->geometry(), units.ToPixels(r.x, r.y, r.width, r.height));
        if (r.id != IDC_STATIC) {
            EXPECT_EQ(controls[i], view().Control(r.id));
        }
        EXPECT_TRUE(form()->rect().contains(controls[i]->geometry()));
    }
    EXPECT_EQ(view().FormSize(), QSize(units.ToPixelsX(560), units.ToPixelsY(392)));
}

TEST_F(FormLayout, EveryTextIsReadableInItsControl)
{
    for (QWidget *control : templateOrder()) {
        QString text;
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
        if (text.isEmpty())
            continue;
        EXPECT_LE(control->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
        EXPECT_LE(control->fontMetrics().height(), control->height()) << text.toStdString();
    }
    QLineEdit *result = control(IDC_RESULT);
    EXPECT_LE(result->fontMetrics().horizontalAdvance("15865 (15865mm,101step)"), result->width());
}

TEST_F(FormLayout, EditsAlignAndAcceptInputAsTheirStylesSay)
{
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
    EXPECT_TRUE(picture->testAttribute(Qt::WA_TransparentForMouseEvents));

    auto *shrink = control<QCheckBox>(IDC_SHRINK);
    QTest::mouseClick(shrink, Qt::LeftButton);
    EXPECT_TRUE(shrink->isChecked());
    QTest::mouseClick(shrink, Qt::LeftButton);
    EXPECT_FALSE(shrink->isChecked());
}

TEST_F(FormLayout, ArrowButtonsInsideThePictureFrameStayClickable)
{
    QPushButton *up = control<QPushButton>(IDC_PAN_UP);
    EXPECT_TRUE(control<QFrame>(IDC_PICTURE)->geometry().contains(up->geometry()));
    const QPoint centre = up->mapTo(form(), up->rect().center());
    EXPECT_EQ(form()->childAt(centre), up);
}

TEST_F(FormLayout, TabWalksTheTemplateOrderAndWrapsAround)
{
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    EXPECT_EQ(QApplication::focusWidget(), view().Control(IDC_REEL_MIN));

    const std::vector<int> order = {
        IDC_REEL_MAX,  IDC_CHIP_THICK, IDC_CHIP_PITCH, IDC_SIDE_THICK,   IDC_FINAL_RATIO,
        IDC_COUNT,     IDC_NAME,       IDC_ADD,        IDC_SELECT_IMAGE, IDC_IMAGE_PATH,
        IDC_DATA_PATH, IDC_COPY,       IDC_PASTE,      IDC_RECORD_LIST,  IDC_PAN_UP,
        IDC_PAN_DOWN,  IDC_PAN_RIGHT,  IDC_PAN_LEFT,   IDC_SHRINK,       IDC_RESULT,
        IDC_REMARK,    IDC_REEL_MIN};
    for (int id : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), view().Control(id)) << id;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), view().Control(IDC_REMARK));
}

TEST_F(FormLayout, SmallerFrameKeepsItsSizeAndTheFormScrolls)
{
    frame.setFixedSize(600, 400);
    view().OnInitialUpdate(&document);
    EXPECT_EQ(frame.size(), QSize(600, 400));
    EXPECT_TRUE(view().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view().verticalScrollBar()->isVisible());
    EXPECT_EQ(view().horizontalScrollBar()->pageStep(), view().FormSize().width() / 10);
}

TEST_F(FormLayout, LargerFrameShrinksToHoldExactlyTheFormAndNeverGrows)
{
    frame.setFixedSize(3000, 2000);
    view().OnInitialUpdate(&document);
    const int edge = 2 * view().frameWidth();
    EXPECT_EQ(view().size(), view().FormSize() + QSize(edge, edge));
    EXPECT_FALSE(view().horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view().verticalScrollBar()->isVisible());
    EXPECT_EQ(frame.minimumSize(), frame.maximumSize());

    const QSize fitted = frame.size();
    view().OnInitialUpdate(&document);
    EXPECT_EQ(frame.size(), fitted);
}

TEST_F(FormLayout, HundredRecordsScrollInTheList)
{
    for (int i = 1; i < MAX_RECORDS; ++i)
        view().OnAddClicked();
    EXPECT_EQ(list()->count(), 100);
    EXPECT_TRUE(list()->verticalScrollBar()->isVisible());
    EXPECT_EQ(list()->geometry().height(), DialogUnits(form()->font()).ToPixelsY(150));
}

} // namespace
