// Saves a picture of one of the screens that edit paths and launch options, of the
// console area, or of the home screen while an install runs, to check their layout by eye:
//   screen_screenshot settings|clear|install|notice|console|installing|home|game OUTPUT.png [--language en|ja]
// The settings screen is shown over preferences of its own in memory, and the other
// screens keep theirs in a throwaway folder under a name of their own, so nothing the
// user has stored is read or changed.
#include "console/application_console.h"
#include "console/console_channel.h"
#include "app/console_panel.h"
#include "app/add_server_dialog.h"
#include "app/install_dialog.h"
#include "app/my_app.h"
#include "game_config/game_settings_page.h"
#include "ui/navigation_stack.h"
#include "preferences/app_language.h"
#include "preferences/memory_preference_store.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string_view>

namespace {

const std::string kInstallDir = "D:\\SteamLibrary\\steamapps\\common\\ARK Survival Ascended Dedicated Server";

// Saves `widget` once the hints have had time to settle.
int saveLater(QWidget *widget, const QString &path)
{
    QTimer::singleShot(800, widget, [widget, path] { QCoreApplication::exit(widget->grab().save(path) ? 0 : 1); });
    return QApplication::exec();
}

// Clicks the button of `root` that reads `text` (in English, as the sources
// give it, translated in `context`), if there is one.
void click(QWidget *root, const char *context, const char *text)
{
    const QString shown = QCoreApplication::translate(context, text);
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->text() == shown)
            button->click();
    }
}

