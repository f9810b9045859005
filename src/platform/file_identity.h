#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Which file a path names: the same while the file is written to or renamed,
// another for a new file put in its place. A file's creation time cannot tell
// that: Windows gives a file created where another was just removed or renamed
// away the creation time of the one before it.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    bool operator==(const FileIdentity &) const = default;
};

// Nothing when there is no file at `path` or it cannot be asked.
std::optional<FileIdentity> fileIdentity(const QString &path);

// The path of the file or folder at `path` once every link on the way
// (symbolic link, junction) is followed; empty when there is none or it
// cannot be asked.
QString resolvedPath(const QString &path);
