#include "platform/upnp_router.h"

#include <QCoreApplication>

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

#include <string>

namespace upnp_router {
namespace {

// How long the local network is asked for a router: routers answer within a second.
constexpr int kDiscoveryMs = 2000;
// UPnP's answer to a question about a forward that does not exist.
constexpr int kNoSuchEntry = 714;
constexpr const char *kUdp = "UDP";

// One router's control address, found by its description; freed with it.
class Gateway final {
public:
    Gateway() = default;
    ~Gateway()
    {
        if (m_found)
            FreeUPNPUrls(&m_urls);
    }
    Gateway(const Gateway &) = delete;
    Gateway &operator=(const Gateway &) = delete;

    bool open(const QString &rootDescriptionUrl)
    {
        if (rootDescriptionUrl.isEmpty())
            return discover();
        m_found = UPNP_GetIGDFromUrl(rootDescriptionUrl.toUtf8().constData(), &m_urls, &m_data, m_localAddress,
                                     sizeof m_localAddress) == 1;
        return m_found;
    }

    const char *control() const { return m_urls.controlURL; }
    const char *service() const { return m_data.first.servicetype; }
    QString rootDescriptionUrl() const { return QString::fromUtf8(m_urls.rootdescURL); }
    QString localAddress() const { return QString::fromUtf8(m_localAddress); }

private:
    bool discover()
    {
        int error = 0;
        UPNPDev *devices = upnpDiscover(kDiscoveryMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
        if (!devices)
            return false;
        // 1: a connected router; 2: one that says it is not connected, whose external address shows why.
        const int found = UPNP_GetValidIGD(devices, &m_urls, &m_data, m_localAddress, sizeof m_localAddress);
        freeUPNPDevlist(devices);
        if (found == 1 || found == 2) {
            m_found = true;
        } else if (found != 0) {
            // Some other UPnP device: its URLs were filled in all the same.
            FreeUPNPUrls(&m_urls);
        }
        return m_found;
    }

    UPNPUrls m_urls{};
    IGDdatas m_data{};
    char m_localAddress[64] = {};
    bool m_found = false;
};

Failure notFound()
{
    return {Trouble::NotFound,
            QCoreApplication::translate("RouterForward",
                                        "No router on the local network answered UPnP (it may have UPnP turned off).")};
}

// `sentence` names what was refused, with %1 for UPnP's words and %2 for its code.
Failure refused(const QString &sentence, int code)
{
    return {Trouble::Refused, sentence.arg(QString::fromUtf8(strupnperror(code)), QString::number(code))};
}

}  // namespace

Result<Look, Failure> look(const QString &rootDescriptionUrl, quint16 port)
{
    Gateway gateway;
    if (!gateway.open(rootDescriptionUrl))
        return notFound();
    Look look;
    look.rootDescriptionUrl = gateway.rootDescriptionUrl();
    look.localAddress = gateway.localAddress();
    char external[40] = {};
    if (UPNP_GetExternalIPAddress(gateway.control(), gateway.service(), external) == UPNPCOMMAND_SUCCESS)
        look.externalAddress = QString::fromUtf8(external);
    const std::string portText = std::to_string(port);
    char client[40] = {};
    char clientPort[6] = {};
    char description[80] = {};
    char enabled[4] = {};
    char lease[16] = {};
    const int answer = UPNP_GetSpecificPortMappingEntry(gateway.control(), gateway.service(), portText.c_str(), kUdp,
                                                        nullptr, client, clientPort, description, enabled, lease);
    if (answer == UPNPCOMMAND_SUCCESS)
        look.forward = Forward{QString::fromUtf8(client), static_cast<quint16>(QByteArray(clientPort).toUInt()),
                               QString::fromUtf8(description)};
    else if (answer != kNoSuchEntry)
        return refused(QCoreApplication::translate("RouterForward",
                                                   "The router did not say which computer the port goes to: %1 (%2)."),
                       answer);
    return look;
}

Result<Done, Failure> addForward(const QString &rootDescriptionUrl, quint16 port, const QString &localAddress,
                                 const QString &description)
{
    Gateway gateway;
    if (!gateway.open(rootDescriptionUrl))
        return notFound();
    const std::string portText = std::to_string(port);
    const int answer =
        UPNP_AddPortMapping(gateway.control(), gateway.service(), portText.c_str(), portText.c_str(),
                            localAddress.toUtf8().constData(), description.toUtf8().constData(), kUdp, nullptr, "0");
    if (answer != UPNPCOMMAND_SUCCESS)
        return refused(QCoreApplication::translate("RouterForward", "The router refused the forward: %1 (%2)."),
                       answer);
    return Done{};
}

Result<Done, Failure> removeForward(const QString &rootDescriptionUrl, quint16 port)
{
    Gateway gateway;
    if (!gateway.open(rootDescriptionUrl))
        return notFound();
    const std::string portText = std::to_string(port);
    const int answer = UPNP_DeletePortMapping(gateway.control(), gateway.service(), portText.c_str(), kUdp, nullptr);
    // A forward that is gone already is what was asked for.
    if (answer != UPNPCOMMAND_SUCCESS && answer != kNoSuchEntry)
        return refused(QCoreApplication::translate("RouterForward", "The router did not remove the forward: %1 (%2)."),
                       answer);
    return Done{};
}

}  // namespace upnp_router
