#include "LabelReader.h"

#include "MeasuringPhoto.h"

LabelReader::~LabelReader()
{
    if (m_worker)
        m_worker->wait();
}

bool LabelReader::Read(const QString &path)
{
    if (Busy())
        return false;
    if (m_worker)
        m_worker->deleteLater();
    m_worker = QThread::create([this, path] {
        const auto photo = LoadMeasuringPhoto(path);
        m_loaded = photo.has_value();
        m_codes = photo ? ReadLabelCodes(photo->grey) : std::vector<LabelCode>();
    });
    m_worker->setParent(this);
    connect(m_worker, &QThread::finished, this, [this] { emit Finished(m_codes, m_loaded); });
    m_worker->start(QThread::LowPriority);
    return true;
}
