// A world backup against Info-ZIP at the same level: a 1 GB save-like world
// (two large map files and many small player and tribe files, data that
// compresses about as a save does) archived by `zip -1 -r` and by WorldBackup
// in the same run. Reports both times and the backup's peak memory, measured
// in a child process that does nothing else. Goals: at most 1.5 times zip's
// time, at most 64 MB. Run:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHARBRIX_BUILD_BENCH=ON
//   cmake --build build/bench --target backup_bench && build/bench/bench/backup_bench
#include "server/world_backup.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;

// Words from a small vocabulary among random bytes: about 2:1 under deflate, as a save.
QByteArray saveLikeBlock(qint64 size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray data;
    data.reserve(size);
    while (data.size() < size) {
        const quint32 pick = random.generate();
        if (pick % 3 == 0)
            data += QByteArray::number(pick % 512) + "PrimalItemResource_Wood_C ";
        else
            data += char(pick >> 8);
    }
    data.truncate(size);
    return data;
}

bool writeFile(const QString &path, const QByteArray &block, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (qint64 written = 0; written < size; written += block.size())
        file.write(block.constData(), std::min<qint64>(block.size(), size - written));
    return file.flush();
}

// 1 GB: two maps of 600 and 300 MB, and 2,000 files of 50 KB.
bool makeWorld(const QString &savedArks)
{
    const QByteArray block = saveLikeBlock(4 * kMiB, 7);
    bool ok = writeFile(savedArks + QStringLiteral("/TheIsland_WP/TheIsland_WP.ark"), block, 600 * kMiB) &&
              writeFile(savedArks + QStringLiteral("/ScorchedEarth_WP/ScorchedEarth_WP.ark"), block, 300 * kMiB);
    for (int i = 0; ok && i < 2000; ++i)
        ok = writeFile(savedArks + QStringLiteral("/TheIsland_WP/%1.arkprofile").arg(76561198000000000LL + i),
                       saveLikeBlock(50 * 1024, static_cast<quint32>(i)), 50 * 1024);
    return ok;
}

// The child: one backup of the install directory, then its peak memory.
int backUpOnce(const std::string &installDir)
{
    const qint64 before = processStatusKiB("VmHWM");
    WorldBackup backup(installDir, {});
    int status = 1;
    QObject::connect(&backup, &WorldBackup::finished, [&status](const Result<QString> &archivePath) {
        if (!archivePath)
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(archivePath.failure().reason));
        status = archivePath ? 0 : 1;
        QCoreApplication::quit();
    });
    backup.start();
    QCoreApplication::exec();
    std::printf("%lld %lld\n", static_cast<long long>(before), static_cast<long long>(processStatusKiB("VmHWM")));
    return status;
}

double timed(QProcess &process, const QString &program, const QStringList &arguments, const QString &folder)
{
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.elapsed()) / 1000.0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--backup"))
        return backUpOnce(arguments[2].toStdString());

    QTemporaryDir install(QDir::currentPath() + QStringLiteral("/backup_bench-XXXXXX"));
    const QString saved = install.path() + QStringLiteral("/ShooterGame/Saved");
    std::printf("Writing a 1 GB world in %s\n", qPrintable(saved));
    if (!makeWorld(saved + QStringLiteral("/SavedArks"))) {
        std::fprintf(stderr, "cannot write the world\n");
        return 1;
    }

    double zipSeconds = -1;
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        std::printf("zip is not installed (scripts/setup --tests installs it): no comparison\n");
    } else {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        zipSeconds = timed(process, zip,
                           {QStringLiteral("-1"), QStringLiteral("-r"), QStringLiteral("-q"),
                            QStringLiteral("zip-1.zip"), QStringLiteral("SavedArks")},
                           saved);
        std::printf("zip -1 -r: %.2f s, %lld MB\n", zipSeconds,
                    QFileInfo(saved + QStringLiteral("/zip-1.zip")).size() / kMiB);
        QFile::remove(saved + QStringLiteral("/zip-1.zip"));
    }

    QProcess child;
    const double backupSeconds =
        timed(child, QCoreApplication::applicationFilePath(), {QStringLiteral("--backup"), install.path()}, saved);
    const QList<QByteArray> peaks = child.readAllStandardOutput().trimmed().split(' ');
    if (backupSeconds < 0 || peaks.size() != 2) {
        std::fprintf(stderr, "the backup failed\n");
        return 1;
    }
    const QFileInfoList archives =
        QDir(saved + QStringLiteral("/SavedArksBackups")).entryInfoList({QStringLiteral("*.zip")}, QDir::Files);
    const qint64 peakMb = peaks[1].toLongLong() / 1024;
    std::printf("WorldBackup: %.2f s, %lld MB; peak memory %lld MB (%lld MB before it started)\n", backupSeconds,
                archives.isEmpty() ? 0LL : archives[0].size() / kMiB, peakMb, peaks[0].toLongLong() / 1024);
    bool met = peakMb <= 64;
    if (zipSeconds > 0) {
        std::printf("WorldBackup takes %.2f times zip's time (goal: at most 1.5)\n", backupSeconds / zipSeconds);
        met = met && backupSeconds <= 1.5 * zipSeconds;
    }
    std::printf("%s\n", met ? "Goals met." : "Goals NOT met.");
    return met ? 0 : 2;
}
