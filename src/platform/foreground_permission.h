#pragma once

#include <QtGlobal>

// Lets the process `processId` bring its window in front of this one's.
// Windows gives the foreground only to the program the user just started (or
// clicked): without this, a Harbrix asked to come forward by a second start
// could only flash in the taskbar. Elsewhere nothing needs it.
void letProcessComeForward(qint64 processId);