// A SteamCMD stand-in that prints a few progress lines and works on for a while.
bool placeSteamCmd(const QString &directory)
{
    QFile script(directory + QStringLiteral("/steamcmd.exe"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\n"
                 "echo 'Redirecting stderr to steamcmd/logs/stderr.txt'\n"
                 "echo 'Loading Steam API...OK'\n"
                 "echo ' Update state (0x3) reconfiguring, progress: 0.00 (0 / 0)'\n"
                 "echo ' Update state (0x61) downloading, progress: 42.17 (5321474048 / 12619530240)'\n"
                 "sleep 5\n");
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The home screen with an install under way, its "Cancel Install" beside the console.
int saveInstalling(const QString &output)
{
    QTemporaryDir disk;
    if (!placeSteamCmd(disk.path()))
        return 1;
    MyApp window;
    window.resize(900, 600);
    window.show();
    QWidget *home = window.navigation().top();
    SharedPreferenceStore::instance().obtain(home, [&disk, home](PreferenceStore *store) {
        if (!store)
            return QCoreApplication::exit(1);
        SettingsService settings(*store);
        settings.commandPath(disk.path().toStdString());
        settings.server(firstServerId).appInstallDir(disk.filePath(QStringLiteral("server")).toStdString());
        settings.useAnonymousAccess(true);
        click(home, "MyHomePage", "Install Server");
        QTimer::singleShot(200, home, [home] {
            for (QDialog *dialog : home->findChildren<QDialog *>())
                click(dialog, "InstallDialog", "Confirm and Run");
        });
    });
    return saveLater(&window, output);
}

// The game settings screen on the file it seeds into a throwaway install directory.
int saveGameSettings(const QString &output)
{
    QTemporaryDir disk;
    NavigationStack stack;
    stack.resize(900, 640);
    SharedPreferenceStore::instance().obtain(&stack, [&disk, &stack](PreferenceStore *store) {
        if (!store)
            return QCoreApplication::exit(1);
        SettingsService settings(*store);
        settings.commandPath(disk.path().toStdString());
        settings.server(firstServerId).appInstallDir(disk.filePath(QStringLiteral("server")).toStdString());
        stack.push(new QWidget);
        stack.push(new GameSettingsPage);
        stack.show();
    });
    return saveLater(&stack, output);
}

}  // namespace

int main(int argc, char *argv[])
{
    const bool languageGiven = argc == 5 && std::string_view(argv[3]) == "--language";
    if (argc != 3 && !languageGiven) {
        std::fputs(
            "usage: screen_screenshot settings|clear|install|notice|console|installing|home|game|addserver OUTPUT.png "
            "[--language en|ja]\n",
            stderr);
        return 2;
    }
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("HarbrixScreens"));
    QApplication::setApplicationName(QStringLiteral("HarbrixScreens-%1").arg(QCoreApplication::applicationPid()));
    const QString screen = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    applyLanguage(languageGiven && std::string_view(argv[4]) == "ja" ? LanguageChoice::Japanese
                                                                     : LanguageChoice::English);

    if (screen == QStringLiteral("settings") || screen == QStringLiteral("clear")) {
        MemoryPreferenceStore store;
        SettingsService settings(store);
        settings.server(firstServerId).appInstallDir(kInstallDir);
        settings.loginId("steamuser");
        settings.password("hunter2");
        SettingsPage page([](const std::string &, const std::string &, const std::string &, const std::string &) {},
                          settings);
        page.resize(900, 720);
        page.show();
        if (screen == QStringLiteral("settings"))
            return saveLater(&page, output);
        click(&page, "SettingsPage", "Clear all preferences");
        auto *question = page.findChild<QMessageBox *>(QStringLiteral("clearConfirmation"));
        if (!question)
            return 1;
        return saveLater(question, output);
    }
    if (screen == QStringLiteral("install")) {
        QWidget parent;
        auto *dialog = new InstallDialog("C:\\steamcmd", {kInstallDir, "steamuser", "hunter2", "", false}, &parent);
        dialog->show();
        return saveLater(dialog, output);
    }
    if (screen == QStringLiteral("notice") || screen == QStringLiteral("console")) {
        MyApp window;
        window.resize(900, 600);
        window.show();
        QWidget *home = window.navigation().top();
        if (screen == QStringLiteral("console")) {
            // "Close Console" with "Clear" and "Save as…" beside it, and output that has
            // run on below the view, so that the "new output ↓" control shows.
            click(home, "MyHomePage", "Open Console");
            ConsoleChannel *console = &window.console().channel();
            for (const char *line : {"Run Server.", "Application Directory: C:\\ARK", "app id: 2430930",
                                     "[S_API] SteamAPI_Init(): Loaded local 'steamclient64.dll'.",
                                     "Server: \"My ARK Server\" has successfully started!"})
                console->write(QByteArray(line) + "\r\n");
            for (int minute = 1; minute <= 30; ++minute)
                console->write(QByteArrayLiteral("[2025.01.01-12.") +
                               QByteArray::number(minute).rightJustified(2, '0') +
                               QByteArrayLiteral(".00:000] Saving world...\r\n"));
            return saveLater(home->findChild<ConsolePanel *>(), output);
        }
        click(home, "MyHomePage", "Run Server");
        auto *notice = home->findChild<QDialog *>(QStringLiteral("runServerDialog"));
        if (!notice)
            return 1;
        return saveLater(notice, output);
    }
    if (screen == QStringLiteral("installing"))
        return saveInstalling(output);
    if (screen == QStringLiteral("home")) {
        MyApp window;
        window.resize(window.minimumSizeHint().expandedTo(QSize(640, 480)));
        window.show();
        return saveLater(&window, output);
    }
    if (screen == QStringLiteral("game"))
        return saveGameSettings(output);
    if (screen == QStringLiteral("addserver")) {
        MemoryPreferenceStore store;
        SettingsService settings(store);
        settings.server(firstServerId).clusterEnabled(true);
        settings.server(firstServerId).clusterId("k3v9q2m7x8c4t1za");
        QWidget parent;
        auto *dialog = new AddServerDialog(settings, &parent);
        dialog->show();
        return saveLater(dialog, output);
    }
    std::fputs("unknown screen: use settings, clear, install, notice, console, installing, home, game or addserver\n",
               stderr);
    return 2;
}
