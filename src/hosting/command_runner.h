#pragma once

#include "platform/failure.h"
#include "server/server_command_line.h"
#include "server/process_tree.h"

#include <QString>

#include <functional>

class ConsoleChannel;
class ProcessRun;
class QObject;

// Starts `command` as a child process, without a shell and at exactly its path,
// and writes every chunk of its standard output into `console`; its standard
// error is discarded. `finished` runs once: done when the child and every
// process it started have ended and their output has been read to its end
// (whatever the exit code), or with the error text when it could not be
// started. The text names the executable but never the arguments, which can
// hold the Steam password. Nothing runs once `context` is gone; the child is
// left running and its output is then dropped. The returned run lives until it
// has ended. A child run in a terminal writes its lines as it prints them; only
// their text reaches the console.
ProcessRun *runToConsole(const CommandLine &command, ConsoleChannel *console, QObject *context,
                         std::function<void(const Result<Done> &ended)> finished,
                         ProcessOutput output = ProcessOutput::Pipe);

// How many runs started by runToConsole have not yet ended.
int runningChildren();
