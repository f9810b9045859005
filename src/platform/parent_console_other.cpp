/*
 * Satisfies callers on systems where no console needs attaching first.
 */
#include "platform/parent_console.h"

void writeToParentConsole() {}
