#pragma once

// Lets a command-line answer of the application (it is a windowed program on
// Windows, which has no console of its own) reach the console it was started
// from, unless its output goes to a file or a pipe already. Does nothing
// elsewhere, where standard output is always the terminal's or the caller's.
void writeToParentConsole();
