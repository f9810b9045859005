/*
 * Attaches the parent's console, then reopens stdout and stderr, which attaching alone leaves
 * unconnected.
 */
#include "platform/parent_console.h"

#include <windows.h>

#include <cstdio>

void writeToParentConsole()
{
    if (GetStdHandle(STD_OUTPUT_HANDLE) != nullptr)
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}
