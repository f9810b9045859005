#include "server/server_lifecycle.h"

#include "server/translatable.h"

bool canChangeServerState(ServerState from, ServerState to)
{
    using enum ServerState;
    if (from == to)
        return false;
    switch (from) {
    case Stopped:
        return to == Starting || to == Updating;
    case Starting:
        return to == Ready || to == Stopping || to == Crashed || to == Stopped;
    case Ready:
        return to == Stopping || to == Crashed || to == Stopped;
    case Stopping:
        // A stop that did not happen leaves the server as it was.
        return to == Stopped || to == Starting || to == Ready || to == Crashed;
    case Updating:
        return to == Stopped || to == Starting;
    case Crashed:
        return to == Starting || to == WaitingToRestart || to == Updating || to == Stopped;
    case WaitingToRestart:
        return to == Starting || to == Stopped || to == Updating;
    }
    return false;
}

std::string_view serverStateName(ServerState state)
{
    switch (state) {
    case ServerState::Stopped:
        return QT_TRANSLATE_NOOP("ServerState", "Stopped");
    case ServerState::Starting:
        return QT_TRANSLATE_NOOP("ServerState", "Starting");
    case ServerState::Ready:
        return QT_TRANSLATE_NOOP("ServerState", "Ready");
    case ServerState::Stopping:
        return QT_TRANSLATE_NOOP("ServerState", "Stopping");
    case ServerState::Updating:
        return QT_TRANSLATE_NOOP("ServerState", "Updating");
    case ServerState::Crashed:
        return QT_TRANSLATE_NOOP("ServerState", "Crashed");
    case ServerState::WaitingToRestart:
        return QT_TRANSLATE_NOOP("ServerState", "Waiting to restart");
    }
    return {};
}

bool logSays(std::string_view lines, std::string_view text) { return lines.find(text) != std::string_view::npos; }
