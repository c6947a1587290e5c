// Every change of the records goes through one operation of the document, which marks the
// document modified where the change is saved with the record, says what changed and notifies
// exactly once; an operation that finds nothing to change does none of it.

#include "CKorlavoDoc.h"
#include "PreviewPlacement.h"
#include "RecordFileWriter.h"
#include "RecordsEdit.h"
#include "ScriptedPrompts.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using Pan = CKorlavoDoc::PanDirection;

// One row of the table below: prepare, when set, alters the three-record document before any spy
// is attached, and operate runs one document operation and returns true only when that operation
// and its own check of the result both succeed. The remaining fields give the expected outcome;
// rows that change nothing leave signal null, so every fine-grained spy must stay at zero.
struct OperationCase {
    const char *name;
    std::function<void(CKorlavoDoc &)> prepare;
    std::function<bool(CKorlavoDoc &)> operate; // whether it changed the records
    // Expected value of operate's return, and whether RecordsChanged fires exactly once (true) or
    // never (false).
    bool changes;
    // Expected IsModified afterwards, and whether ModifiedChanged fires once; the plain add and
    // every refused operation expect false.
    bool modifies;
    // The signal that says what changed, and its arguments, when it changes anything.
    const char *signal = nullptr;
    // Compared with the first emission of the named signal; for an insertion it holds the first
    // new slot and the number added, as "add several" shows with {3, 2} after appending two
    // records to three.
    QList<QVariant> arguments = {};
};

// Lets gtest print a row by its name instead of dumping the bytes of its std::function members.
void PrintTo(const OperationCase &c, std::ostream *out)
{
    *out << c.name;
}

// Stateless fixture; each row of the table runs the single parameterized test below.
class DocumentOperations : public testing::TestWithParam<OperationCase> {};

