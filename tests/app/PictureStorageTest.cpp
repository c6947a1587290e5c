/*
 * Tests how a picture chosen for a record is stored and shown again. The fixture makes one-colour
 * PNG files under the test folder. It answers the scripted file prompt with a path and clicks the
 * select-image button. It then reads the data-path field and the colour at the centre of the
 * preview. The tests cover saving and reopening, a folder name with é, a refused picture name, and
 * opening a record file through a symbolic link.
 */
#include "LifecycleFixture.h"
#include "PictureFrame.h"

#include <QDir>
#include <QImage>

namespace {

class PictureStorage : public Lifecycle {
protected:
    // A picture of one colour; its path.
    QString MakePicture(const QString &name, QRgb colour) const
    {
        // mkpath makes the folders in the name, such as "reels/pic" for "reels/pic/a.png", so the
        // save does not fail for a missing folder.
        QDir(folder.path()).mkpath(QFileInfo(Path(name)).path());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(Path(name)));
        return Path(name);
    }

    void ChoosePicture(const QString &path)
    {
        // The scripted prompt gives this path to the next file dialog, and the click opens that
        // dialog.
        prompts.fileNames = {path};
        Click(IDC_SELECT_IMAGE);
    }

    QString DataPath() const
    {
        return qobject_cast<QLineEdit *>(frame().View()->Control(IDC_DATA_PATH))->text();
    }

    // The colour in the middle of the preview once the timer has drawn it.
    QRgb Shown() const
    {
        // A timer draws the preview, so the pixel is read only after PreviewPending turns false,
        // waiting up to 20 seconds.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !frame().View()->PreviewPending(); }, 20000));
        const QImage &surface =
            qobject_cast<PictureFrame *>(frame().View()->Control(IDC_PICTURE))->Surface();
        return surface.pixel(surface.rect().center());
    }

    void Reopen(const QString &path)
    {
        Trigger(ID_FILE_NEW);
        ASSERT_TRUE(app.OpenRecordFile(path));
    }
};

// The natural order: type, save as, choose pictures, save, and open the file again.
TEST_F(PictureStorage, PicturesChosenAfterTheFirstSaveAsAreFoundAgain)
{
    const QString inside = MakePicture("reels/pic/a.png", qRgb(10, 200, 30));
    const QString sibling = MakePicture("reels2/b.png", qRgb(200, 10, 30));
    EditRecord("reel");
    Click(IDC_ADD);
    prompts.fileNames = {Path("reels/set.krlv")};
    Trigger(ID_FILE_SAVE_AS);
    // Save as sets the data path to the record file's folder, and later picture paths are measured
    // from it.
    EXPECT_EQ(DataPath(), Path("reels"));

    ChoosePicture(sibling);
    // The added record is current. reels2/b.png lies outside reels, so its full path is kept.
    EXPECT_EQ(doc().Records().m_image[1], sibling.toStdString());
    auto *list = qobject_cast<QListWidget *>(frame().View()->Control(IDC_RECORD_LIST));
    list->setCurrentRow(0);
    ChoosePicture(inside);
    // a.png lies under reels, so it is stored relative to that folder with backslashes:
    // reels/pic/a.png becomes "\pic\a.png".
    EXPECT_EQ(doc().Records().m_image[0], "\\pic\\a.png");
    Trigger(ID_FILE_SAVE);

    Reopen(Path("reels/set.krlv"));
    EXPECT_EQ(Shown(), qRgb(10, 200, 30));
    list->setCurrentRow(1);
    EXPECT_EQ(Shown(), qRgb(200, 10, 30));
}

TEST_F(PictureStorage, FolderNamesOutsideCodePage932StillShowTheirPictures)
{
    MakePicture("café/pic/r1.png", qRgb(10, 200, 30));
    const QString file = MakeRecordFile("café/set.krlv", {"reel"});
    ASSERT_TRUE(app.OpenRecordFile(file));
    EXPECT_EQ(DataPath(), Path("café"));
    ChoosePicture(Path("café/pic/r1.png"));
    // Only the part below the data path is stored, so the é in the folder name never goes into the
    // record.
    EXPECT_EQ(doc().Records().m_image[0], "\\pic\\r1.png");
    EXPECT_EQ(Shown(), qRgb(10, 200, 30));
}

TEST_F(PictureStorage, PictureNameCodePage932CannotHoldIsRefusedNamingTheCharacters)
{
    ASSERT_TRUE(app.OpenRecordFile(MakeRecordFile("set.krlv", {"reel"})));
    ChoosePicture(MakePicture("r1.png", qRgb(10, 200, 30)));
    // The flag is cleared so the test can see that the refused choice leaves the document
    // unmodified.
    doc().SetModifiedFlag(false);

    ChoosePicture(MakePicture("señal€.png", qRgb(200, 10, 30)));
    EXPECT_EQ(prompts.Texts(), QStringList{"画像のパスに記録ファイルに保存できない文字 ñ€ "
                                           "が含まれています。名前を変えてから選択してください。"});
    // After the refusal, the earlier picture and its preview stay as they were.
    EXPECT_EQ(doc().Records().m_image[0], "\\r1.png");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(Shown(), qRgb(10, 200, 30));
}

TEST_F(PictureStorage, ALinkToARecordFileOpensItsTarget)
{
    MakePicture("reels/pic/r1.png", qRgb(10, 200, 30));
    ReelRecordTable table;
    table.m_image[0] = "\\pic\\r1.png";
    const auto bytes = WriteRecordFile(table);
    const QString target =
        MakeFile("reels/set.krlv", QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size())));
    QDir(folder.path()).mkpath("desk");
    // The relative link desk/link.krlv points to ../reels/set.krlv. Opening it resolves to the
    // target, so the path, caption, recent list and data path all name reels.
    ASSERT_TRUE(QFile::link("../reels/set.krlv", Path("desk/link.krlv")));

    ASSERT_TRUE(app.OpenRecordFile(Path("desk/link.krlv")));
    EXPECT_EQ(doc().PathName(), target);
    EXPECT_EQ(Caption(), "Korlavo - set.krlv");
    EXPECT_EQ(RecentEntries(), QStringList{target});
    EXPECT_EQ(DataPath(), Path("reels"));
    EXPECT_EQ(Shown(), qRgb(10, 200, 30));
}

} // namespace
