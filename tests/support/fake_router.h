#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

// A router on 127.0.0.1 that answers UPnP's Internet Gateway Device as a home
// router does: its root description, and the SOAP calls GetExternalIPAddress,
// GetSpecificPortMappingEntry, AddPortMapping and DeletePortMapping of its
// WANIPConnection service, over HTTP on a port of its own. It serves on the
// thread it lives on, so a test waits on the event loop while the code under
// test calls it from a worker.
class FakeRouter final : public QObject {
    Q_OBJECT

public:
    struct Mapping {
        QString client;
        quint16 clientPort = 0;
        QString description;
    };

    explicit FakeRouter(QString externalAddress, QObject *parent = nullptr);

    // Where the root description is: what a UPnP client is given instead of discovering the router.
    QString rootDescriptionUrl() const;
    void setExternalAddress(const QString &address) { m_externalAddress = address; }
    // The router's forwards by "port/protocol" ("7777/UDP").
    const QMap<QString, Mapping> &mappings() const { return m_mappings; }
    void addMapping(quint16 port, const Mapping &mapping);
    // The SOAP actions asked, in order.
    const QStringList &actions() const { return m_actions; }

private:
    void serve();
    QByteArray answer(const QByteArray &request);
    QByteArray soapAnswer(const QByteArray &action, const QByteArray &body);

    QTcpServer m_server;
    QString m_externalAddress;
    QMap<QString, Mapping> m_mappings;
    QStringList m_actions;
};
