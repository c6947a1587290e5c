/*
 * Tests the record form through its widgets and its document. They cover the default record as
 * shown, counting from the shown texts, and refusing values that describe no reel. They also cover
 * add, copy, paste, select, delete and move, names stored in the document's own byte encoding, the
 * preview timer, an empty document and initial updates. Each test types and clicks through
 * FormTest's helpers, answers prompts through ScriptedPrompts' answers, and then checks both the
 * widgets and document.Records().
 */
#include "FormFixture.h"
#include "RecordsEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

#include <bit>

namespace {

// In the order of the parameter columns 0 to 5, so measurementTexts()[i] lines up with
// m_param[record][i].
const int kMeasurementEdits[PARAM_COUNT] = {IDC_REEL_MIN,   IDC_REEL_MAX,   IDC_CHIP_THICK,
                                            IDC_CHIP_PITCH, IDC_SIDE_THICK, IDC_FINAL_RATIO};

class FormBehaviour : public FormTest {
protected:
    QStringList measurementTexts() const
    {
        QStringList texts;
        for (int id : kMeasurementEdits)
            texts << text(id);
        return texts;
    }
};

TEST_F(FormBehaviour, StartsWithTheDefaultRecordShown)
{
    // Each value is shown with two decimals, right-aligned in five characters, as in " 1.31".
    EXPECT_EQ(measurementTexts(),
              QStringList({"53.90", "149.80", " 1.31", " 4.00", "48.00", " 0.90"}));
    EXPECT_EQ(text(IDC_NAME), "--------");
    EXPECT_EQ(text(IDC_RESULT), "3000 (12002mm,37step)"); // the stored 0.895, not the shown 0.90
    EXPECT_EQ(text(IDC_IMAGE_PATH), "");
    EXPECT_EQ(listEntries(), QStringList({" 1: --------"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(list()->item(0)->isSelected());
    EXPECT_TRUE(control<QPushButton>(IDC_ADD)->isEnabled());
    EXPECT_FALSE(document.IsModified());
}

TEST_F(FormBehaviour, FirstCountReadsBackTheShownTextsAndMarksTheDocumentModified)
{
    click(IDC_COUNT);
    EXPECT_EQ(text(IDC_RESULT), "3001 (12004mm,37step)");
    EXPECT_TRUE(document.IsModified());
    // Compared bit for bit: the count must store exactly the double that each shown text parses
    // to. For example, the ratio shown as 0.90 stores 0.9 in place of 0.895, which moves the count
    // from 3000 to 3001.
    const double stored[PARAM_COUNT] = {53.9, 149.8, 1.31, 4.0, 48.0, 0.9};
    for (int column = 0; column < PARAM_COUNT; ++column)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(document.Records().m_param[0][column]),
                  std::bit_cast<std::uint64_t>(stored[column]))
            << column;
}

// The count and its sign come first; a box too narrow for the whole text must not hide them.
TEST_F(FormBehaviour, ResultLongerThanItsBoxShowsFromItsFirstCharacter)
{
    type(IDC_CHIP_PITCH, "0.00001");
    click(IDC_COUNT);
    QLineEdit *result = control(IDC_RESULT);
    EXPECT_EQ(result->text(), "1200425415 (12004mm,37step)");
    // This confirms that the text really is wider than the box, or the check below would prove
    // nothing.
    ASSERT_GT(result->fontMetrics().horizontalAdvance(result->text()), result->width());
    result->grab(); // lays the text out as painting does
    // A point just inside the top-left corner maps to position 0 only when the text is scrolled to
    // its start.
    EXPECT_EQ(result->cursorPositionAt(result->contentsRect().topLeft() + QPoint(3, 8)), 0);
}

TEST_F(FormBehaviour, TypedTextStaysAfterCountUntilTheRecordIsShownAgain)
{
    // "1.5mm" is read as 1.5. The box keeps the typed text until the record is shown again, then
    // formats it as " 1.50".
    type(IDC_CHIP_PITCH, "1.5mm");
    click(IDC_COUNT);
    EXPECT_EQ(document.Records().m_param[0][PARAM_CHIP_PITCH], 1.5);
    EXPECT_EQ(text(IDC_CHIP_PITCH), "1.5mm");

    click(IDC_ADD);
    selectRecord(0);
    EXPECT_EQ(text(IDC_CHIP_PITCH), " 1.50");
}

// The field typed into, the text typed, and the message box text expected for it.
struct RefusedValue {
    int field;
    const char *typed;
    const char *message;
};

// Google Test uses this to name the parameter in failure output.
void PrintTo(const RefusedValue &value, std::ostream *out)
{
    *out << value.field << " \"" << value.typed << '"';
}

class ValueThatDescribesNoReel : public FormTest,
                                 public testing::WithParamInterface<RefusedValue> {};

// The values that used to give a number looking like a count.
TEST_P(ValueThatDescribesNoReel, IsRefusedWithTheFieldSelectedAndNothingStored)
{
    // An active window is needed for the focus and selection checks at the end.
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // The first count stores the shown record and gives 3001; clearing the flag makes that the
    // baseline a refusal must leave untouched.
    click(IDC_COUNT);
    document.SetModifiedFlag(false);
    const ReelRecordTable::Params before = document.Records().m_param[0];
    type(IDC_NAME, "new name");
    type(GetParam().field, GetParam().typed);
    click(IDC_COUNT);

    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8(GetParam().message));
    // A refusal stores nothing at all: neither the parameters nor the name typed along with the
    // bad value.
    EXPECT_EQ(document.Records().m_param[0], before);
    EXPECT_EQ(document.Records().m_name[0], "--------");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(text(IDC_RESULT), "3001 (12004mm,37step)");
    EXPECT_TRUE(control(GetParam().field)->hasFocus());
    // The whole text is selected, so typing replaces it.
    EXPECT_EQ(control(GetParam().field)->selectedText(), text(GetParam().field));
}

// The cases cover a non-number, a comma as the decimal mark, zero, a negative number, a ratio
// above 1, an empty diameter, a number that overflows a double, and a side thickness that would
// give more than 100000 turns.
INSTANTIATE_TEST_SUITE_P(
    Form, ValueThatDescribesNoReel,
    testing::Values(
        RefusedValue{IDC_CHIP_THICK, "abc", "チップ厚さには 0 より大きい数を入れてください。"},
        RefusedValue{IDC_CHIP_THICK, "0,7", "チップ厚さには 0 より大きい数を入れてください。"},
        RefusedValue{IDC_CHIP_THICK, "0", "チップ厚さには 0 より大きい数を入れてください。"},
        RefusedValue{IDC_CHIP_THICK, "-0.7", "チップ厚さには 0 より大きい数を入れてください。"},
        RefusedValue{IDC_CHIP_PITCH, "0", "チップピッチには 0 より大きい数を入れてください。"},
        RefusedValue{IDC_FINAL_RATIO, "1.5",
                     "残割合（最終）には 0 から 1 までの数を入れてください。"},
        RefusedValue{IDC_REEL_MIN, "", "リール径（最低）には 0 以上の数を入れてください。"},
        RefusedValue{IDC_REEL_MAX, "1e999", "リール径（最大）には 0 以上の数を入れてください。"},
        RefusedValue{IDC_SIDE_THICK, "200000",
                     "巻き数が 100000 を超えます。チップ厚さと厚さ（片側）を確かめてください。"}));

TEST_F(FormBehaviour, EnterOnARefusedValueLeavesTheFocusOnTheFieldAtFault)
{
    QApplication::setActiveWindow(&frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    type(IDC_CHIP_PITCH, "0");
    type(IDC_REMARK, "shelf 3");
    // Enter in the remark counts the whole record, so the refusal concerns the pitch and focus
    // moves there, away from the remark.
    QTest::keyClick(control(IDC_REMARK), Qt::Key_Return);
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(control(IDC_CHIP_PITCH)->hasFocus());
}

TEST_F(FormBehaviour, ResultBoxShowsTheCountOfTheRecordShown)
{
    RecordsEdit(document)->m_count = 3;
    RecordsEdit(document)->m_param[1][PARAM_CHIP_PITCH] = 2.0;
    RecordsEdit(document)->m_param[2][PARAM_CHIP_PITCH] = 0.0; // describes no reel
    // The initial update rereads m_count, so three records are listed.
    view().OnInitialUpdate(&document);
    QLabel *status = frame.MessagePane();

    selectRecord(1);
    // Pitch 2 in place of 4 gives 6000, twice the default record's 3000.
    EXPECT_EQ(text(IDC_RESULT), "6000 (12002mm,37step)");
    // The Down key in the list.
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(view().CurrentRecord(), 2);
    // A record that describes no reel shows no count, and its reason appears in the status pane
    // instead; a valid record puts the pane back.
    EXPECT_EQ(text(IDC_RESULT), "");
    EXPECT_EQ(status->text(), "チップピッチには 0 より大きい数を入れてください。");
    selectRecord(0);
    EXPECT_EQ(text(IDC_RESULT), "3000 (12002mm,37step)");
    EXPECT_EQ(status->text(), "レディ");

    click(IDC_ADD);
    EXPECT_EQ(text(IDC_RESULT), "3000 (12002mm,37step)");
    selectRecord(1);
    click(IDC_COPY);
    selectRecord(3);
    // Record 1 is pasted into the new record 3, which then shows record 1's count.
    click(IDC_PASTE);
    EXPECT_EQ(text(IDC_RESULT), "6000 (12002mm,37step)");
    prompts.answers = {Prompts::Answer::Yes};
    view().OnDeleteRecord();
    // Deleting record 3 leaves record 2, the one with pitch 0, as the current record.
    EXPECT_EQ(view().CurrentRecord(), 2);
    EXPECT_EQ(text(IDC_RESULT), "");
    // Moving the current record up leaves it current, and the pitch-2 record takes slot 2.
    view().OnMoveRecord(-1);
    EXPECT_EQ(text(IDC_RESULT), "");
    selectRecord(2);
    EXPECT_EQ(text(IDC_RESULT), "6000 (12002mm,37step)");
}

TEST_F(FormBehaviour, CountStoresTheNameAndShowsItInTheListAtOnce)
{
    type(IDC_NAME, "リールé");
    click(IDC_COUNT);
    // The name is stored in the document's byte encoding; é has no byte there, so it is stored,
    // and listed, as '?'.
    EXPECT_EQ(document.Records().m_name[0], "\x83\x8a\x81\x5b\x83\x8b?");
    EXPECT_EQ(listEntries(), QStringList({" 1: リール?"}));
}

// Single bytes that only Windows defines come back from the edit boxes unchanged.
TEST_F(FormBehaviour, CountStoresBackTheBytesOnlyWindowsDefines)
{
    // Each string is shown in the boxes and then counted, and it must come back to the document
    // byte for byte.
    for (const char *bytes : {"\x80", "\xA0", "\xFD", "\xFE", "\xFF",
                              "a\x80\xA0\xFD\xFE\xFF"
                              "b"}) {
        RecordsEdit(document)->m_name[0] = bytes;
        RecordsEdit(document)->m_remark[0] = bytes;
        view().ShowRecordFields();
        click(IDC_COUNT);
        EXPECT_EQ(document.Records().m_name[0], bytes);
        EXPECT_EQ(document.Records().m_remark[0], bytes);
    }
}

TEST_F(FormBehaviour, RemarkIsShownWithTheRecordAndStoredByCount)
{
    RecordsEdit(document)->m_remark[1] = "\x94\xf5\x8d\x6c"; // 備考
    // Add shows record 1, remark included.
    click(IDC_ADD);
    EXPECT_EQ(text(IDC_REMARK), "備考");
    type(IDC_REMARK, "new remark");
    click(IDC_COUNT);
    EXPECT_EQ(document.Records().m_remark[1], "new remark");
    selectRecord(0);
    EXPECT_EQ(text(IDC_REMARK), "");
}

TEST_F(FormBehaviour, AddBringsTheNextSlotIntoUseWithoutMarkingTheDocument)
{
    // A slot beyond m_count keeps whatever it held: Add brings it into use as it is, without
    // resetting it or marking the document.
    RecordsEdit(document)->m_name[1] = "kept from earlier";
    click(IDC_ADD);
    EXPECT_EQ(document.Records().m_count, 2);
    EXPECT_EQ(view().CurrentRecord(), 1);
    EXPECT_EQ(listEntries(), QStringList({" 1: --------", " 2: kept from earlier"}));
    EXPECT_TRUE(list()->item(1)->isSelected());
    EXPECT_EQ(text(IDC_NAME), "kept from earlier");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(FormBehaviour, HundredthAddDisablesTheAddButton)
{
    // The default record plus 99 adds gives MAX_RECORDS, 100.
    for (int i = 1; i < MAX_RECORDS; ++i)
        click(IDC_ADD);
    EXPECT_EQ(document.Records().m_count, 100);
    EXPECT_FALSE(control<QPushButton>(IDC_ADD)->isEnabled());
    EXPECT_EQ(listEntries().last(), "100: --------");
    // Numbers are right-aligned in two characters, so " 9:" matches the width of "100:".
    EXPECT_EQ(listEntries()[8], " 9: --------");

    // Neither the disabled button nor a direct call adds past the limit.
    click(IDC_ADD);
    view().OnAddClicked();
    EXPECT_EQ(document.Records().m_count, 100);
    EXPECT_EQ(list()->count(), 100);

    selectRecord(99);
    EXPECT_EQ(view().CurrentRecord(), 99);
    EXPECT_FALSE(document.IsModified());
}

class CopyPaste : public FormBehaviour {
protected:
    // Five records are in use, and records 1 and 4 get different values, so what a paste carries
    // and what it leaves can be told apart.
    CopyPaste()
    {
        for (int i = 1; i < 5; ++i)
            click(IDC_ADD);
        RecordsEdit(document)->m_param[1] = {10, 20, 0.5, 2, 30, 0.25};
        RecordsEdit(document)->m_name[1] = "second";
        RecordsEdit(document)->m_image[1] = "\\pic\\r2.jpg";
        RecordsEdit(document)->m_remark[1] = "remark 2";
        RecordsEdit(document)->m_offsetX[1] = 0.3;
        RecordsEdit(document)->m_remark[4] = "remark 5";
        RecordsEdit(document)->m_offsetX[4] = 0.7;
        RecordsEdit(document)->m_offsetY[4] = -0.4;
    }
};

TEST_F(CopyPaste, CarriesMeasurementsNameAndPictureButNotRemarkOrOffsets)
{
    selectRecord(1);
    type(IDC_REEL_MIN, "99"); // typed, never stored: copy takes the stored value
    click(IDC_COPY);
    EXPECT_FALSE(document.IsModified());
    // No answers the prompt about the unstored typing in record 1, so the 99 is dropped.
    prompts.answers = {Prompts::Answer::No};
    selectRecord(4);
    click(IDC_PASTE);

    EXPECT_EQ(document.Records().m_param[4], document.Records().m_param[1]);
    EXPECT_EQ(document.Records().m_param[4][0], 10.0);
    EXPECT_EQ(document.Records().m_name[4], "second");
    EXPECT_EQ(document.Records().m_image[4], "\\pic\\r2.jpg");
    EXPECT_EQ(document.Records().m_remark[4], "remark 5");
    EXPECT_EQ(document.Records().m_offsetX[4], 0.7);
    EXPECT_EQ(document.Records().m_offsetY[4], -0.4);
    EXPECT_TRUE(document.IsModified());

    EXPECT_EQ(listEntries()[4], " 5: second");
    EXPECT_EQ(text(IDC_NAME), "second");
    EXPECT_EQ(text(IDC_IMAGE_PATH), "\\pic\\r2.jpg");
    EXPECT_EQ(text(IDC_REEL_MIN), "10.00");
    EXPECT_EQ(text(IDC_FINAL_RATIO), " 0.25");
}

TEST_F(CopyPaste, PasteBeforeAnyCopyStoresZerosAndEmptyTexts)
{
    selectRecord(2);
    click(IDC_PASTE);
    // The copied record starts zeroed, so pasting before any copy writes zeros and empty texts.
    EXPECT_EQ(document.Records().m_param[2], (ReelRecordTable::Params{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(document.Records().m_name[2], "");
    EXPECT_EQ(document.Records().m_image[2], "");
    EXPECT_EQ(text(IDC_REEL_MIN), " 0.00");
}

TEST_F(FormBehaviour, SelectingAnotherRecordDropsUnstoredTypingWhenTheUserSaysNo)
{
    click(IDC_ADD);
    selectRecord(0);
    // Counting first stores record 0 as shown, so the 53.9 checked below is the stored value.
    click(IDC_COUNT);
    type(IDC_REEL_MIN, "70");
    type(IDC_NAME, "typed");
    prompts.answers = {Prompts::Answer::No};
    // The single prompt is about the typed text; No drops it and still moves to record 1.
    selectRecord(1);
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(view().CurrentRecord(), 1);
    selectRecord(0);
    EXPECT_EQ(text(IDC_REEL_MIN), "53.90");
    EXPECT_EQ(text(IDC_NAME), "--------");
    EXPECT_EQ(document.Records().m_param[0][0], 53.9);
}

TEST_F(FormBehaviour, EditKeysTypedInAnEditBoxDoNothing)
{
    QLineEdit *edit = control(IDC_NAME);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "x");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText("clip");
    // Copy, cut, paste and undo chords, their Insert and Delete forms, Alt+Backspace, and F6 with
    // and without Shift.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_C, Qt::ControlModifier},      {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},      {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ShiftModifier},   {Qt::Key_Backspace, Qt::AltModifier},
        {Qt::Key_F6, Qt::NoModifier},          {Qt::Key_F6, Qt::ShiftModifier},
    };
    for (const auto &[key, modifiers] : keys) {
        QTest::keyClick(edit, key, modifiers);
        // Each key must leave the text with its select-all in place, and the clipboard as it was.
        EXPECT_EQ(edit->text(), "--------x") << key;
        EXPECT_EQ(QApplication::clipboard()->text(), "clip") << key;
    }
}

TEST_F(FormBehaviour, ShowingARecordArmsThePreviewTimer)
{
    // A single 100 ms shot, armed by showing the first record. The wait allows it up to 20 seconds
    // to fire, and Add must arm it again.
    EXPECT_TRUE(view().PreviewTimer().isSingleShot());
    EXPECT_EQ(view().PreviewTimer().interval(), 100);
    EXPECT_TRUE(view().PreviewTimer().isActive());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view().PreviewTimer().isActive(); }, 20000));
    click(IDC_ADD);
    EXPECT_TRUE(view().PreviewTimer().isActive());
}

class EmptyDocument : public FormBehaviour {
protected:
    EmptyDocument()
    {
        // No records are in use, but slot 0 holds a name, so any write into it would show.
        RecordsEdit(document)->m_count = 0;
        RecordsEdit(document)->m_name[0] = "slot 0";
        view().OnInitialUpdate(&document);
    }
};

// With no current record, Count and Paste store nothing and leave the document unmodified. Add
// then brings slot 0 into use with its earlier contents.
TEST_F(EmptyDocument, CountAndPasteWriteNothing)
{
    EXPECT_EQ(list()->count(), 0);
    type(IDC_NAME, "typed");
    click(IDC_COUNT);
    click(IDC_PASTE);
    EXPECT_EQ(document.Records().m_name[0], "slot 0");
    EXPECT_EQ(document.Records().m_param[0][0], 53.9);
    EXPECT_FALSE(document.IsModified());

    click(IDC_ADD);
    EXPECT_EQ(document.Records().m_count, 1);
    EXPECT_EQ(listEntries(), QStringList({" 1: slot 0"}));
}

TEST_F(FormBehaviour, InitialUpdateBringsTheCurrentRecordBackIntoTheRecordsInUse)
{
    for (int i = 0; i < 5; ++i)
        click(IDC_ADD);
    EXPECT_EQ(view().CurrentRecord(), 5);
    RecordsEdit(document)->m_count = 3;
    // The current record, 5, lies past the new count of 3, so it is pulled back to the last record
    // in use, 2. The count that follows stores into record 2 without growing m_count.
    view().OnInitialUpdate(&document);
    EXPECT_EQ(view().CurrentRecord(), 2);
    EXPECT_TRUE(list()->item(2)->isSelected());
    click(IDC_COUNT);
    EXPECT_EQ(document.Records().m_count, 3);
}

TEST_F(FormBehaviour, InitialUpdateAfterNewShowsTheSameRecordsAndSelection)
{
    click(IDC_ADD);
    type(IDC_NAME, "edited");
    click(IDC_COUNT);
    document.MakeUntitled();
    // After MakeUntitled, the initial update keeps the same two records and the selection on the
    // second.
    view().OnInitialUpdate(&document);
    EXPECT_EQ(listEntries(), QStringList({" 1: --------", " 2: edited"}));
    EXPECT_TRUE(list()->item(1)->isSelected());
}

} // namespace
