#pragma once

// The reels' pictures for the printed sheet: thumbnails at the resolution the sheet needs,
// made on worker threads by the one picture loader and kept in a cache of their own, so
// printing and previewing never decode a photo on the user-interface thread, and drawing the
// preview again decodes nothing.

#include "PictureThumbnails.h"
#include "StocktakeSheet.h"

#include <QObject>
#include <QSet>
#include <QStringList>

class SheetPictures : public QObject {
    Q_OBJECT
public:
    explicit SheetPictures(QObject *parent = nullptr);

    // Starts making the thumbnails of `paths`, in place of those asked for before.
    void Request(const QStringList &paths);
    int Total() const { return static_cast<int>(m_paths.size()); }
    int Done() const { return static_cast<int>(m_ready.size()); }
    bool AllReady() const { return Done() == Total(); }
    // What the sheet prints for a path: its thumbnail, or nothing while it is being made.
    SheetPicture Source();

signals:
    // Another thumbnail is made: `done` of `total`.
    void Progress(int done, int total);

private:
    void Take(const QString &path);

    PictureThumbnails m_thumbnails;
    QStringList m_paths;
    QSet<QString> m_ready;
};
