#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What an unpacking did: the entries that were skipped because they would have
// landed outside the target directory, and the error that ended it, if any.
struct UnzipResult {
    QStringList skippedEntries;
    std::optional<QString> error;
};

// Unpacks the ZIP archive at `zipPath` into `targetDir` (both native paths), in
// the order of the archive's directory. An entry whose name is absolute, carries
// a drive letter or resolves to a place outside `targetDir` is skipped. The
// first failure ends the unpacking; the entries unpacked before it stay.
UnzipResult unzip(const QString &zipPath, const QString &targetDir);
