// Every change of the records goes through one operation of the document, which marks the
// document modified where the change is saved with the record and notifies exactly once; an
// operation that finds nothing to change does neither.

#include "CKorlavoDoc.h"
#include "PreviewPlacement.h"
#include "ScriptedPrompts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Pan = CKorlavoDoc::PanDirection;

struct OperationCase {
    const char *name;
    std::function<void(CKorlavoDoc &)> prepare;
    std::function<bool(CKorlavoDoc &)> operate; // whether it changed the records
    bool changes;
    bool modifies;
};

void PrintTo(const OperationCase &c, std::ostream *out)
{
    *out << c.name;
}

class DocumentOperations : public testing::TestWithParam<OperationCase> {};

TEST_P(DocumentOperations, MarkModifiedAsTheTableSaysAndNotifyOnce)
{
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    document.m_count = 3;
    document.m_name[1] = "second";
    document.m_image[2] = "\\r3.jpg";
    if (GetParam().prepare)
        GetParam().prepare(document);
    const QSignalSpy changed(&document, &CKorlavoDoc::RecordsChanged);

    EXPECT_EQ(GetParam().operate(document), GetParam().changes);
    EXPECT_EQ(changed.count(), GetParam().changes ? 1 : 0);
    EXPECT_EQ(document.IsModified(), GetParam().modifies);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, DocumentOperations,
    testing::Values(
        OperationCase{"count", nullptr,
                      [](CKorlavoDoc &d) {
                          d.CountRecord(1, "new name", "remark", {12, 178, 0.5, 2, 10, 0.2});
                          return d.m_name[1] == "new name" && d.m_param[1][0] == 12;
                      },
                      true, true},
        // A record added is empty until it is counted, and is not saved for itself.
        OperationCase{"add", nullptr,
                      [](CKorlavoDoc &d) { return d.AddRecord() && d.m_count == 4; }, true, false},
        OperationCase{"add beyond the last slot", [](CKorlavoDoc &d) { d.m_count = MAX_RECORDS; },
                      [](CKorlavoDoc &d) { return d.AddRecord(); }, false, false},
        OperationCase{"paste", nullptr,
                      [](CKorlavoDoc &d) {
                          d.PasteRecord(0, d.CopyRecord(1));
                          return d.m_name[0] == "second";
                      },
                      true, true},
        OperationCase{"delete", nullptr,
                      [](CKorlavoDoc &d) { return d.DeleteRecord(1) && d.m_count == 2; }, true,
                      true},
        OperationCase{"delete the only record", [](CKorlavoDoc &d) { d.m_count = 1; },
                      [](CKorlavoDoc &d) { return d.DeleteRecord(0); }, false, false},
        OperationCase{
            "move", nullptr,
            [](CKorlavoDoc &d) { return d.MoveRecordBy(1, -1) && d.m_name[0] == "second"; }, true,
            true},
        OperationCase{"move past the end", nullptr,
                      [](CKorlavoDoc &d) { return d.MoveRecordBy(2, 1); }, false, false},
        OperationCase{"choose a picture", nullptr,
                      [](CKorlavoDoc &d) {
                          d.ChoosePicture(0, "\\r1.jpg");
                          return d.m_image[0] == "\\r1.jpg";
                      },
                      true, true},
        OperationCase{"pan", nullptr,
                      [](CKorlavoDoc &d) {
                          const double before = d.m_offsetY[2];
                          return d.PanPicture(2, Pan::Up) && d.m_offsetY[2] > before;
                      },
                      true, true},
        OperationCase{"pan left", nullptr,
                      [](CKorlavoDoc &d) {
                          const double before = d.m_offsetX[2];
                          return d.PanPicture(2, Pan::Left) && d.m_offsetX[2] > before;
                      },
                      true, true},
        OperationCase{"pan beyond the limit", [](CKorlavoDoc &d) { d.m_offsetX[2] = -PAN_LIMIT; },
                      [](CKorlavoDoc &d) { return d.PanPicture(2, Pan::Right); }, false, false}),
    [](const testing::TestParamInfo<OperationCase> &info) {
        std::string name = info.param.name;
        for (char &c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The data folder is the document's: the record file's folder at each attach, and a first save
// gives an untitled document one that a later save leaves as it is.
TEST(DocumentDataFolder, FollowsTheFileUntilItHasOne)
{
    ScriptedPrompts prompts;
    CKorlavoDoc document(prompts);
    document.TakeDataFolderFromPath();
    EXPECT_TRUE(document.DataFolder().isEmpty());
    document.m_image[0] = "\\pic\\r1.jpg";
    EXPECT_EQ(document.PictureFile(0), "/pic/r1.jpg");

    document.SetPathName("/srv/reels/stock.krlv");
    EXPECT_EQ(document.DataFolder(), "/srv/reels");
    EXPECT_EQ(document.PictureFile(0), "/srv/reels/pic/r1.jpg");
    document.SetPathName("/home/u/copy.krlv");
    EXPECT_EQ(document.DataFolder(), "/srv/reels");

    document.TakeDataFolderFromPath();
    EXPECT_EQ(document.DataFolder(), "/home/u");
    document.m_image[0].clear();
    EXPECT_TRUE(document.PictureFile(0).isEmpty());
}

} // namespace
