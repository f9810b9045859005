#pragma once

#include "app/home_page.h"
#include "support/fake_child_control.h"
#include "support/https_server.h"
#include "support/zip_builder.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

class InstallDialog;
class PreferenceStore;

// The stage of an install: a home screen, the download server it is pointed
// at, the fake SteamCMD and a temporary disk. The preferences start as an
// anonymous install from "<disk>/steamcmd" into "<disk>/server".
class InstallFixture : public ::testing::Test {
public:
    // The content of the SteamCMD archive: the fake SteamCMD and a few files beside it.
    static QList<ZipEntry> steamCmdPackage();

protected:
    InstallFixture();
    ~InstallFixture() override;

    static const QByteArray archiveUrlPath;
    static const QString steamCmdOutput;
    void serveArchive(const QList<ZipEntry> &entries);

    std::string commandPathText() const;
    std::string steamCmdDirectory() const;
    std::string installDirectory() const;
    QString onDisk(const QString &relative) const { return disk.filePath(relative); }

    // Opens the install dialog, lets `edit` fill it, and presses "Confirm and Run".
    void confirmInstall(const std::function<void(InstallDialog &)> &edit = {});
    // Waits until the home screen is no longer busy and shows `count` console entries.
    void waitForEntries(qsizetype count);
    QStringList entries() const;

    static void setText(InstallDialog &dialog, const char *field, const QString &text);
    static void setAnonymous(InstallDialog &dialog, bool anonymous);

    PreferenceStore &store;
    QTemporaryDir disk;
    HttpsServer server;
    FakeChild steamCmd;
    QStringList signatureChecks;
    std::unique_ptr<MyHomePage> home;
};
