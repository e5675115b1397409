#include "plugin-api/picture_file.h"

#include <QFileInfo>

PictureFile::PictureFile(const QString& path, qint64 largest)
{
    SmallFileRead file = readSmallRegularFile(path, largest);
    m_fault = file.fault;
    if (m_fault != FileReadFault::None)
        return; // a reader without a device reads nothing, and says nothing on the console
    m_bytes = std::move(file.bytes);
    m_buffer.setBuffer(&m_bytes);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    m_reader.setFormat(QFileInfo(path).suffix().toLatin1());
}
