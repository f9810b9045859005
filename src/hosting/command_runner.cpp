/*
 * Starts child processes that delete themselves when they end, passes their output to a console
 * and keeps one file-wide count of the runs whose objects still exist.
 */
#include "hosting/command_runner.h"

#include "console/console_channel.h"
#include "server/process_run.h"

#include <QPointer>

namespace {

int s_runningChildren = 0;

}  // namespace

int runningChildren() { return s_runningChildren; }

ProcessRun *runToConsole(const CommandLine &command, ConsoleChannel *console, QObject *context,
                         std::function<void(const Result<Done> &ended)> finished, ProcessOutput output)
{
    // Not a child of the screen: a running server outlives the screen that started it.
    auto *run = new ProcessRun(command, output);
    ++s_runningChildren;
    // The count falls on destruction, which covers a failed start too, since that also arrives
    // through ended and deleteLater.
    QObject::connect(run, &QObject::destroyed, [] { --s_runningChildren; });
    QObject::connect(run, &ProcessRun::outputArrived, run,
                     [console = QPointer<ConsoleChannel>(console)](const QByteArray &chunk) {
                         if (console)
                             console->write(chunk);
                     });
    QObject::connect(run, &ProcessRun::ended, context, [run, finished = std::move(finished)] {
        if (run->state() == ProcessRun::State::FailedToStart)
            finished(Failure{run->startError()});
        else
            finished(Done{});
    });
    QObject::connect(run, &ProcessRun::ended, run, &QObject::deleteLater);
    // Starting comes after all connections, so output or an end reported early is not missed.
    run->start();
    return run;
}
