// The fixes the connection check makes: a firewall rule, a router forward and
// its removal. Each ends once, and the checks then run again to show what changed.
#include "hosting/connection_check.h"

#include "hosting/router_forwards.h"
#include "platform/background_work.h"

#include <algorithm>

// Does what the line offers at this moment, and ignores the call while a run or another fix is
// under way, when the lines and m_router may still change.
void ConnectionCheck::applyFix(Item item)
{
    if (isBusy())
        return;
    switch (line(item).fix) {
    case Fix::AllowInFirewall:
        return allowInFirewall();
    case Fix::ForwardOnRouter:
        return forwardOnRouter();
    case Fix::RemoveForward:
        return removeForward();
    case Fix::None:
    case Fix::InstallServer:
    case Fix::CopyJoinDetails:
        return;
    }
}

void ConnectionCheck::allowInFirewall()
{
    // Keeps the object busy until fixEnded(): a start() waits, and releaseWhenIdle() does not
    // delete the check while the work runs.
    m_fixRunning = true;
    runInBackground(
        this,
        [firewall = m_means.firewall, question = firewallQuestion()] { return firewall->allowGamePort(question); },
        [this](const Result<Done> &allowed) { fixEnded(Item::Firewall, allowed); });
}

void ConnectionCheck::forwardOnRouter()
{
    // Returning before the flag is set leaves the check idle, and no fixFinished follows.
    if (!m_router)
        return;
    m_fixRunning = true;
    const QString url = m_router->rootDescriptionUrl;
    runInBackground(
        this,
        [url, port = m_gamePort, local = m_router->localAddress,
         description = QStringLiteral("Harbrix: %1").arg(m_serverName)] {
            return upnp_router::addForward(url, port, local, description);
        },
        [this, url](const Result<Done, upnp_router::Failure> &added) {
            if (!added)
                return fixEnded(Item::Router, Failure{added.failure().reason});
            // The forward is recorded only after addForward has succeeded, in records read anew,
            // so that changes stored meanwhile are kept.
            std::vector<RouterForwardRecord> records = parseRouterForwards(settings().routerForwards());
            records.push_back({m_gamePort, url});
            settings().routerForwards(routerForwardsText(records));
            fixEnded(Item::Router, Done{});
        });
}

void ConnectionCheck::removeForward()
{
    if (!m_router)
        return;
    m_fixRunning = true;
    runInBackground(
        this, [url = m_router->rootDescriptionUrl, port = m_gamePort] { return upnp_router::removeForward(url, port); },
        [this](const Result<Done, upnp_router::Failure> &removed) {
            if (!removed)
                return fixEnded(Item::Router, Failure{removed.failure().reason});
            std::vector<RouterForwardRecord> records = parseRouterForwards(settings().routerForwards());
            // Erases every record of this port, so repeated forwards of one port leave none
            // behind.
            std::erase_if(records, [this](const RouterForwardRecord &record) { return record.port == m_gamePort; });
            settings().routerForwards(routerForwardsText(records));
            fixEnded(Item::Router, Done{});
        });
}

// Clears the flag first, as start() would otherwise only mark itself to run again. A released
// check is deleted without a new run; else the run started here also serves a start() that waited.
void ConnectionCheck::fixEnded(Item item, const Result<Done> &result)
{
    m_fixRunning = false;
    emit fixFinished(item, result);
    if (m_released)
        return deleteLater();
    m_startAgain = false;
    start();
}

// When busy, the check is deleted later by partEnded() or fixEnded().
void ConnectionCheck::releaseWhenIdle()
{
    m_released = true;
    if (!isBusy())
        deleteLater();
}
