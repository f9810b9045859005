#include "app/command_runner.h"

#include "app/console_channel.h"
#include "platform/native_path.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace {

int s_runningChildren = 0;

}  // namespace

int runningChildren()
{
    return s_runningChildren;
}

void runToConsole(const CommandLine &command, ConsoleChannel *console, QObject *context,
                  std::function<void(std::optional<QString> error)> finished)
{
    // Not a child of the screen: a running server outlives the screen that started it.
    auto *process = new QProcess;
    ++s_runningChildren;
    QObject::connect(process, &QObject::destroyed, [] { --s_runningChildren; });
    // An absolute path, so that nothing is looked up along PATH.
    process->setProgram(QFileInfo(nativePath(command.executable)).absoluteFilePath());
    QStringList arguments;
    for (const std::string &argument : command.arguments)
        arguments.append(QString::fromStdString(argument));
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                     [process, console = QPointer<ConsoleChannel>(console)] {
                         const QByteArray chunk = process->readAllStandardOutput();
                         if (console)
                             console->write(chunk);
                     });

    auto done = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(finished));
    QObject::connect(process, &QProcess::finished, context, [done] { (*done)(std::nullopt); });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [done, process, executable = QString::fromStdString(command.executable)](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         (*done)(QStringLiteral("Cannot start %1: %2").arg(executable, process->errorString()));
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start();
}
