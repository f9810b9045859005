#include "platform/unzip.h"

#include "platform/byte_size.h"
#include "platform/file_writing.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>

namespace {

// The destination of an entry, or nothing when it would leave `targetDir`.
// Names are judged in the same way on every platform: either slash separates,
// and a leading separator or a drive letter makes a name absolute.
std::optional<QString> destinationOf(const QString &name, const QString &targetDir)
{
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char(':')))
        return std::nullopt;
    const QString root = QDir::cleanPath(targetDir);
    const QString destination = QDir::cleanPath(targetDir + QLatin1Char('/') + relative);
    const QString rootWithSeparator = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!destination.startsWith(rootWithSeparator) || destination.size() == rootWithSeparator.size())
        return std::nullopt;
    return destination;
}

// Where a write to `path` lands: the deepest part of it that exists with its
// links followed, then the rest as written. Nothing for a link to nowhere,
// since where a write through it goes cannot be known in advance.
std::optional<QString> resolved(const QString &path)
{
    QString existing = path;
    QStringList rest;
    QFileInfo info(existing);
    while (!info.exists()) {
        if (info.isSymbolicLink() || info.isJunction())
            return std::nullopt;
        const QString parent = info.path();
        if (parent == existing)
            return std::nullopt;
        rest.prepend(info.fileName());
        existing = parent;
        info = QFileInfo(existing);
    }
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + QLatin1Char('/') + rest.join(QLatin1Char('/')));
}

bool liesInside(const QString &path, const QString &root)
{
    const QString rootWithSeparator = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.startsWith(rootWithSeparator) && path.size() > rootWithSeparator.size();
}

bool isDirectoryEntry(const QString &name)
{
    return name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
}

bool isExecutable(const QuaZipFileInfo64 &info) { return info.getPermissions() & (QFile::ExeOwner | QFile::ExeUser); }

// The archive reader's error codes in words.
QString zipErrorText(int code)
{
    switch (code) {
    case UNZ_ERRNO:
        return QCoreApplication::translate("Unzip", "the archive file could not be read");
    case UNZ_BADZIPFILE:
        return QCoreApplication::translate("Unzip", "the archive's structure is damaged");
    case UNZ_CRCERROR:
        return QCoreApplication::translate("Unzip",
                                           "its content does not match its CRC-32 checksum, so the archive is damaged");
    case UNZ_PARAMERROR:
    case UNZ_INTERNALERROR:
        return QCoreApplication::translate("Unzip", "the archive reader failed on it");
    case Z_DATA_ERROR:
        return QCoreApplication::translate("Unzip", "its compressed data is damaged");
    case Z_BUF_ERROR:
        return QCoreApplication::translate("Unzip", "its compressed data ends too early");
    case Z_MEM_ERROR:
        return QCoreApplication::translate("Unzip", "there was not enough memory to decompress it");
    default:
        return QCoreApplication::translate("Unzip", "the archive reader failed with code %1").arg(code);
    }
}

// Every entry's content together, as the archive's directory declares it.
std::optional<quint64> declaredTotal(QuaZip &zip)
{
    quint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return std::nullopt;
        total += info.uncompressedSize;
        if (total < info.uncompressedSize)
            return std::numeric_limits<quint64>::max();
    }
    if (zip.getZipError() != UNZ_OK)
        return std::nullopt;
    return total;
}

// A file being unpacked: written beside its destination and renamed onto it
// when complete. Removed unless it took its place.
class PartFile final {
public:
    explicit PartFile(const QString &destination) : m_destination(destination) {}
    ~PartFile()
    {
        m_file.close();
        if (!m_placed && !m_file.fileName().isEmpty())
            QFile::remove(m_file.fileName());
    }
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    std::optional<QString> open(bool executable)
    {
        // A fresh name each try, created only if it is not there (links are not followed).
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_file.setFileName(
                m_destination +
                QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
                // Where the platform needs the mark to run a program, keep the archive's.
                if (executable)
                    m_file.setPermissions(m_file.permissions() | QFile::ExeOwner | QFile::ExeUser);
                return std::nullopt;
            }
        }
        const QString reason = fileFailureReason(m_file);
        m_file.setFileName(QString());
        return reason;
    }

    QFile &file() { return m_file; }

    std::optional<QString> place()
    {
        m_file.close();
        std::error_code error;
        // Replaces what stands there in one step.
        std::filesystem::rename(QFileInfo(m_file.fileName()).filesystemAbsoluteFilePath(),
                                QFileInfo(m_destination).filesystemAbsoluteFilePath(), error);
        if (error)
            return QString::fromStdString(error.message());
        m_placed = true;
        return std::nullopt;
    }

