#pragma once

#include "platform/failure.h"

#include <QString>

class QFile;

// Opens `file` (by its name) for reading when it is a regular file, and never
// waits to open it: a pipe or a device put where a file was a moment ago is
// refused at once, where opening it as a file would wait for a writer that
// may never come. Done, or why not, in words.
Result<Done> openRegularFile(QFile &file);
