// Saves a picture of the home screen with its console open, for the README:
//   bash scripts/screenshot
#include "console/application_console.h"
#include "console/console_channel.h"
#include "app/my_app.h"
#include "preferences/shared_preference_store.h"
#include "ui/navigation_stack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: home_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    // Preferences of its own, so that the picture shows a first start and never the user's settings.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("HarbrixScreens"));
    QApplication::setApplicationName(QStringLiteral("HarbrixScreens-%1").arg(QCoreApplication::applicationPid()));
    MyApp window;
    window.resize(900, 600);
    window.show();

    QWidget *home = window.navigation().top();
    for (QAbstractButton *button : home->findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("Open Console"))
            button->click();
    }
    ConsoleChannel *console = &window.console().channel();
    for (const char *line : {"Run Server.", "Application Directory: C:\\ARK", "app id: 2430930",
                             "[S_API] SteamAPI_Init(): Loaded local 'steamclient64.dll'.",
                             "Server: \"My ARK Server\" has successfully started!"})
        console->write(QByteArray(line) + "\r\n");

    // Drawn once the preferences have loaded, which the server list and Settings wait for.
    SharedPreferenceStore::instance().obtain(&window,
                                             [&window, path = QString::fromLocal8Bit(argv[1])](PreferenceStore *) {
                                                 QTimer::singleShot(200, &window, [&window, path] {
                                                     const bool saved = window.grab().save(path);
                                                     QCoreApplication::exit(saved ? 0 : 1);
                                                 });
                                             });
    return QApplication::exec();
}
