// The system's Windows Firewall where there is one (Windows, and Wine, which
// runs the Windows tests), and the stand-in elsewhere: neither claims that a
// port nobody opened is open, and neither passes netsh a value that would
// end early and add options of its own.
#include "platform/windows_firewall.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

FirewallQuestion questionAbout(const QString &executable)
{
    FirewallQuestion question;
    question.executablePath = executable;
    // A port and a program nobody has a rule for.
    question.gamePort = 47913;
    question.remoteConsolePort = 47914;
    question.ruleName = QStringLiteral("Harbrix test");
    return question;
}

TEST(WindowsFirewall, NeverTakesAPortNobodyOpenedAsOpen)
{
    const std::unique_ptr<WindowsFirewall> firewall = makeWindowsFirewall();
    const FirewallReading reading =
        firewall->read(questionAbout(QDir::temp().filePath(QStringLiteral("nobody/ArkAscendedServer.exe"))));
    EXPECT_NE(reading.gamePort, FirewallVerdict::Allowed);
    EXPECT_FALSE(reading.remoteConsoleOpen);
    // Not knowing says why.
    if (reading.gamePort == FirewallVerdict::CouldNotTell) {
        EXPECT_FALSE(reading.why.isEmpty());
    }
}

TEST(WindowsFirewall, RefusesAPathThatWouldEndTheValueEarlyWithoutAsking)
{
    const std::unique_ptr<WindowsFirewall> firewall = makeWindowsFirewall();
    const Result<Done> added =
        firewall->allowGamePort(questionAbout(QStringLiteral("C:\\ARK\" localport=any \"\\ArkAscendedServer.exe")));
    ASSERT_FALSE(added);
    EXPECT_FALSE(added.failure().reason.isEmpty());
}

}  // namespace
