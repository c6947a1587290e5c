/*
 * Checks that PictureThumbnails answers nothing for a picture it has not made yet, makes it small
 * on another thread and emits Ready, then hands back the kept picture fitted inside the asked
 * size. A file that changes on disk is made again, and one that cannot be loaded ends as a null
 * picture.
 */
#include "PictureThumbnails.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(PictureThumbnails, AreMadeSmallOnAWorkerAndKeptUntilTheFileChanges)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath("photo.jpg");
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(picture.save(photo, "JPEG"));
    const QString small = folder.filePath("small.png");
    ASSERT_TRUE(picture.copy(0, 0, 40, 20).save(small));

    PictureThumbnails thumbnails(QSize(64, 64));
    QSignalSpy ready(&thumbnails, &PictureThumbnails::Ready);
    // Each first ask returns nothing and sets the work going; each finished picture emits Ready,
    // so two asks wait for two signals.
    EXPECT_EQ(thumbnails.Thumbnail(photo), std::nullopt);
    EXPECT_EQ(thumbnails.Thumbnail(small), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready.size() == 2; }, 20000));
    const std::optional<QImage> made = thumbnails.Thumbnail(photo);
    ASSERT_TRUE(made);
    // 1600 x 1200 fitted in 64 x 64 keeps its shape: 64 x 48; the 40 x 20 picture is already
    // smaller and is not enlarged.
    EXPECT_EQ(made->size(), QSize(64, 48));
    EXPECT_EQ(thumbnails.Thumbnail(small)->size(), QSize(40, 20));

    // A changed file is made afresh.
    ASSERT_TRUE(picture.copy(0, 0, 300, 600).save(photo, "JPEG"));
    // The rewritten 300 x 600 picture fitted in 64 x 64 becomes 32 x 64.
    EXPECT_EQ(thumbnails.Thumbnail(photo), std::nullopt);
    ASSERT_TRUE(ready.wait(20000));
    EXPECT_EQ(thumbnails.Thumbnail(photo)->size(), QSize(32, 64));
}

TEST(PictureThumbnails, WhatCannotBeLoadedGivesANullPicture)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    PictureThumbnails thumbnails(QSize(64, 64));
    QSignalSpy ready(&thumbnails, &PictureThumbnails::Ready);
    // A missing file gives a null picture at once, while a pipe goes to the worker first and is
    // null only after Ready.
    EXPECT_TRUE(thumbnails.Thumbnail(folder.filePath("missing.jpg"))->isNull());
    EXPECT_EQ(thumbnails.Thumbnail(fifo), std::nullopt);
    ASSERT_TRUE(ready.wait(20000));
    EXPECT_TRUE(thumbnails.Thumbnail(fifo)->isNull());
}

} // namespace