private:
    QString m_destination;
    QFile m_file;
    bool m_placed = false;
};

// What an unpacking has done so far, and the error that ended it.
struct Unpacking {
    QStringList skippedEntries;
    QString refusedDestination;
    std::optional<QString> error;
};

class Unpacker final {
public:
    Unpacker(QuaZip &zip, const UnpackedFileCheck &check, const UnzipLimits &limits)
        : m_zip(zip), m_check(check), m_limits(limits)
    {
    }

    // Unpacks the current entry to `destination`.
    std::optional<QString> unpackFile(const QuaZipFileInfo64 &info, const QString &destination, Unpacking &result)
    {
        if (info.isEncrypted())
            return QCoreApplication::translate("Unzip",
                                               "Cannot unpack %1: it is encrypted, which a SteamCMD archive never is.")
                .arg(info.name);
        if (info.method != 0 && info.method != Z_DEFLATED)
            return QCoreApplication::translate(
                       "Unzip", "Cannot unpack %1: it is compressed with method %2, which cannot be read; a SteamCMD "
                                "archive uses the usual method (deflate).")
                .arg(info.name)
                .arg(info.method);
        const QString parent = QFileInfo(destination).absolutePath();
        if (!QDir().mkpath(parent))
            return QCoreApplication::translate("Unzip", "Cannot create directory %1").arg(parent);

        PartFile part(destination);
        if (const std::optional<QString> error = part.open(isExecutable(info)))
            return QCoreApplication::translate("Unzip", "Cannot create file %1: %2").arg(destination, *error);
        if (std::optional<QString> error = copyContent(info, destination, part.file()))
            return error;
        if (m_check) {
            if (const Result<Done> checked = m_check(destination, part.file().fileName()); !checked) {
                result.refusedDestination = destination;
                return checked.failure().reason;
            }
        }
        if (const std::optional<QString> error = part.place())
            return QCoreApplication::translate("Unzip", "Cannot create file %1: %2").arg(destination, *error);
        return std::nullopt;
    }

private:
    std::optional<QString> copyContent(const QuaZipFileInfo64 &info, const QString &destination, QFile &file)
    {
        QuaZipFile entry(&m_zip);
        if (!entry.open(QIODevice::ReadOnly))
            return QCoreApplication::translate("Unzip", "Cannot read %1 from the archive: %2")
                .arg(info.name, zipErrorText(entry.getZipError()));
        std::array<char, 64 * 1024> buffer{};
        quint64 size = 0;
        uLong crc = crc32(0L, Z_NULL, 0);
        for (;;) {
            const qint64 read = entry.read(buffer.data(), static_cast<qint64>(buffer.size()));
            if (read < 0)
                return QCoreApplication::translate("Unzip", "Cannot read %1 from the archive: %2")
                    .arg(info.name, zipErrorText(entry.getZipError()));
            if (read == 0)
                break;
            size += static_cast<quint64>(read);
            m_unpacked += read;
            if (m_unpacked > m_limits.maxTotalSize)
                return QCoreApplication::translate(
                           "Unzip", "Cannot unpack %1: the archive holds more than %2, far more than SteamCMD; "
                                    "it is not unpacked further.")
                    .arg(info.name, byteSizeText(m_limits.maxTotalSize));
            crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer.data()), static_cast<uInt>(read));
            if (const Result<Done> written = writeAll(file, buffer.data(), read); !written)
                return QCoreApplication::translate("Unzip", "Cannot write file %1: %2")
                    .arg(destination, written.failure().reason);
        }
        entry.close();
        // Checked here rather than left to the reader, which compares the
        // checksum only when the entry has as many bytes as it declares.
        if (size != info.uncompressedSize)
            return QCoreApplication::translate(
                       "Unzip", "Cannot unpack %1: the archive declares %2 bytes, but it holds %3, so the archive is "
                                "damaged.")
                .arg(info.name)
                .arg(info.uncompressedSize)
                .arg(size);
        if (crc != info.crc)
            return QCoreApplication::translate("Unzip", "Cannot unpack %1: %2.")
                .arg(info.name, zipErrorText(UNZ_CRCERROR));
        if (entry.getZipError() != UNZ_OK)
            return QCoreApplication::translate("Unzip", "Cannot read %1 from the archive: %2")
                .arg(info.name, zipErrorText(entry.getZipError()));
        return std::nullopt;
    }

    QuaZip &m_zip;
    const UnpackedFileCheck &m_check;
    const UnzipLimits &m_limits;
    qint64 m_unpacked = 0;
};

