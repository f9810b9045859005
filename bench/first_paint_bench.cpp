// Start-up to the first paint: the harbrix executable against a bare Qt Widgets
// window (the anchor) and, for reference, the same window with one label, each
// started 7 times, alternating, in one run, from a home of its own whose
// preferences hold a few servers and whose history holds their events. Prints the medians, their ratio, and how many times Harbrix's
// window was painted before it settled. Run (offscreen, or under Xvfb with
// QT_QPA_PLATFORM=xcb and DISPLAY set):
//   cmake --build build/bench --target first_paint_bench first_paint_anchor harbrix
//   QT_QPA_PLATFORM=offscreen dbus-run-session -- bash scripts/with-test-keyring build/bench/bench/first_paint_bench
#include "platform/credential_store.h"
#include "preferences/persistent_preference_store.h"
#include "preferences/settings_service.h"
#include "server/activity_history.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int runsEach = 7;
constexpr int seededServers = 4;

// The seeding writes no password: the credential store is never asked.
class NoCredentials final : public CredentialStore {
public:
    void read(std::function<void(CredentialRead)> done) override { done({}); }
    void write(const QString &, std::function<void(bool)> done) override { done(false); }
    void remove(std::function<void(bool)> done) override
    {
        if (done)
            done(false);
    }
    bool isBusy() const override { return false; }
};

// What a host who runs a few servers has stored: the servers, the chosen one, their history.
void seedHome(const QString &configHome)
{
    NoCredentials credentials;
    auto settings =
        std::make_unique<QSettings>(configHome + QStringLiteral("/Harbrix/Harbrix.conf"), QSettings::IniFormat);
    PersistentPreferenceStore store(std::move(settings), credentials, std::nullopt, false);
    SettingsService service(store);
    service.commandPath("/opt/steamcmd");
    ActivityHistory history(configHome + QStringLiteral("/Harbrix/Harbrix/activity-history.json"));
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-30);
    for (int server = 0; server < seededServers; ++server) {
        const std::string installDir = "/srv/ark/map-" + std::to_string(server);
        const ServerId id = server == 0 ? firstServerId : service.addServer(installDir);
        service.server(id).appInstallDir(installDir);
        service.server(id).name("Map " + std::to_string(server));
        for (int event = 0; event < int(ActivityHistory::kKeptPerServer); ++event)
            history.record(installDir, QStringLiteral("Started"), QStringLiteral("by the host"),
                           start.addSecs(event * 600));
    }
    service.chosenServer(service.serverIds().back());
}

struct Start {
    double firstPaintMs = 0;
    int paints = 0;
};

// Starts `program` in `environment` and reads its report; none when it gave none.
std::optional<Start> measure(const QString &program, const QProcessEnvironment &environment,
                             const QStringList &arguments = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto started = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return std::nullopt;
    }
    std::optional<long long> paintedAt;
    Start result;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2)
            continue;
        if (words[0] == "first-paint")
            paintedAt = words[1].toLongLong();
        else if (words[0] == "paints")
            result.paints = words[1].toInt();
    }
    if (!paintedAt)
        return std::nullopt;
    const long long startedAt =
        std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    result.firstPaintMs = double(*paintedAt - startedAt) / 1e6;
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // `--seed FOLDER` only writes the stored preferences and history into FOLDER/config, to start Harbrix on by hand.
    if (argc == 3 && QByteArrayView(argv[1]) == "--seed") {
        seedHome(QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("config")));
        return EXIT_SUCCESS;
    }
    QTemporaryDir home;
    const QString configHome = home.filePath(QStringLiteral("config"));
    for (const char *folder : {"config", "data", "cache", "run"})
        QDir().mkpath(home.filePath(QString::fromLatin1(folder)));
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    seedHome(configHome);

    // Another build's harbrix may be given, to compare two builds against the same anchors.
    const QString harbrixProgram = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(BENCH_HARBRIX);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("HARBRIX_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::printf("platform: %s\n", qUtf8Printable(environment.value(QStringLiteral("QT_QPA_PLATFORM"))));

    std::vector<double> harbrix;
    std::vector<double> anchor;
    std::vector<double> labelled;
    const QStringList label{QStringLiteral("--label")};
    std::vector<int> paints;
    // One start of each before measuring: the first start of a program reads its libraries from disk.
    measure(harbrixProgram, environment);
    measure(QStringLiteral(BENCH_ANCHOR), environment);
    for (int run = 0; run < runsEach; ++run) {
        const std::optional<Start> bare = measure(QStringLiteral(BENCH_ANCHOR), environment);
        const std::optional<Start> withText = measure(QStringLiteral(BENCH_ANCHOR), environment, label);
        const std::optional<Start> ours = measure(harbrixProgram, environment);
        if (!bare || !withText || !ours) {
            std::fprintf(stderr, "first_paint_bench: a start gave no report of its first paint\n");
            return EXIT_FAILURE;
        }
        anchor.push_back(bare->firstPaintMs);
        labelled.push_back(withText->firstPaintMs);
        harbrix.push_back(ours->firstPaintMs);
        paints.push_back(ours->paints);
        std::printf("run %d: bare window %.1f ms, with a label %.1f ms, Harbrix %.1f ms (%d paints)\n", run + 1,
                    bare->firstPaintMs, withText->firstPaintMs, ours->firstPaintMs, ours->paints);
    }
    const double ratio = median(harbrix) / median(anchor);
    std::printf("first paint, median of %d: Harbrix %.1f ms, bare Qt window %.1f ms: %.2fx (goal <= 1.2x)\n", runsEach,
                median(harbrix), median(anchor), ratio);
    std::printf("a bare window with one label: %.1f ms (Harbrix %.2fx of it)\n", median(labelled),
                median(harbrix) / median(labelled));
    std::printf("paints of Harbrix's window before it settled: %d to %d (goal: 1)\n",
                *std::min_element(paints.begin(), paints.end()), *std::max_element(paints.begin(), paints.end()));
    return EXIT_SUCCESS;
}
