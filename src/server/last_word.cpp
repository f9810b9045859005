#include "server/last_word.h"

#include "server/server_lifecycle.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

struct KindName {
    LastWord::Kind kind;
    const char *source;
};

constexpr std::array kKindNames{
    KindName{LastWord::Kind::UpdateFailed, QT_TRANSLATE_NOOP("LastWord", "Update failed")},
    KindName{LastWord::Kind::CrashRestartsGivenUp, QT_TRANSLATE_NOOP("LastWord", "Crash restarts given up")},
    KindName{LastWord::Kind::StartFailed, QT_TRANSLATE_NOOP("LastWord", "Start failed")},
};

// A name as an event may have been recorded with it: in the application's
// source language or in its language of now.
struct RecordedName {
    QLatin1String source;
    QString translated;

    bool names(const QString &what) const { return what == source || what == translated; }
};

RecordedName recordedName(const char *context, const char *source)
{
    return {QLatin1String(source), QCoreApplication::translate(context, source)};
}

RecordedName stateName(ServerState state) { return recordedName("ServerState", serverStateName(state).data()); }

}  // namespace

QString LastWord::eventName(Kind kind)
{
    for (const KindName &name : kKindNames) {
        if (name.kind == kind)
            return tr(name.source);
    }
    return {};
}

std::optional<LastWord> lastWordOf(const QList<ActivityHistory::Event> &events)
{
    // Translated once: a server's history holds hundreds of events, each compared with every name.
    std::vector<std::pair<LastWord::Kind, RecordedName>> kinds;
    for (const KindName &name : kKindNames)
        kinds.emplace_back(name.kind, recordedName("LastWord", name.source));
    const RecordedName stopped = stateName(ServerState::Stopped);
    const RecordedName starting = stateName(ServerState::Starting);
    const RecordedName crashed = stateName(ServerState::Crashed);
    std::vector<RecordedName> states{stopped, starting, crashed};
    for (const ServerState state :
         {ServerState::Ready, ServerState::Stopping, ServerState::Updating, ServerState::WaitingToRestart})
        states.push_back(stateName(state));
    const auto isAnyState = [&states](const QString &what) {
        return std::any_of(states.begin(), states.end(),
                           [&what](const RecordedName &state) { return state.names(what); });
    };

    // The newest state the server was left in, while it is one that ends a run.
    const ActivityHistory::Event *ended = nullptr;
    for (const ActivityHistory::Event &event : events) {
        for (const auto &[kind, name] : kinds) {
            if (!ended && name.names(event.what))
                return LastWord{kind, event.reason, event.time};
        }
        if (!isAnyState(event.what))
            continue;
        if (ended)
            // A run that ended, or could not begin, straight from its start never got ready.
            return starting.names(event.what)
                       ? std::optional(LastWord{LastWord::Kind::StartFailed, ended->reason, ended->time})
                       : std::nullopt;
        if (!stopped.names(event.what) && !crashed.names(event.what))
            return std::nullopt;
        ended = &event;
    }
    return std::nullopt;
}
