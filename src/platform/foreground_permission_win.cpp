// Handing the foreground on to another process on Windows.
#include "platform/foreground_permission.h"

#include <windows.h>

void letProcessComeForward(qint64 processId) { AllowSetForegroundWindow(static_cast<DWORD>(processId)); }
