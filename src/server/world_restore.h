#pragma once

#include "server/world_backup.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class ProcessRegistry;
class WorldHold;

// Puts a backup of a server's world in place of its current world, while the
// server is stopped. The current world is backed up first, so a restore can
// be undone by another. The backup is unpacked beside SavedArks and swapped
// in only once it is whole: the old folder is moved aside, the new one takes
// its name, and only then is the old one removed. An entry that would land
// outside the world's folder is skipped. Started with a registry, the restore
// holds the world from its first step to its end, so that nothing starts the
// server or SteamCMD there meanwhile.
class WorldRestore final : public QObject {
    Q_OBJECT

public:
    WorldRestore(std::string installDir, QString archivePath, QObject *parent = nullptr);
    // A restore of the world of a server that `registry` follows.
    WorldRestore(ProcessRegistry &registry, std::string installDir, QString archivePath, QObject *parent = nullptr);
    ~WorldRestore() override;

    // Holds the world through the registry, or ends at once with why it
    // cannot be replaced now (the server runs, waits to restart, ...).
    void start();
    // Without a registry. `serverRuns`: whether the server of the install
    // directory runs now. A running server writes its world while it runs
    // and on exit, so then nothing is touched.
    void start(bool serverRuns);
    bool isFinished() const { return m_finished; }
    // The entries of the backup that were skipped as leaving the world's folder.
    const QStringList &skippedEntries() const { return m_skipped; }

signals:
    void progress(const QString &step);
    // Emitted once: what was restored and where the replaced world's backup is, or why nothing changed.
    void finished(const Result<QString> &restored);

private:
    void unpack();
    void finish(const Result<QString> &restored);

    ProcessRegistry *m_registry = nullptr;
    // Released as the restore ends, before it says so.
    std::unique_ptr<WorldHold> m_hold;
    std::string m_installDir;
    QString m_archivePath;
    QString m_currentWorldBackup;
    QPointer<WorldBackup> m_backup;
    QStringList m_skipped;
    bool m_started = false;
    bool m_finished = false;
};
