#pragma once

#include "server/backup_record.h"
#include "platform/failure.h"
#include "server/backup_retention.h"

#include <QString>

#include <optional>

// The record of the archives the application wrote into the backups folder
// `folder` (a native path), kept in a folder of its own there so that the
// archives stay the only files beside one another. Nothing when a record is
// there but cannot be read; an empty one when there is none yet: archives
// that earlier versions made are then recorded nowhere, and only kept.
std::optional<BackupRecord> readBackupRecord(const QString &folder);

// Records the archive `name`, just written into `folder`, as the newest, then
// deletes the recorded archives that `limits` do not keep; `name` and every
// archive a restore made of the world it replaced are kept whatever the
// limits say. Done, or why the record could not be kept, and then nothing is
// deleted.
Result<Done> recordAndTrim(const QString &folder, const QString &name, BackupKind kind, const BackupLimits &limits);
