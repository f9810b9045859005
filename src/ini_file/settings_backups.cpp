/*
 * Copies a file into a folder beside it and finds the copies again by name alone, as no index is
 * kept. A name is made of the file's base name, a time stamp, a number where needed and the
 * suffix; listing takes it apart again and sorts by time and number. Each successful copy ends
 * with a trim, which works on a fresh list. Writing and reading share the time format and the name
 * helpers, so changing one of them makes existing backups unrecognisable.
 */
#include "ini_file/settings_backups.h"

#include "platform/file_writing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

// As long as the text it produces, 19 characters; takenAt relies on this to cut out the stamp by
// position.
const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");

// Only the last suffix is split off: `a.b.ini` gives the prefix `a.b-` and the suffix `.ini`.
QString namePrefix(const QString &filePath) { return QFileInfo(filePath).completeBaseName() + QLatin1Char('-'); }

QString suffixOf(const QString &filePath)
{
    const QString suffix = QFileInfo(filePath).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// The time in a backup's name, or an invalid time for another file, and the
// number that tells apart backups taken within one millisecond (1 for the first).
std::pair<QDateTime, int> takenAt(const QString &fileName, const QString &prefix, const QString &suffix)
{
    // Not enough by itself: a backup of `Game-User.ini` also starts with `Game-`, and is refused
    // below because no stamp follows that prefix.
    if (!fileName.startsWith(prefix) || !fileName.endsWith(suffix))
        return {};
    const QString stamp = fileName.mid(prefix.size(), kTimeFormat.size());
    // With the prefix `Game-` (5), the stamp (19) and the suffix `.ini` (4), a name of 30
    // characters leaves 2 for the rest, such as `-2`; one of 28 leaves none.
    const QString rest = fileName.mid(prefix.size() + kTimeFormat.size(),
                                      fileName.size() - prefix.size() - kTimeFormat.size() - suffix.size());
    bool numbered = false;
    const int number = rest.startsWith(QLatin1Char('-')) ? rest.mid(1).toInt(&numbered) : 1;
    if (!rest.isEmpty() && !numbered)
        return {};
    return {QDateTime::fromString(stamp, kTimeFormat), number};
}

void trim(const QString &filePath)
{
    const QList<SettingsBackups::Backup> backups = SettingsBackups::list(filePath);
    qint64 total = 0;
    for (qsizetype i = 0; i < backups.size(); ++i) {
        total += backups[i].size;
        // Sizes add up from the newest, so once the limit is passed every older backup goes too.
        // Sizes of 90, 80 and 50 MiB give sums of 90, 170 and 220, and the third is removed.
        const bool keep = i == 0 || (i < SettingsBackups::kKeptBackups && total <= SettingsBackups::kMaxTotalBytes);
        if (!keep)
            QFile::remove(backups[i].path);
    }
}

}  // namespace

QString SettingsBackups::folderOf(const QString &filePath)
{
    return QFileInfo(filePath).absoluteDir().filePath(QStringLiteral("backups"));
}

QString SettingsBackups::backUp(const QString &filePath, const QDateTime &now)
{
    QFile source(filePath);
    // Nothing to keep counts as success, so a caller can back up a file it is about to create.
    if (!source.exists())
        return {};
    const QString folder = folderOf(filePath);
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("SettingsBackups", "the folder \"%1\" cannot be created")
            .arg(QDir::toNativeSeparators(folder));
    errno = 0;
    if (!source.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("SettingsBackups", "the file cannot be read: ") +
               fileFailureReason(source, errno);
    const QByteArray bytes = source.readAll();

    // Two saves within one millisecond still get a backup each.
    const QString base = namePrefix(filePath) + now.toString(kTimeFormat);
    QString target = QDir(folder).filePath(base + suffixOf(filePath));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder).filePath(base + QStringLiteral("-%1").arg(n) + suffixOf(filePath));

    QSaveFile copy(target);
    errno = 0;
    // QSaveFile puts the data under the target name only on commit, so a failure before that
    // leaves no partial backup there.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush() || !copy.commit())
        return QCoreApplication::translate("SettingsBackups", "the backup \"%1\" cannot be written: %2")
            .arg(QDir::toNativeSeparators(target), fileFailureReason(copy, errno));
    // Runs after the commit, so old backups go only once the new one exists.
    trim(filePath);
    return {};
}

QList<SettingsBackups::Backup> SettingsBackups::list(const QString &filePath)
{
    const QString prefix = namePrefix(filePath);
    const QString suffix = suffixOf(filePath);
    std::vector<std::pair<std::pair<QDateTime, int>, Backup>> found;
    const QFileInfoList files = QDir(folderOf(filePath)).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        const std::pair<QDateTime, int> time = takenAt(file.fileName(), prefix, suffix);
        if (time.first.isValid())
            found.push_back({time, {file.absoluteFilePath(), time.first, file.size()}});
    }
    // Of two backups from the same millisecond, the one with the higher number is the later and
    // comes first.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<Backup> backups;
    for (const auto &entry : found)
        backups.append(entry.second);
    return backups;
}
