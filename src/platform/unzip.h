#pragma once

#include "platform/failure.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Looks at the finished file of an entry before it takes its place:
// `destination` is where it is going, `unpackedFile` the file beside it that
// holds its content. Done lets it take its place; a failure ends the
// unpacking, and the file is removed.
using UnpackedFileCheck = std::function<Result<Done>(const QString &destination, const QString &unpackedFile)>;

// The bounds of an unpacking, fit for a SteamCMD archive (about 2 MB that
// unpacks to about 4 MB) with much room to spare. An archive beyond them is
// refused before anything is written.
struct UnzipLimits {
    // All entries' content together: twice the largest download taken, as
    // programs shrink to about half.
    qint64 maxTotalSize = qint64(128) << 20;
    // All entries' content together against the archive's own size. Programs
    // and texts shrink to between a half and a tenth; an archive built to fill
    // the disk grows hundreds of times. Archives under `ratioFloor` unpacked
    // are small enough whatever their ratio.
    qint64 maxRatio = 100;
    qint64 ratioFloor = qint64(1) << 20;
};

// What an unpacking did: the entries that were skipped because they would have
// landed outside the target directory.
struct Unzipped {
    QStringList skippedEntries;
};

// Why an unpacking ended early, the destination of an entry whose file the
// check refused (it was removed), and the entries skipped before the end.
struct UnzipFailure {
    QString reason;
    QString refusedDestination;
    QStringList skippedEntries;
};

using UnzipResult = Result<Unzipped, UnzipFailure>;

// Unpacks the ZIP archive at `zipPath` into `targetDir` (both native paths), in
// the order of the archive's directory, reading each entry as a stream. An
// entry whose name is absolute, carries a drive letter or resolves (links
// followed) to a place outside `targetDir` is skipped. Each file is written
// beside its place and renamed onto it only when it is whole, its size and
// CRC-32 are right and `check` (when given) lets it through, so no file ever
// stands at its destination in part. Encrypted entries fail. The first failure
// ends the unpacking; the entries unpacked before it stay.
UnzipResult unzip(const QString &zipPath, const QString &targetDir, const UnpackedFileCheck &check = {},
                  const UnzipLimits &limits = {});
