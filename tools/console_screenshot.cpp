// Saves a picture of the home screen's console area: "Close Console" with "Clear" and
// "Save as…" beside it, and output that has run on below the view, so that the
// "new output ↓" control shows:
//   bash scripts/console-screenshot
#include "app/console_channel.h"
#include "app/console_panel.h"
#include "app/my_app.h"
#include "ui/navigation_stack.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: console_screenshot OUTPUT.png\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    MyApp window;
    window.resize(900, 600);
    window.show();

    QWidget *home = window.navigation().top();
    for (QAbstractButton *button : home->findChildren<QAbstractButton *>()) {
        if (button->text() == QStringLiteral("Open Console"))
            button->click();
    }
    auto *console = home->findChild<ConsoleChannel *>();
    for (const char *line : {"Run Server.", "Application Directory: C:\\ARK", "app id: 2430930",
                             "[S_API] SteamAPI_Init(): Loaded local 'steamclient64.dll'.",
                             "Server: \"My ARK Server\" has successfully started!"})
        console->write(QByteArray(line) + "\r\n");
    for (int minute = 1; minute <= 30; ++minute)
        console->write(QByteArrayLiteral("[2025.01.01-12.") + QByteArray::number(minute).rightJustified(2, '0')
                       + QByteArrayLiteral(".00:000] Saving world...\r\n"));

    QTimer::singleShot(200, &window, [home, path = QString::fromLocal8Bit(argv[1])] {
        const bool saved = home->findChild<ConsolePanel *>()->grab().save(path);
        QCoreApplication::exit(saved ? 0 : 1);
    });
    return QApplication::exec();
}
