// The window systems beside Windows let a window ask to come forward by itself.
#include "platform/foreground_permission.h"

void letProcessComeForward(qint64) {}
