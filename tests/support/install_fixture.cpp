#include "support/install_fixture.h"

#include "console/console_lines.h"
#include "app/install_dialog.h"
#include "preferences/preference_keys.h"
#include "preferences/preference_store.h"
#include "preferences/settings_service.h"
#include "support/home_page_driver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace std::chrono_literals;

const QByteArray InstallFixture::archiveUrlPath = "/client/installer/steamcmd.zip";
const QString InstallFixture::steamCmdOutput = QStringLiteral("Success! App '2430930' fully installed.");

InstallFixture::InstallFixture() : store(loadedPreferenceStore())
{
    SettingsService settings(store);
    settings.useAnonymousAccess(true);
    settings.commandPath(commandPathText());
    settings.server(firstServerId).appInstallDir(installDirectory());
    settings.loginId("");
    settings.password("");
    store.setText(preference_keys::downloadHost.name, server.host().toStdString());
    steamCmd.setOutput(steamCmdOutput.toUtf8() + "\r\n");

    home = std::make_unique<MyHomePage>();
    InstallOptions options;
    options.checkSignature = [this](const QString &path) -> Result<Done> {
        signatureChecks.append(path);
        return Done{};
    };
    options.downloadStallTimeout = 2s;
    options.downloadTimeLimit = 5s;
    home->setInstallOptions(options);
    home->show();
    EXPECT_TRUE(QTest::qWaitFor([this] { return home->hasSettingsService(); }, 20000));
}

InstallFixture::~InstallFixture() = default;

QList<ZipEntry> InstallFixture::steamCmdPackage() { return ::steamCmdPackage(); }

void InstallFixture::serveArchive(const QList<ZipEntry> &entries)
{
    server.serve(archiveUrlPath, HttpResponse::ok(makeZip(entries)));
}

std::string InstallFixture::commandPathText() const { return onDisk(QStringLiteral("steamcmd")).toStdString(); }
std::string InstallFixture::steamCmdDirectory() const { return commandPathText() + "\\"; }
std::string InstallFixture::installDirectory() const { return onDisk(QStringLiteral("server")).toStdString(); }

void InstallFixture::confirmInstall(const std::function<void(InstallDialog &)> &edit)
{
    InstallDialog *dialog = openInstallDialog(*home);
    ASSERT_NE(dialog, nullptr);
    if (edit)
        edit(*dialog);
    QAbstractButton *confirm = buttonLabelled(dialog, QStringLiteral("Confirm and Run"));
    ASSERT_NE(confirm, nullptr);
    confirm->click();
}

void InstallFixture::waitForEntries(qsizetype count)
{
    const bool settled =
        QTest::qWaitFor([this, count] { return !home->isBusy() && home->consoleLines().size() >= count; }, 20000);
    EXPECT_TRUE(settled) << "busy: " << home->isBusy() << ", entries:\n"
                         << entries().join(QLatin1Char('\n')).toStdString();
}

QStringList InstallFixture::entries() const { return home->consoleLines().entries(); }

void InstallFixture::setText(InstallDialog &dialog, const char *field, const QString &text)
{
    auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(field));
    ASSERT_NE(edit, nullptr) << field;
    edit->setText(text);
}

void InstallFixture::setAnonymous(InstallDialog &dialog, bool anonymous)
{
    auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("useAnonymousAccess"));
    ASSERT_NE(box, nullptr);
    box->setChecked(anonymous);
}