std::optional<QString> checkLimits(QuaZip &zip, const QString &zipPath, const UnzipLimits &limits)
{
    const std::optional<quint64> total = declaredTotal(zip);
    if (!total)
        return QCoreApplication::translate("Unzip", "Cannot read the directory of %1: %2")
            .arg(zipPath, zipErrorText(zip.getZipError()));
    if (*total > static_cast<quint64>(limits.maxTotalSize))
        return QCoreApplication::translate(
                   "Unzip", "Cannot unpack %1: its entries would take %2, more than the %3 that SteamCMD may take.")
            .arg(zipPath,
                 byteSizeText(static_cast<qint64>(std::min<quint64>(*total, std::numeric_limits<qint64>::max()))),
                 byteSizeText(limits.maxTotalSize));
    const qint64 archiveSize = std::max<qint64>(QFileInfo(zipPath).size(), 1);
    if (static_cast<qint64>(*total) > limits.ratioFloor && static_cast<qint64>(*total) / archiveSize > limits.maxRatio)
        return QCoreApplication::translate(
                   "Unzip", "Cannot unpack %1: it would grow from %2 to %3, more than %4 times its size, which no "
                            "SteamCMD archive does.")
            .arg(zipPath, byteSizeText(archiveSize), byteSizeText(static_cast<qint64>(*total)))
            .arg(limits.maxRatio);
    return std::nullopt;
}

}  // namespace

static Unpacking unpack(const QString &zipPath, const QString &targetDir, const UnpackedFileCheck &check,
                        const UnzipLimits &limits)
{
    QFile archiveFile(zipPath);
    if (!archiveFile.open(QIODevice::ReadOnly))
        return {
            {}, {}, QCoreApplication::translate("Unzip", "Cannot open %1: %2").arg(zipPath, archiveFile.errorString())};
    QuaZip zip(&archiveFile);
    if (!zip.open(QuaZip::mdUnzip))
        return {{},
                {},
                QCoreApplication::translate("Unzip", "Cannot read %1: it is not a ZIP archive, or a damaged one")
                    .arg(zipPath)};

    Unpacking result;
    if ((result.error = checkLimits(zip, zipPath, limits)))
        return result;
    const std::optional<QString> root = resolved(QDir::cleanPath(targetDir));
    if (!root) {
        result.error =
            QCoreApplication::translate("Unzip", "Cannot unpack into %1: it is a link to nowhere").arg(targetDir);
        return result;
    }

    Unpacker unpacker(zip, check, limits);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            result.error = QCoreApplication::translate("Unzip", "Cannot read the directory of %1: %2")
                               .arg(zipPath, zipErrorText(zip.getZipError()));
            return result;
        }
        const std::optional<QString> destination = destinationOf(info.name, targetDir);
        // Judged again as the file system resolves it: a link already in the
        // folder must not carry an entry out of it.
        const std::optional<QString> landing = destination ? resolved(*destination) : std::nullopt;
        if (!landing || !liesInside(*landing, *root)) {
            result.skippedEntries.append(info.name);
            continue;
        }
        if (isDirectoryEntry(info.name)) {
            if (!QDir().mkpath(*destination)) {
                result.error = QCoreApplication::translate("Unzip", "Cannot create directory %1").arg(*destination);
                return result;
            }
            continue;
        }
        if ((result.error = unpacker.unpackFile(info, *destination, result)))
            return result;
    }
    if (zip.getZipError() != UNZ_OK)
        result.error = QCoreApplication::translate("Unzip", "Cannot read the directory of %1: %2")
                           .arg(zipPath, zipErrorText(zip.getZipError()));
    return result;
}

UnzipResult unzip(const QString &zipPath, const QString &targetDir, const UnpackedFileCheck &check,
                  const UnzipLimits &limits)
{
    Unpacking unpacked = unpack(zipPath, targetDir, check, limits);
    if (unpacked.error)
        return UnzipFailure{*unpacked.error, unpacked.refusedDestination, unpacked.skippedEntries};
    return Unzipped{unpacked.skippedEntries};
}
