/*
 * Looks for a reason not to begin, first a running server and then a world held by a restore, so a
 * directory with both is refused with the server as the reason.
 */
#include "hosting/workflow_refusal.h"

#include "platform/duration_text.h"
#include "server/server_owner.h"

#include <QCoreApplication>

std::optional<WorkflowRefusal> refusalInUse(const ProcessRegistry &processes, const std::string &installDir)
{
    if (const ProcessRegistry::Entry *entry = processes.runningServerIn(installDir)) {
        const QString reason =
            QCoreApplication::translate("WorkflowRefusal", "A server started from %1 is running (since %2).")
                .arg(QString::fromStdString(entry->installDir), dateTimeText(entry->startedAt));
        return WorkflowRefusal{WorkflowRefusal::Kind::ServerRunning, reason, entry->id};
    }
    const ServerOwner *owner = processes.ownerOf(installDir);
    // A directory without an owner has nobody to ask, so it counts as not busy.
    if (const std::optional<QString> busy = owner ? owner->worldBusyReason() : std::nullopt)
        return WorkflowRefusal{WorkflowRefusal::Kind::WorldBusy, *busy};
    return std::nullopt;
}
