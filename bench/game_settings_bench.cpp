// How fast the game settings screen shows its form: from creating the screen
// to the first full form, for a real server file and for generated files of
// 1,000, 10,000 and 100,000 keys; one redraw after a check box toggle and after
// a keystroke in the search box at 100,000 keys; and the memory the screen
// holds per byte of the file.
//
// Run on the offscreen platform from a Release build:
//   QT_QPA_PLATFORM=offscreen build/bench/bench/game_settings_bench
#include "game_config/game_settings_page.h"
#include "game_config/game_settings_page_form.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "ui/navigation_stack.h"
#include "process_memory.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kToggles = 60;
constexpr int kKeystrokes = 40;

// Runs the event loop until `done` holds; the bench is no screen, so it may
// wait like this.
bool runUntil(const std::function<bool()> &done, int timeoutMilliseconds = 20000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > timeoutMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

PreferenceStore &preferenceStore()
{
    PreferenceStore *store = nullptr;
    QObject context;
    SharedPreferenceStore::instance().obtain(&context, [&store](PreferenceStore *loaded) { store = loaded; });
    runUntil([&store] { return store != nullptr; });
    return *store;
}

// Lays out and paints whatever is pending, as the next frame would.
void drawFrame(QWidget &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.repaint();
}

struct Summary {
    double median;
    double worst;
};

Summary summarize(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

void report(const char *what, const std::vector<double> &samples, double goal)
{
    const Summary summary = summarize(samples);
    std::printf("%-62s median %7.2f ms  worst %7.2f ms", what, summary.median, summary.worst);
    if (goal > 0)
        std::printf("  (goal %.0f ms: %s)", goal, summary.median <= goal ? "met" : "MISSED");
    std::printf("\n");
}

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// `keyCount` keys: the catalogued sections with a value for each kind of
// control, then sections of mod settings, a hundred keys each.
QByteArray generatedFile(int keyCount)
{
    QByteArray text = "[ServerSettings]\n";
    int keys = 0;
    const auto addKey = [&text, &keys](const QByteArray &key) {
        static const QByteArray values[] = {"True", "1.000000", "some text", "False"};
        text += key + '=' + values[keys % 4] + '\n';
        ++keys;
    };
    for (int index = 0; index < 300; ++index)
        addKey("ServerKey" + QByteArray::number(index));
    for (const char *key : {"DifficultyOffset", "serverPVE", "XPMultiplier", "TamingSpeedMultiplier",
                            "AllowFlyerCarryPvE", "HarvestAmountMultiplier", "DayCycleSpeedScale"})
        addKey(key);
    for (int section = 0; keys < keyCount; ++section) {
        text += "[Mod" + QByteArray::number(section) + "]\n";
        for (int index = 0; index < 100 && keys < keyCount; ++index)
            addKey("Setting" + QByteArray::number(index));
    }
    return text;
}

// CPU time of the calling (UI) thread in milliseconds: on a busy machine a
// frame's own work, without the time spent waiting for a core.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Opened {
    double formBuiltMilliseconds;
    double formDrawnMilliseconds;
};

Opened openOnce(NavigationStack &stack)
{
    QElapsedTimer elapsed;
    elapsed.start();
    auto *page = new GameSettingsPage;
    stack.push(page);
    runUntil([page] { return page->isLoaded() || !page->loadFailure().isEmpty(); });
    const double built = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    drawFrame(stack);
    const double drawn = static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    if (!page->isLoaded())
        std::fprintf(stderr, "loading failed: %s\n", qPrintable(page->loadFailure()));
    return {built, drawn};
}

void benchOpening(NavigationStack &stack, const char *name, double goal, int openings)
{
    std::vector<double> built;
    std::vector<double> drawn;
    for (int round = 0; round < openings; ++round) {
        const Opened opened = openOnce(stack);
        built.push_back(opened.formBuiltMilliseconds);
        drawn.push_back(opened.formDrawnMilliseconds);
        stack.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    report((std::string(name) + ": creation to form built").c_str(), built, 0);
    report((std::string(name) + ": creation to form laid out and painted").c_str(), drawn, goal);
}

void benchRedraws(NavigationStack &stack, const char *name, qint64 fileSize)
{
    const qint64 before = std::max<qint64>(0, processStatusKiB("VmRSS") * 1024);
    openOnce(stack);
    const qint64 after = std::max<qint64>(0, processStatusKiB("VmRSS") * 1024);
    std::printf("%-62s %7.1f MB for a %.1f MB file: %.1fx (goal 10x: %s)\n",
                (std::string(name) + ": memory the open screen holds").c_str(),
                static_cast<double>(after - before) / 1e6, static_cast<double>(fileSize) / 1e6,
                static_cast<double>(after - before) / static_cast<double>(fileSize),
                after - before <= 10 * fileSize ? "met" : "MISSED");

    auto *page = static_cast<GameSettingsPage *>(stack.top());
    QCheckBox *box = page->form()->checkBox("ServerSettings", "ServerKey0");
    std::vector<double> redraws;
    std::vector<double> redrawsCpu;
    for (int round = 0; round < kToggles; ++round) {
        QElapsedTimer elapsed;
        elapsed.start();
        const double cpuBefore = threadCpuMilliseconds();
        box->click();
        drawFrame(stack);
        redrawsCpu.push_back(threadCpuMilliseconds() - cpuBefore);
        redraws.push_back(static_cast<double>(elapsed.nsecsElapsed()) / 1e6);
    }
    report((std::string(name) + ": check box toggle to redrawn and painted").c_str(), redraws, 0);
    report((std::string(name) + ": the same, UI thread CPU time").c_str(), redrawsCpu, 16);

    // Typing "Setting12" and taking it back, one keystroke at a time: each
    // filters every row of the file.
    const QString typed = QStringLiteral("Setting12");
    const qsizetype length = typed.size();
    std::vector<double> keystrokes;
    std::vector<double> keystrokesCpu;
    for (int round = 0; round < kKeystrokes; ++round) {
        const qsizetype step = round % (2 * length);
        const QString text = typed.left(step < length ? step + 1 : 2 * length - step - 1);
        QElapsedTimer elapsed;
        elapsed.start();
        const double cpuBefore = threadCpuMilliseconds();
        page->searchField()->setText(text);
        drawFrame(stack);
        keystrokesCpu.push_back(threadCpuMilliseconds() - cpuBefore);
        keystrokes.push_back(static_cast<double>(elapsed.nsecsElapsed()) / 1e6);
    }
    report((std::string(name) + ": search keystroke to filtered and painted").c_str(), keystrokes, 0);
    report((std::string(name) + ": the same, UI thread CPU time").c_str(), keystrokesCpu, 16);
    stack.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char *argv[])
{
    // Preferences and files of the run's own; the user's stay untouched.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("HarbrixBench"));
    QApplication::setApplicationName(QStringLiteral("HarbrixBench"));

    QTemporaryDir workingDirectory;
    QDir::setCurrent(workingDirectory.path());
    QTemporaryDir install;
    SettingsService(preferenceStore()).server(firstServerId).appInstallDir(install.path().toStdString());
    const QString settingsFile =
        install.filePath(QStringLiteral("ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini"));
    // The host opens the settings of a server that is installed; the form of
    // one that is not also says so, measured once more below.
    const QString server = install.filePath(QStringLiteral("ShooterGame/Binaries/Win64/ArkAscendedServer.exe"));
    writeFile(server, "a stand-in for the server");

    NavigationStack stack;
    stack.resize(1000, 800);
    stack.push(new QWidget);
    stack.show();

    // `opening KEYS COUNT` opens the form COUNT times at KEYS generated keys and
    // nothing else, e.g. for counting its instructions under callgrind.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QStringLiteral("opening")) {
        writeFile(settingsFile, generatedFile(arguments[2].toInt()));
        benchOpening(stack, qPrintable(arguments[2] + QStringLiteral(" keys")), 0, arguments[3].toInt());
        return 0;
    }

    QFile realFile(QStringLiteral(BENCH_FIXTURES_DIR "/ini/server-with-mods.ini"));
    if (!realFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(realFile.fileName()));
        return 1;
    }
    writeFile(settingsFile, realFile.readAll());
    benchOpening(stack, "real file (server-with-mods.ini)", 150, 15);

    for (const int keys : {1000, 10000, 100000}) {
        const QByteArray text = generatedFile(keys);
        writeFile(settingsFile, text);
        const std::string name = QLocale(QLocale::English).toString(keys).toStdString() + " keys";
        benchOpening(stack, name.c_str(), keys == 10000 ? 150 : keys == 100000 ? 1000 : 0, keys == 100000 ? 5 : 15);
        if (keys == 100000)
            benchRedraws(stack, name.c_str(), text.size());
    }
    QFile::remove(server);
    writeFile(settingsFile, generatedFile(10000));
    benchOpening(stack, "10,000 keys, no server installed", 0, 15);
    return 0;
}
