#pragma once

#include "platform/failure.h"

#include <QString>

#include <optional>

// The router of the local network, as UPnP's Internet Gateway Device shows
// it. Every call speaks to the router alone (never to the internet) and
// blocks until it answers, within miniupnpc's own time limits: call them off
// the UI thread.
namespace upnp_router {

enum class Trouble {
    // No router answered UPnP: it has none, or it is turned off.
    NotFound,
    // The router answered, then refused or failed what it was asked.
    Refused,
};

using Failure = FailureOf<Trouble>;

// A forward of one of the router's UDP ports.
struct Forward {
    // Where it sends what arrives: a computer's address and port.
    QString internalClient;
    quint16 internalPort = 0;
    QString description;
};

struct Look {
    // Where the router's description was found: where later calls go.
    QString rootDescriptionUrl;
    // The router's address on the internet side; empty when it names none.
    QString externalAddress;
    // This PC's address on the router's network.
    QString localAddress;
    // The forward of the port asked about; nothing when there is none.
    std::optional<Forward> forward;
};

// Finds the router (at `rootDescriptionUrl`, or by asking the local network
// when it is empty) and what it does with UDP at `port`.
Result<Look, Failure> look(const QString &rootDescriptionUrl, quint16 port);
// Forwards UDP at `port` to the same port at `localAddress`, for good (no lease time).
Result<Done, Failure> addForward(const QString &rootDescriptionUrl, quint16 port, const QString &localAddress,
                                 const QString &description);
Result<Done, Failure> removeForward(const QString &rootDescriptionUrl, quint16 port);

}  // namespace upnp_router
