#include "PhotoAddition.h"

#include "AnsiText.h"
#include "PartSettingsFile.h"
#include "PartSettingsMessage.h"
#include "PartSettingsPath.h"
#include "PicturePath.h"
#include "ResourceStrings.h"
#include "ResourceText.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <cmath>

PhotoAddition::PhotoAddition(CKorlavoDoc &document, QWidget *window)
    : QObject(window), m_document(document), m_window(window), m_reader(new PhotoBatchReader(this))
{
    connect(m_reader, &PhotoBatchReader::Working, this, [this](int index) {
        m_progress->setLabelText(ResourceText(IDS_PHOTOS_PROGRESS)
                                     .arg(index + 1)
                                     .arg(m_photos.size())
                                     .arg(QFileInfo(m_photos[index]).fileName()));
    });
    connect(m_reader, &PhotoBatchReader::PhotoRead, this,
            [this](int index, const PhotoStreamLine &line) {
                m_document.RememberLabelPartNumber(m_document.PictureFileOf(m_stored[index]),
                                                   line.partNumber);
                // A photo that gave no count leaves the hub and the side unmeasured, so that its
                // record shows none and adds nothing to the totals.
                ReelRecordTable::Params params = line.params;
                if (!line.count)
                    params[PARAM_MIN_DIAMETER] = params[PARAM_SIDE_THICKNESS] = std::nan("");
                Take(index, params, line.name, line.review);
            });
    // A photo the helper died on keeps the current settings, and its name for one.
    connect(m_reader, &PhotoBatchReader::PhotoFailed, this, [this](int index) {
        Take(index, m_fallback, QFileInfo(m_photos[index]).completeBaseName(),
             {PhotoReview::NotRead});
    });
    connect(m_reader, &PhotoBatchReader::Finished, this, &PhotoAddition::Finish);
}

void PhotoAddition::Tell(const QString &message) const
{
    m_document.UserPrompts().MessageBox(message, Prompts::Buttons::Ok);
}

bool PhotoAddition::Start(const QStringList &photos, const ReelRecordTable::Params &fallback)
{
    if (Running() || photos.isEmpty())
        return false;
    const int room = m_document.RoomForRecords();
    if (photos.size() > room) {
        Tell(ResourceText(IDP_PHOTOS_TOO_MANY).arg(photos.size()).arg(room));
        return false;
    }
    // Every photo's path is checked before any work: the record file keeps code page 932.
    std::vector<Text> stored;
    QStringList absolute;
    for (const QString &photo : photos) {
        absolute << QFileInfo(photo).absoluteFilePath();
        const QString path = QString::fromStdString(MakeImagePathRelative(
            m_document.DataFolder().toStdString(), absolute.back().toStdString()));
        if (const QString outside = CharactersOutsideAnsi(path); !outside.isEmpty()) {
            Tell(ResourceText(IDP_PICTURE_PATH_NOT_ANSI, outside));
            return false;
        }
        stored.push_back(QStringToAnsi(path));
    }
    // A part settings file that does not read would leave every part unknown.
    const QString parts = PartSettingsPath();
    const PartSettingsFileRead read = LoadPartSettingsFile(QFile::encodeName(parts).toStdString());
    const auto *failure = std::get_if<PartSettingsFileFailure>(&read);
    if (failure && !failure->Missing()) {
        Tell(PartSettingsFailureMessage(parts, *failure) + ResourceText(IDS_PHOTOS_PARTS_TO_MEND));
        return false;
    }

    m_photos = absolute;
    m_stored = std::move(stored);
    m_fallback = fallback;
    m_done.clear();
    m_progress = new QProgressDialog(QString(), ResourceText(IDS_CANCEL), 0,
                                     static_cast<int>(m_photos.size()), m_window);
    m_progress->setWindowTitle(ResourceText(IDS_PHOTOS_TITLE));
    // Wide enough for its title and a long file name.
    m_progress->setMinimumWidth(m_progress->fontMetrics().horizontalAdvance(QString(40, u'写')));
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    connect(m_progress, &QProgressDialog::canceled, m_reader, &PhotoBatchReader::Cancel);
    m_progress->setValue(0);
    m_reader->Start({m_photos, failure ? QString() : parts, fallback});
    return true;
}

void PhotoAddition::Take(int index, const ReelRecordTable::Params &params, const QString &name,
                         const std::vector<PhotoReview> &review)
{
    const Text &stored = m_stored[static_cast<std::size_t>(index)];
    m_document.RememberPhotoReview(m_document.PictureFileOf(stored), review);
    // The helper reports the photos in order.
    m_done.push_back({params, QStringToAnsi(name), stored, {}});
    // A modal progress dialog handles events while it takes a value: not in the middle of
    // reading the helper's lines.
    QMetaObject::invokeMethod(m_progress, "setValue", Qt::QueuedConnection,
                              Q_ARG(int, static_cast<int>(m_done.size())));
}

void PhotoAddition::Finish()
{
    m_progress->deleteLater();
    m_progress = nullptr;
    const CKorlavoDoc::AddedRecords added = m_document.AddRecords(m_done);
    m_done.clear();
    emit Added(added.first, added.count);
}
