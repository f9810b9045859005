// The sampler against a real process tree: the fake child holding memory and
// spinning, started as a server's run, with the registry's clock moved by hand.
#include "server/usage_sampler.h"

#include "server/process_registry.h"
#include "server/process_run.h"
#include "server/server_owner.h"

#include "support/eventually.h"
#include "support/fake_child_control.h"
#include "support/manual_clock.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t kMegabyte = 1ULL << 20;

double secondsOf(std::chrono::nanoseconds time) { return std::chrono::duration<double>(time).count(); }

class UsageSamplerTest : public ::testing::Test {
protected:
    UsageSamplerTest()
    {
        registry.setClock(clock);
        FakeChild::installAt(executable());
    }

    ~UsageSamplerTest() override
    {
        for (const QPointer<ProcessRun> &run : runs) {
            if (!run || !run->isRunning())
                continue;
            QSignalSpy ended(run.data(), &ProcessRun::ended);
            run->endByForce();
            EXPECT_TRUE(ended.wait(10000));
        }
    }

    QString executable() const { return child.directory() + QStringLiteral("/bin/child"); }
    std::string installDir() const { return server.path().toStdString(); }
    ServerOwner &owner() { return registry.owner(installDir()); }
    std::size_t looks() { return owner().usage().samples().size(); }

    // Starts the fake child as the server's run, holding `megabytes` and
    // spinning when `spin`, and returns once it holds that load.
    ProcessRun &startServer(int megabytes, bool spin)
    {
        child.setLoad(megabytes, spin, 60s);
        auto *run = new ProcessRun({executable().toStdString(), {}}, ProcessOutput::Pipe, clock);
        run->setParent(&registry);
        runs.push_back(run);
        auto output = std::make_shared<QByteArray>();
        QObject::connect(run, &ProcessRun::outputArrived, run, [output](const QByteArray &chunk) { *output += chunk; });
        run->start();
        registry.addServer(run, installDir(), {});
        EXPECT_TRUE(eventuallyEquals([output] { return output->contains("holding"); }, true, 20s));
        return *run;
    }

    FakeChild child;
    QTemporaryDir server;
    ManualClock clock{Clock::TimePoint(std::chrono::hours(500000))};
    ProcessRegistry registry;
    std::vector<QPointer<ProcessRun>> runs;
};

TEST_F(UsageSamplerTest, MeasuresTheMemoryAndProcessorTimeOfTheServersTree)
{
    UsageSampler sampler(registry, nullptr, PcResources{64ULL << 30, 1});
    ProcessRun &run = startServer(64, true);
    ASSERT_TRUE(eventuallyEquals([this] { return looks() >= 1; }, true));

    QElapsedTimer between;
    between.start();
    clock.advance(UsageSampler::kShownInterval);
    const ProcessesUsage afterFirst = run.usage();
    // The child spins: its tree's processor time grows as the wall clock's does.
    ASSERT_TRUE(
        eventuallyEquals([&] { return run.usage().processorTime - afterFirst.processorTime >= 500ms; }, true, 20s));
    clock.advance(UsageSampler::kShownInterval);
    const double realSeconds = static_cast<double>(between.nsecsElapsed()) / 1e9;

    const UsageSample &sample = *owner().usage().latest();
    ASSERT_TRUE(sample.cpuShareOfPc.has_value());
    const double interval = secondsOf(UsageSampler::kShownInterval);
    // At least the half second waited for, of the 5 s the clock says passed on a PC of one processor;
    // at most one processor for the whole real time, as the child has one thread that spins.
    EXPECT_GE(*sample.cpuShareOfPc, 0.5 / interval - 0.01);
    EXPECT_LE(*sample.cpuShareOfPc, realSeconds / interval + 0.01);
    // Its 64 MB, and what a small program (built with the sanitizers) holds beside them.
    EXPECT_GE(sample.memoryBytes, 64 * kMegabyte);
    EXPECT_LE(sample.memoryBytes, 160 * kMegabyte);
}

