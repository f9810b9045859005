#pragma once

#include "server/activity_history.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

// Why a server that is down stays down until the host acts: what its row says
// of it across restarts of Harbrix, read back from its history, with the step
// that would help next.
struct LastWord {
    Q_DECLARE_TR_FUNCTIONS(LastWord)

public:
    enum class Kind {
        // An update failed: the server was not started on the old build.
        UpdateFailed,
        // It crashed more often than its crash restarts allow.
        CrashRestartsGivenUp,
        // It could not be started, or ended before it was ready.
        StartFailed,
    };

    Kind kind;
    QString reason;
    QDateTime time;

    // The name of the history event that leaves it, in the language of now.
    static QString eventName(Kind kind);
};

// The last word of a server whose events (newest first) are `events`: the
// newest event that leaves one, or a run that ended (or could not begin) while
// it was starting; nothing when it started, was installed or was updated
// since. An event recorded in the source language is read as well as one in
// the language of now.
std::optional<LastWord> lastWordOf(const QList<ActivityHistory::Event> &events);
