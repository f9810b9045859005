#include "server/last_word.h"

#include "server/server_lifecycle.h"

#include <array>
#include <utility>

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

// Whether `what` names `source` in the application's source language or in its language of now.
bool names(const QString &what, const char *context, const char *source)
{
    return what == QLatin1String(source) || what == QCoreApplication::translate(context, source);
}

// Whether `what` is the name of `state`.
bool isState(const QString &what, ServerState state)
{
    return names(what, "ServerState", serverStateName(state).data());
}

bool isAnyState(const QString &what)
{
    for (const ServerState state :
         {ServerState::Stopped, ServerState::Starting, ServerState::Ready, ServerState::Stopping, ServerState::Updating,
          ServerState::Crashed, ServerState::WaitingToRestart}) {
        if (isState(what, state))
            return true;
    }
    return false;
}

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
    // The newest state the server was left in, while it is one that ends a run.
    const ActivityHistory::Event *ended = nullptr;
    for (const ActivityHistory::Event &event : events) {
        for (const KindName &name : kKindNames) {
            if (!ended && names(event.what, "LastWord", name.source))
                return LastWord{name.kind, event.reason, event.time};
        }
        if (!isAnyState(event.what))
            continue;
        if (ended)
            // A run that ended, or could not begin, straight from its start never got ready.
            return isState(event.what, ServerState::Starting)
                       ? std::optional(LastWord{LastWord::Kind::StartFailed, ended->reason, ended->time})
                       : std::nullopt;
        if (!isState(event.what, ServerState::Stopped) && !isState(event.what, ServerState::Crashed))
            return std::nullopt;
        ended = &event;
    }
    return std::nullopt;
}
