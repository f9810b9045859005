/*
 * Starts the application: it checks for a display, applies the stored language, runs the window's
 * event loop and lets pending preference writes finish before it returns the exit code.
 */
#include "app/my_app.h"
#include "preferences/app_language.h"
#include "preferences/shared_preference_store.h"

#include <QApplication>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt aborts with a long plugin message; say it in one line instead.
bool hasDisplay()
{
#if defined(Q_OS_LINUX)
    const bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    return platformChosen || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char *argv[])
{
    // This must come before QApplication, whose constructor is what aborts without a display.
    if (!hasDisplay()) {
        std::fputs("harbrix: no display available (set DISPLAY or WAYLAND_DISPLAY, or run it under Xvfb).\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    // The window's constructor derives its settings folder from these names, so they are set
    // first.
    QApplication::setApplicationName(QStringLiteral("Harbrix"));
    QApplication::setOrganizationName(QStringLiteral("Harbrix"));
    applyLanguage(storedLanguageChoice());

    MyApp window;
    window.show();
    const int exitCode = QApplication::exec();
    SharedPreferenceStore::instance().finishPendingWrites(std::chrono::seconds(10));
    return exitCode;
}
