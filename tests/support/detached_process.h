#pragma once

#include <QtGlobal>

// A process the test started detached, which no QProcess ends for it.

// Whether `processId` still runs (one that has ended and waits to be reaped does not).
bool processRuns(qint64 processId);

// Ends `processId` by force and waits a few seconds for it to have gone.
void endProcess(qint64 processId);