TEST_P(DocumentOperations, MarkModifiedAsTheTableSaysAndNotifyOnce)
{
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    // Every row starts from three records, with slot 1 named and slot 2 given a picture, so paste,
    // move and pan have values whose change can be seen; they are written straight into the table
    // through RecordsEdit.
    RecordsEdit(document)->m_count = 3;
    RecordsEdit(document)->m_name[1] = "second";
    RecordsEdit(document)->m_image[2] = "\\r3.jpg";
    // Only the boundary rows prepare, pushing the count to MAX_RECORDS or one below, or setting
    // slot 4's picture or slot 2's offset.
    if (GetParam().prepare)
        GetParam().prepare(document);
    // Spies are attached after the setup, so signals raised while preparing the document do not
    // count toward the once-only checks.
    const QSignalSpy changed(&document, &CKorlavoDoc::RecordsChanged);
    // Keys are the strings that OperationCase::signal uses to name the expected signal.
    std::map<std::string, std::unique_ptr<QSignalSpy>> fine;
    fine["changed"] = std::make_unique<QSignalSpy>(&document, &CKorlavoDoc::RecordChanged);
    fine["inserted"] = std::make_unique<QSignalSpy>(&document, &CKorlavoDoc::RecordsInserted);
    fine["removed"] = std::make_unique<QSignalSpy>(&document, &CKorlavoDoc::RecordRemoved);
    fine["moved"] = std::make_unique<QSignalSpy>(&document, &CKorlavoDoc::RecordMoved);
    fine["reset"] = std::make_unique<QSignalSpy>(&document, &CKorlavoDoc::RecordsReset);
    const QSignalSpy modified(&document, &CKorlavoDoc::ModifiedChanged);
    // Every estimate asked for before, so one the change leaves stale would show.
    for (int i = 0; i < document.Records().m_count; ++i)
        document.Estimate(i);

    // For the refused rows operate returns the operation's own result, so a false here shows the
    // document reported that nothing changed.
    EXPECT_EQ(GetParam().operate(document), GetParam().changes);
    EXPECT_EQ(changed.count(), GetParam().changes ? 1 : 0);
    EXPECT_EQ(document.IsModified(), GetParam().modifies);
    EXPECT_EQ(modified.count(), GetParam().modifies ? 1 : 0);
    // Runs over the count left after the operation, so added records are checked and removed ones
    // dropped; estimates are compared by fault and by the text FormatChipEstimate gives.
    for (int i = 0; i < document.Records().m_count; ++i) {
        const ReelEstimate fresh = EstimateChipCount(document.Records().m_param[i]);
        EXPECT_EQ(document.Estimate(i).fault, fresh.fault) << i;
        EXPECT_EQ(FormatChipEstimate(document.Estimate(i).estimate),
                  FormatChipEstimate(fresh.estimate))
            << i;
    }
    // The named spy must have fired once and every other one never; ASSERT ends the test on a
    // wrong count, so front() is only read from a spy holding exactly one emission.
    for (const auto &[signal, spy] : fine) {
        const bool expected = GetParam().signal && signal == GetParam().signal;
        ASSERT_EQ(spy->count(), expected ? 1 : 0) << signal;
        if (expected) {
            EXPECT_EQ(spy->front(), GetParam().arguments) << signal;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, DocumentOperations,
    testing::Values(
        OperationCase{"count",
                      nullptr,
                      [](CKorlavoDoc &d) {
                          // Counts slot 1 with a new name, remark and six measurement values; the
                          // check reads back the name and the first value, 12.
                          d.CountRecord(1, "new name", "remark", {12, 178, 0.5, 2, 10, 0.2});
                          return d.Records().m_name[1] == "new name" &&
                                 d.Records().m_param[1][0] == 12;
                      },
                      true,
                      true,
                      "changed",
                      {1}},
        // A record added is empty until it is counted, and is not saved for itself.
        OperationCase{"add",
                      nullptr,
                      [](CKorlavoDoc &d) { return d.AddRecord() && d.Records().m_count == 4; },
                      true,
                      false,
                      "inserted",
                      {3, 1}},
        OperationCase{"add beyond the last slot",
                      [](CKorlavoDoc &d) { RecordsEdit(d)->m_count = MAX_RECORDS; },
                      [](CKorlavoDoc &d) { return d.AddRecord(); }, false, false},
        // Records made elsewhere carry their values, so they are saved.
        // A slot keeps what it last held; none of that comes back with a record added.
        OperationCase{"add several",
                      [](CKorlavoDoc &d) { RecordsEdit(d)->m_image[4] = "\\old.jpg"; },
                      [](CKorlavoDoc &d) {
                          // Two NewRecords, each given as measurements, name, picture and remark,
                          // are appended at slots 3 and 4; "b" has no picture, so an empty
                          // m_image[4] shows that the "\\old.jpg" prepare left there did not come
                          // back.
                          return d.AddRecords({{{12, 178, 0.5, 2, 10, 0.2}, "a", "\\a.jpg", "r"},
                                               {{12, 178, 0.5, 4, 10, 0.2}, "b", {}, {}}})
                                         .count == 2 &&
                                 d.Records().m_name[4] == "b" && d.Records().m_remark[3] == "r" &&
                                 d.Records().m_image[4].empty();
                      },
                      true,
                      true,
                      "inserted",
                      {3, 2}},
        OperationCase{"add several where one slot is free",
                      [](CKorlavoDoc &d) { RecordsEdit(d)->m_count = MAX_RECORDS - 1; },
                      [](CKorlavoDoc &d) {
                          // With MAX_RECORDS - 1 records only one slot is free, so "a" is taken,
                          // "b" is dropped, and the added count is 1.
                          return d.AddRecords({{{}, "a", {}, {}}, {{}, "b", {}, {}}}).count == 1 &&
                                 d.Records().m_name[MAX_RECORDS - 1] == "a";
                      },
                      true,
                      true,
                      "inserted",
                      {MAX_RECORDS - 1, 1}},
        OperationCase{"add several where no slot is free",
                      [](CKorlavoDoc &d) { RecordsEdit(d)->m_count = MAX_RECORDS; },
                      [](CKorlavoDoc &d) {
                          // True only if something was added, so a refused call matches changes =
                          // false.
                          return d.AddRecords({{{}, "a", {}, {}}}).count != 0;
                      },
                      false, false},
        OperationCase{"paste",
                      nullptr,
                      [](CKorlavoDoc &d) {
                          // Copies record 1 and pastes it over record 0; only slot 0 changes,
                          // hence RecordChanged with {0}.
                          d.PasteRecord(0, d.CopyRecord(1));
                          return d.Records().m_name[0] == "second";
                      },
                      true,
                      true,
                      "changed",
                      {0}},
        OperationCase{"delete",
                      nullptr,
                      [](CKorlavoDoc &d) { return d.DeleteRecord(1) && d.Records().m_count == 2; },
                      true,
                      true,
                      "removed",
                      {1}},
        OperationCase{"delete the only record", [](CKorlavoDoc &d) { RecordsEdit(d)->m_count = 1; },
                      [](CKorlavoDoc &d) { return d.DeleteRecord(0); }, false, false},
        OperationCase{"move",
                      nullptr,
                      [](CKorlavoDoc &d) {
                          // Moves record 1 up by one to slot 0; the moved signal carries the old
                          // and the new position, {1, 0}.
                          return d.MoveRecordBy(1, -1) && d.Records().m_name[0] == "second";
                      },
                      true,
                      true,
                      "moved",
                      {1, 0}},
        OperationCase{"move past the end", nullptr,
                      [](CKorlavoDoc &d) { return d.MoveRecordBy(2, 1); }, false, false},
        OperationCase{"choose a picture",
                      nullptr,
                      [](CKorlavoDoc &d) {
                          // A new picture for slot 0 changes that one record, reported as
                          // RecordChanged {0} and marking the document modified.
                          d.ChoosePicture(0, "\\r1.jpg");
                          return d.Records().m_image[0] == "\\r1.jpg";
                      },
                      true,
                      true,
                      "changed",
                      {0}},
        OperationCase{"pan",
                      nullptr,
                      [](CKorlavoDoc &d) {
                          // Panning up raises m_offsetY of slot 2, as the comparison with the
                          // value read before shows.
                          const double before = d.Records().m_offsetY[2];
                          return d.PanPicture(2, Pan::Up) && d.Records().m_offsetY[2] > before;
                      },
                      true,
                      true,
                      "changed",
                      {2}},
        OperationCase{"pan left",
                      nullptr,
                      [](CKorlavoDoc &d) {
                          const double before = d.Records().m_offsetX[2];
                          // Panning left raises m_offsetX; the last row shows that panning right
                          // from -PAN_LIMIT is refused.
                          return d.PanPicture(2, Pan::Left) && d.Records().m_offsetX[2] > before;
                      },
                      true,
                      true,
                      "changed",
                      {2}},
        OperationCase{"pan beyond the limit",
                      [](CKorlavoDoc &d) { RecordsEdit(d)->m_offsetX[2] = -PAN_LIMIT; },
                      [](CKorlavoDoc &d) { return d.PanPicture(2, Pan::Right); }, false, false}),
    [](const testing::TestParamInfo<OperationCase> &info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_': "add beyond the last slot" gives "add_beyond_the_last_slot". The cast to
        // unsigned char keeps std::isalnum defined for negative char values.
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The data folder is the document's: an untitled document has none, an opened one the record
// file's folder, and a first save gives an untitled document one that a later save leaves as it
// is.
TEST(DocumentDataFolder, FollowsTheFileUntilItHasOne)
{
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    // Starts untitled, so DataFolder is empty before any path is set.
    document.MakeUntitled();
    EXPECT_TRUE(document.DataFolder().isEmpty());
    // The picture path is stored with backslashes; PictureFile turns them into slashes and, with
    // no folder, gives "/pic/r1.jpg".
    RecordsEdit(document)->m_image[0] = "\\pic\\r1.jpg";
    EXPECT_EQ(document.PictureFile(0), "/pic/r1.jpg");

    // The first path set gives the untitled document its folder, so the same picture resolves
    // under "/srv/reels".
    document.SetPathName("/srv/reels/stock.krlv");
    EXPECT_EQ(document.DataFolder(), "/srv/reels");
    EXPECT_EQ(document.PictureFile(0), "/srv/reels/pic/r1.jpg");
    document.SetPathName("/home/u/copy.krlv");
    EXPECT_EQ(document.DataFolder(), "/srv/reels");

    // A real record file written from a default table, one record with an empty picture path, for
    // OnOpenDocument to read.
    QTemporaryDir folder;
    QFile file(folder.filePath("stock.krlv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto bytes = WriteRecordFile(ReelRecordTable{});
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    file.close();
    // Opening replaces the whole table, which is reported as one RecordsReset.
    const QSignalSpy reset(&document, &CKorlavoDoc::RecordsReset);
    // Unlike SetPathName above, opening moves the folder from "/srv/reels" to the opened file's
    // folder.
    ASSERT_EQ(document.OnOpenDocument(file.fileName()), CKorlavoDoc::OpenResult::Opened);
    EXPECT_EQ(document.DataFolder(), folder.path());
    EXPECT_EQ(document.PathName(), file.fileName());
    EXPECT_EQ(reset.count(), 1);
    // The opened record has no picture, and an empty picture path gives an empty file name rather
    // than the folder.
    EXPECT_TRUE(document.PictureFile(0).isEmpty());
    // Going untitled again clears the folder.
    document.MakeUntitled();
    EXPECT_TRUE(document.DataFolder().isEmpty());
}

// Records added to an untitled document that holds only the record New gave it take that
// record's place, there being no other record, and the room it leaves; taking them back brings
// it back, even from a full table. A record the user has made their own stays.
TEST(DocumentAddRecords, TakeTheNewDocumentsRecordsPlace)
{
    const std::vector<CKorlavoDoc::NewRecord> two = {{{12, 178, 0.5, 2, 10, 0.2}, "a", {}, {}},
                                                     {{12, 178, 0.5, 4, 10, 0.2}, "b", {}, {}}};
    // A default table, holding the values the New record starts with, to compare the restored
    // record against.
    const ReelRecordTable blank;
    ScriptedPrompts prompts;
    {
        CKorlavoDoc document(prompts);
        // A fresh document's only record is the New one, so the room counts every slot, its own
        // included.
        EXPECT_EQ(document.RoomForRecords(), MAX_RECORDS);
        const CKorlavoDoc::AddedRecords added = document.AddRecords(two);
        // The new records start at slot 0, in place of the New record.
        EXPECT_EQ(added.first, 0);
        EXPECT_EQ(added.count, 2);
        ASSERT_EQ(document.Records().m_count, 2);
        EXPECT_EQ(document.Records().m_name[0], "a");
        EXPECT_TRUE(document.IsModified());
        // Undo restores the single blank record, name and measurements, and the document is no
        // longer modified.
        document.UndoAddRecords();
        ASSERT_EQ(document.Records().m_count, 1);
        EXPECT_EQ(document.Records().m_name[0], blank.m_name[0]);
        EXPECT_EQ(document.Records().m_param[0], blank.m_param[0]);
        EXPECT_FALSE(document.IsModified());
    }
    {
        CKorlavoDoc document(prompts);
        // MAX_RECORDS copies fill every slot, the New record's included, and undo still restores
        // it.
        const std::vector<CKorlavoDoc::NewRecord> full(MAX_RECORDS, two[0]);
        EXPECT_EQ(document.AddRecords(full).count, MAX_RECORDS);
        ASSERT_EQ(document.Records().m_count, MAX_RECORDS);
        document.UndoAddRecords();
        ASSERT_EQ(document.Records().m_count, 1);
        EXPECT_EQ(document.Records().m_name[0], blank.m_name[0]);
    }
    // Three ways the first record becomes the user's: a new name, a changed chip pitch
    // measurement, or the modified flag alone.
    const std::function<void(CKorlavoDoc &)> madeTheirOwn[] = {
        [](CKorlavoDoc &d) { RecordsEdit(d)->m_name[0] = "R1"; },
        [](CKorlavoDoc &d) { RecordsEdit(d)->m_param[0][PARAM_CHIP_PITCH] = 2; },
        [](CKorlavoDoc &d) { d.SetModifiedFlag(true); },
    };
    for (const auto &make : madeTheirOwn) {
        CKorlavoDoc document(prompts);
        make(document);
        // Copied before the add so it can be compared after.
        const Text kept = document.Records().m_name[0];
        // The user's record keeps its slot, so one slot fewer is free and the new records start at
        // slot 1, making the count 3.
        EXPECT_EQ(document.RoomForRecords(), MAX_RECORDS - 1);
        EXPECT_EQ(document.AddRecords(two).first, 1);
        ASSERT_EQ(document.Records().m_count, 3);
        EXPECT_EQ(document.Records().m_name[0], kept);
    }
}

} // namespace
