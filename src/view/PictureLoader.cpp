/*
 * Opens a picture with POSIX calls so it can be checked before decoding: only a regular file
 * within MAX_PICTURE_FILE_BYTES reaches the image reader, and its stamp is recorded.
 */
#include "PictureLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PictureLoader::PictureLoader(const QString &path)
{
    // O_NONBLOCK keeps opening a FIFO or device from waiting; the S_ISREG test then refuses it.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat status {};
    // Once m_file opens the descriptor with AutoCloseHandle it owns it; on any failure here it is
    // closed by hand.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > MAX_PICTURE_FILE_BYTES ||
        !m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    m_stamp = StampOf(status);
    m_reader.setDevice(&m_file);
    m_reader.setAutoTransform(false);
    const QSize size = m_reader.size();
    // An unknown size counts as loadable; otherwise pixels times four is computed in 64 bits, so
    // 20000 × 20000 gives 1,600,000,000 without int overflow.
    m_loadable = !size.isValid() ||
                 std::int64_t{size.width()} * size.height() * 4 <= MAX_PICTURE_DECODED_BYTES;
}

QString PictureFileKey(const QString &path, const FileStamp &stamp)
{
    // A change in any field of the stamp changes the key.
    return QStringLiteral("%1|%2:%3:%4:%5.%6")
        .arg(path)
        .arg(stamp.device)
        .arg(stamp.inode)
        .arg(stamp.size)
        .arg(stamp.modifiedSeconds)
        .arg(stamp.modifiedNanoseconds);
}