TEST_F(UsageSamplerTest, LooksEveryFiveSecondsWhileShownEveryMinuteWhileHiddenAndStopsWithTheRun)
{
    UsageSampler sampler(registry, nullptr, PcResources{64ULL << 30, 4});
    ProcessRun &run = startServer(1, false);
    // The first look comes as soon as the server runs, with nothing to compare its processor time with.
    ASSERT_TRUE(eventuallyEquals([this] { return looks(); }, 1u));
    EXPECT_FALSE(owner().usage().latest()->cpuShareOfPc.has_value());
    EXPECT_FALSE(owner().usage().latest()->players.has_value()) << "no remote console: no players";

    clock.advance(4s);
    EXPECT_EQ(looks(), 1u);
    clock.advance(1s);
    EXPECT_EQ(looks(), 2u);
    EXPECT_TRUE(owner().usage().latest()->cpuShareOfPc.has_value());
    EXPECT_GT(owner().usage().latest()->memoryBytes, kMegabyte);

    sampler.setWindowShown(false);
    clock.advance(59s);
    EXPECT_EQ(looks(), 2u) << "hidden: a minute after the last look";
    clock.advance(1s);
    EXPECT_EQ(looks(), 3u);

    // Shown again when the next look at the shown pace is overdue: at once.
    clock.advance(10s);
    sampler.setWindowShown(true);
    ASSERT_TRUE(eventuallyEquals([this] { return looks(); }, 4u));

    // Hidden and shown again within seconds: never sooner than 5 s after the last look.
    clock.advance(2s);
    sampler.setWindowShown(false);
    sampler.setWindowShown(true);
    clock.advance(2s);
    EXPECT_EQ(looks(), 4u);
    clock.advance(1s);
    EXPECT_EQ(looks(), 5u);

    QSignalSpy ended(&run, &ProcessRun::ended);
    run.endByForce();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_FALSE(sampler.isLooking());
    clock.advance(10min);
    EXPECT_EQ(looks(), 5u) << "nothing is looked at once the run has ended";
}

TEST_F(UsageSamplerTest, WarnsOncePerCrossingOfTheMemoryAndDiskLines)
{
    ProcessRun &run = startServer(80, false);
    // A PC whose memory the server holds 80 % of (its tree holds more than the
    // 80 MB it was asked to: under Wine, Wine's own too).
    UsageSampler sampler(registry, nullptr, PcResources{run.usage().memoryBytes * 5 / 4, 1});
    UsageWarningLimits limits;
    limits.memoryPercent = 60;
    limits.freeDiskFloorBytes = 0;
    sampler.setWarningLimits([&limits] { return limits; });
    QSignalSpy told(&registry, &ProcessRegistry::notable);
    // A run that is there already is looked at from the event loop.
    ASSERT_TRUE(eventuallyEquals([this] { return looks() >= 1; }, true));
    const auto warningsTold = [&told] {
        QStringList texts;
        for (const QList<QVariant> &event : told)
            if (event.at(1).value<NotableKind>() == NotableKind::UsageWarning)
                texts.append(event.at(2).toString());
        return texts;
    };

    clock.advance(UsageSampler::kShownInterval);
    ASSERT_EQ(owner().warnings().size(), 1) << owner().warnings().join(u'|').toStdString();
    EXPECT_TRUE(owner().warnings().front().startsWith(QStringLiteral("Memory at ")))
        << owner().warnings().front().toStdString();
    // Told in the words of the look that crossed; the row follows the figure since.
    ASSERT_EQ(warningsTold().size(), 1);
    EXPECT_TRUE(warningsTold().front().startsWith(QStringLiteral("Memory at ")))
        << warningsTold().front().toStdString();

    clock.advance(3 * UsageSampler::kShownInterval);
    EXPECT_EQ(owner().warnings().size(), 1) << "shown while it holds";
    EXPECT_EQ(warningsTold().size(), 1) << "but told once";

    limits.memoryPercent = 99;
    clock.advance(UsageSampler::kShownInterval);
    EXPECT_TRUE(owner().warnings().isEmpty()) << "back below the line by more than the margin";
    limits.memoryPercent = 60;
    clock.advance(UsageSampler::kShownInterval);
    EXPECT_EQ(owner().warnings().size(), 1);
    EXPECT_EQ(warningsTold().size(), 2) << "a new crossing is told again";

    // No disk has this much free; the disks are read once a minute.
    limits.freeDiskFloorBytes = 1ULL << 60;
    clock.advance(UsageSampler::kDiskInterval);
    ASSERT_EQ(owner().warnings().size(), 2) << owner().warnings().join(u'|').toStdString();
    EXPECT_TRUE(owner().warnings().at(1).contains(QStringLiteral("GB free on the disk of the world and its backups (")))
        << owner().warnings().at(1).toStdString();
    clock.advance(2 * UsageSampler::kDiskInterval);
    ASSERT_EQ(warningsTold().size(), 3);
    EXPECT_TRUE(warningsTold().at(2).contains(QStringLiteral("GB free on the disk of the world and its backups (")))
        << warningsTold().at(2).toStdString();

    QSignalSpy ended(&run, &ProcessRun::ended);
    run.endByForce();
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_TRUE(owner().warnings().isEmpty()) << "a server that no longer runs warns of nothing";
}

}  // namespace
