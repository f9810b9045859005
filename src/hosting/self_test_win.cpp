#include "hosting/self_test.h"

#include "platform/listening_ports.h"
#include "platform/signature_check.h"
#include "platform/wine_win.h"
#include "server/pseudo_console_win.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QTcpServer>

#include <windows.h>

#include <algorithm>
#include <array>

namespace {

QString wineVersion()
{
    using Version = const char *(__cdecl *)();
    const auto version = reinterpret_cast<Version>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    return version ? QStringLiteral("Wine ") + QString::fromLatin1(version()) : QStringLiteral("Wine");
}

// Servers' output arrives through a pseudo console; Wine has none that processes attach to.
SelfTestAnswer pseudoConsole(bool wine)
{
    PseudoConsole console;
    const bool opened = console.open();
    console.close();
    return {QStringLiteral("pseudo console (ConPTY)"),
            opened ? QStringLiteral("available") : QStringLiteral("not available"), opened != wine};
}

// The remote console's port is trusted only when the server's own processes hold
// it; a socket of this process shows whether the system names a port's owner.
SelfTestAnswer portOwner(bool wine)
{
    const QString facility = QStringLiteral("owner of a listening socket");
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return {facility, QStringLiteral("could not listen: ") + server.errorString(), false};
    const std::optional<PortListeners> listeners = listenersOn(server.serverPort());
    if (!listeners)
        return {facility, QStringLiteral("the system could not tell"), false};
    if (!listeners->listening)
        return {facility, QStringLiteral("the system lists no socket at the port"), false};
    if (!listeners->ownersKnown)
        return {facility, QStringLiteral("the system names no owner"), wine};
    const qint64 own = QCoreApplication::applicationPid();
    const bool named =
        std::find(listeners->processIds.begin(), listeners->processIds.end(), own) != listeners->processIds.end();
    return {facility, named ? QStringLiteral("this process") : QStringLiteral("another process"), named && !wine};
}

// SteamCMD runs only when Valve's signature checks out. A system file signed by
// Microsoft shows that the check verifies a real signature and reads its
// signer: it must fail as "not signed by Valve"; under Wine, whose system files
// carry no signature, as "no valid signature".
SelfTestAnswer signatureCheck(bool wine)
{
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    const QString explorer = QDir(QString::fromWCharArray(folder.data(), static_cast<qsizetype>(length)))
                                 .filePath(QStringLiteral("explorer.exe"));
    const Result<Done> checked = checkValveSignature(explorer);
    const QString facility = QStringLiteral("signature check of ") + QDir::toNativeSeparators(explorer);
    if (checked)
        return {facility, QStringLiteral("signed by Valve"), false};
    const QString why = checked.failure().reason;
    const bool expected = why.contains(wine ? QStringLiteral("has no valid signature")
                                            : QStringLiteral("is not signed by Valve (signer: Microsoft"));
    return {facility, why, expected};
}

}  // namespace

SelfTestReport runSelfTest()
{
    const bool wine = runningUnderWine();
    return {wine ? wineVersion() : QStringLiteral("Windows"),
            {pseudoConsole(wine), portOwner(wine), signatureCheck(wine)}};
}
