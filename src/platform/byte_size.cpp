#include "platform/byte_size.h"

#include <QCoreApplication>

QString byteSizeText(qint64 bytes)
{
    constexpr qint64 kilobyte = 1024;
    constexpr qint64 megabyte = 1024 * kilobyte;
    constexpr qint64 gigabyte = 1024 * megabyte;
    if (bytes < kilobyte)
        return QCoreApplication::translate("ByteSize", "%1 bytes").arg(bytes);
    if (bytes < megabyte)
        return QCoreApplication::translate("ByteSize", "%1 KB").arg(bytes / kilobyte);
    if (bytes < gigabyte)
        return QCoreApplication::translate("ByteSize", "%1 MB").arg(static_cast<double>(bytes) / megabyte, 0, 'f', 1);
    return QCoreApplication::translate("ByteSize", "%1 GB").arg(static_cast<double>(bytes) / gigabyte, 0, 'f', 1);
}
