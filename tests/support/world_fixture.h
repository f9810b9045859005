#pragma once

#include "platform/native_path.h"
#include "server/world_location.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

// A server's install directory with a world in it, as the game leaves it.
class WorldFixture {
public:
    std::string installDir() const { return m_dir.path().toStdString(); }
    QString savedArks() const { return nativePath(savedArksPath(installDir())); }
    QString backupsFolder() const { return nativePath(worldBackupsPath(installDir())); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    static void writeFile(const QString &path, const QByteArray &content)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(content), content.size());
    }

    void writeWorldFile(const QString &relative, const QByteArray &content)
    {
        writeFile(savedArks() + QLatin1Char('/') + relative, content);
    }

    // Two maps with their saves, players and tribes, and a hidden file.
    void writeWorld(const QByteArray &variant = "first")
    {
        writeWorldFile(QStringLiteral("TheIsland_WP/TheIsland_WP.ark"), noise(3 << 20, 1) + variant);
        writeWorldFile(QStringLiteral("TheIsland_WP/76561198000000001.arkprofile"), "player " + variant);
        writeWorldFile(QStringLiteral("TheIsland_WP/1234567.arktribe"), QByteArray());
        writeWorldFile(QStringLiteral("ScorchedEarth_WP/ScorchedEarth_WP.ark"), noise(200000, 2) + variant);
        writeWorldFile(QStringLiteral("ScorchedEarth_WP/.hidden"), "hidden " + variant);
    }

    // Every file below `folder` by its path there, with its content.
    static QMap<QString, QByteArray> filesUnder(const QString &folder)
    {
        QMap<QString, QByteArray> files;
        const QDir root(folder);
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next();
            QFile content(file);
            EXPECT_TRUE(content.open(QIODevice::ReadOnly)) << file.toStdString();
            files.insert(root.relativeFilePath(file), content.readAll());
        }
        return files;
    }

    QStringList backups() const
    {
        return QDir(backupsFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Data that compresses as a save does: words from a small vocabulary among random bytes.
    static QByteArray noise(qsizetype size, quint32 seed)
    {
        QRandomGenerator random(seed);
        QByteArray data;
        data.reserve(size);
        while (data.size() < size) {
            const quint32 pick = random.generate();
            if (pick % 4 == 0)
                data += QByteArray::number(pick % 64) + "Dino_Character_BP_C ";
            else
                data += char(pick >> 8);
        }
        data.truncate(size);
        return data;
    }

private:
    QTemporaryDir m_dir;
};
