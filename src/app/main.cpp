#include "app/first_paint_report.h"
#include "app/my_app.h"
#include "hosting/self_test.h"
#include "platform/parent_console.h"
#include "platform/single_instance.h"
#include "preferences/app_language.h"
#include "preferences/shared_preference_store.h"
#include "ui/after_first_paint.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// Read as the PNG it is: left to find the format, Qt loads every image format
// plugin first to ask whether it reads this one, which holds the first frame back.
QIcon ownIcon()
{
    QImageReader reader(QStringLiteral(":/icons/harbrix.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

// A second Harbrix would follow the same servers as the first: it asks the
// first to show its window instead, and ends.
int bringFirstForward(SingleInstance &instance)
{
    QObject::connect(&instance, &SingleInstance::forwardAskEnded, &instance, [](bool taken) {
        std::fputs(taken ? "Harbrix is already running; its window was brought forward.\n"
                         : "Harbrix is already running, but its window did not answer.\n",
                   stderr);
        QCoreApplication::exit(taken ? EXIT_SUCCESS : EXIT_FAILURE);
    });
    instance.askFirstToComeForward();
    return QCoreApplication::exec();
}

// `harbrix --self-test`: what the Windows facilities that the test suite cannot
// reach under Wine answer here; exits 0 only when each is as expected.
int selfTest(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    writeToParentConsole();
    const SelfTestReport report = runSelfTest();
    std::fputs(qUtf8Printable(report.text()), stdout);
    std::fflush(stdout);
    return report.passed() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--self-test") == 0)
        return selfTest(argc, argv);
    if (!hasDisplay()) {
        std::fputs("harbrix: no display available (set DISPLAY or WAYLAND_DISPLAY, or run it under Xvfb).\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Harbrix"));
    QApplication::setOrganizationName(QStringLiteral("Harbrix"));
    QApplication::setWindowIcon(ownIcon());
    SingleInstance instance(applicationConfigFolder());
    const SingleInstance::Outcome outcome = instance.takeLock();
    switch (outcome) {
    case SingleInstance::Outcome::AnotherRuns:
        return bringFirstForward(instance);
    case SingleInstance::Outcome::Unguarded:
        std::fprintf(stderr, "harbrix: cannot make sure that Harbrix runs only once: %s\n",
                     qUtf8Printable(instance.failure()));
        break;
    case SingleInstance::Outcome::First:
        break;
    }
    applyLanguage(storedLanguageChoice());

    MyApp window;
    QObject::connect(&instance, &SingleInstance::comeForwardAsked, &window, &MyApp::comeForward);
    FirstPaintReport::installIfAsked(window);
    // Started at sign-in ("--tray"), it waits in the tray for the host to open it.
    window.showAtStart(QCoreApplication::arguments().contains(QStringLiteral("--tray")));
    // The lock refuses a second start from the beginning; one that asks before
    // this listens asks again until it does.
    if (outcome == SingleInstance::Outcome::First)
        runAfterFirstPaint(window, [&instance] { instance.listen(); });
    const int exitCode = QApplication::exec();
    SharedPreferenceStore::instance().finishPendingWrites(std::chrono::seconds(10));
    return exitCode;
}
