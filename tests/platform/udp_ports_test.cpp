// Which processes hold a UDP port, read from the system's own socket table
// against real sockets: this test's and a fake server's.
#include "platform/udp_ports.h"

#include "server/process_run.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A UDP port that was free a moment ago.
quint16 freeUdpPort()
{
    // Port 0 makes the system choose the port. The probe lets go of it when it goes out of scope,
    // so the caller gets a number it can bind or pass on, not a reservation.
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress::AnyIPv4, 0));
    return probe.localPort();
}

// A lookup that gave no answer counts as not holding, so a bare EXPECT_FALSE on this would pass on
// a failed lookup. The tests therefore assert has_value() first.
bool holds(const std::optional<std::vector<qint64>> &holders, qint64 process)
{
    return holders && std::find(holders->begin(), holders->end(), process) != holders->end();
}

struct BoundSocketCase {
    const char *name;
    QHostAddress address;
};

class UdpPortHolders : public ::testing::TestWithParam<BoundSocketCase> {};

TEST_P(UdpPortHolders, NameTheProcessThatBoundThePort)
{
    QUdpSocket socket;
    ASSERT_TRUE(socket.bind(GetParam().address, 0));
    const auto holders = udpPortHolders(socket.localPort());
    ASSERT_TRUE(holders.has_value());
    EXPECT_TRUE(holds(holders, QCoreApplication::applicationPid()));
}

// The last row binds one socket for IPv4 and IPv6 together, so a lookup that knew only plain IPv4
// sockets would miss it.
INSTANTIATE_TEST_SUITE_P(Address, UdpPortHolders,
                         ::testing::Values(BoundSocketCase{"EveryIPv4Address", QHostAddress(QHostAddress::AnyIPv4)},
                                           BoundSocketCase{"Loopback", QHostAddress(QHostAddress::LocalHost)},
                                           BoundSocketCase{"EveryAddressOfBothFamilies",
                                                           QHostAddress(QHostAddress::Any)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(UdpPortHoldersOfAFreePort, AreNone)
{
    const quint16 port = freeUdpPort();
    const auto holders = udpPortHolders(port);
    // An empty list means that nobody holds the port; an absent one means there was no answer.
    ASSERT_TRUE(holders.has_value());
    EXPECT_TRUE(holders->empty());
}

TEST(UdpPortHoldersOfAFakeServer, AreInItsTree)
{
    const quint16 port = freeUdpPort();
    // Set before start() for the server to read, and unset right after it so that nothing started
    // later sees them.
    qputenv("FAKE_SERVER_GAME_PORT", QByteArray::number(port));
    qputenv("FAKE_SERVER_RCON_PORT", "0");
    ProcessRun run(CommandLine{HARBRIX_FAKE_SERVER, {}});
    QByteArray output;
    QObject::connect(&run, &ProcessRun::outputArrived, [&output](const QByteArray &chunk) { output += chunk; });
    run.start();
    qunsetenv("FAKE_SERVER_GAME_PORT");
    qunsetenv("FAKE_SERVER_RCON_PORT");
    // Before this word the port may not be bound yet. Chunks are joined because the word can
    // arrive split.
    ASSERT_TRUE(QTest::qWaitFor([&output] { return output.contains("listening"); }, 10000));
    const std::vector<qint64> tree = run.processIds();
    const auto holders = udpPortHolders(port);
    ASSERT_TRUE(holders.has_value());
    // The process that binds may be a child of the one started, so any member of the tree will do.
    EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [&holders](qint64 process) { return holds(holders, process); }));
    EXPECT_FALSE(holds(holders, QCoreApplication::applicationPid()));
    run.endByForce();
    ASSERT_TRUE(QTest::qWaitFor([&run] { return !run.isRunning(); }, 10000));
}

}  // namespace
