#pragma once

#include "platform/failure.h"

#include <QString>

#include <functional>

// Checks the code signature of the executable at a native path: done when it
// is validly signed by Valve, otherwise why it is not to be run.
using SignatureCheck = std::function<Result<Done>(const QString &executablePath)>;

// The operating system's check. Where there is none, every executable fails it.
Result<Done> checkValveSignature(const QString &executablePath);
