#include "server/world_files.h"

#include "server/world_backup.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace {

// Deeper than any world the game writes; a bound even where links would lead
// on without ever meeting a folder twice.
constexpr int kMaxDepth = 64;

bool within(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

class WorldWalk final {
public:
    Result<WorldFiles> walk(const QString &savedArks)
    {
        const QString root = QFileInfo(savedArks).canonicalFilePath();
        m_roots.push_back(root);
        walkFolder(savedArks, root, QString(), QString());
        if (m_failure)
            return Failure{*m_failure};
        return std::move(m_result);
    }

private:
    // `link` is the link that led here, for the words of a failure, or empty.
    void walkFolder(const QString &path, const QString &canonical, const QString &prefix, const QString &link)
    {
        if (std::find(m_chain.begin(), m_chain.end(), canonical) != m_chain.end() ||
            static_cast<int>(m_chain.size()) >= kMaxDepth)
            return fail(WorldBackup::tr("%1 is a link to %2, a folder that holds it: the backup would never end.")
                            .arg(link.isEmpty() ? path : link, canonical));
        if (!QFileInfo(path).isReadable())
            return fail(WorldBackup::tr("Cannot read the folder %1.").arg(path));
        m_chain.push_back(canonical);
        const QFileInfoList entries =
            QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (m_failure)
                break;
            walkEntry(entry, prefix + entry.fileName());
        }
        m_chain.pop_back();
    }

    void walkEntry(const QFileInfo &entry, const QString &name)
    {
        if (isLink(entry))
            return walkLink(entry, name);
        if (entry.isDir())
            return walkFolder(entry.filePath(), entry.canonicalFilePath(), name + QLatin1Char('/'), QString());
        if (entry.isFile())
            return m_result.files.push_back({entry.filePath(), name, entry.size()});
        m_result.leftOut.append(WorldBackup::tr("%1 (not a regular file)").arg(name));
    }

    void walkLink(const QFileInfo &link, const QString &name)
    {
        const QString target = link.canonicalFilePath();
        if (target.isEmpty())
            return fail(
                WorldBackup::tr("%1 is a link to %2, which is missing.").arg(link.filePath(), link.symLinkTarget()));
        const QFileInfo resolved(target);
        if (resolved.isDir()) {
            m_roots.push_back(target);
            walkFolder(link.filePath(), target, name + QLatin1Char('/'), link.filePath());
            m_roots.pop_back();
            return;
        }
        if (!resolved.isFile())
            return m_result.leftOut.append(WorldBackup::tr("%1 (a link to %2, not a regular file)").arg(name, target));
        // A file outside the world is another's: copied here, a restore would
        // put a stale copy of it where the link was.
        if (std::none_of(m_roots.begin(), m_roots.end(), [&](const QString &root) { return within(target, root); }))
            return m_result.leftOut.append(
                WorldBackup::tr("%1 (a link to %2, a file outside the world)").arg(name, target));
        m_result.files.push_back({link.filePath(), name, resolved.size()});
    }

    void fail(const QString &reason)
    {
        if (!m_failure)
            m_failure = reason;
    }

    WorldFiles m_result;
    // Why the walk failed: the first reason, which ends it.
    std::optional<QString> m_failure;
    // The folders from the world's to the one walked, as the links resolve them.
    std::vector<QString> m_chain;
    // The world's folder and the folders the links walked through lead to.
    std::vector<QString> m_roots;
};

}  // namespace

Result<WorldFiles> worldFilesIn(const QString &savedArks) { return WorldWalk().walk(savedArks); }

bool isLink(const QFileInfo &info) { return info.isSymbolicLink() || info.isJunction(); }
