#pragma once

#include <QString>

#include <functional>
#include <optional>

// Checks the code signature of the executable at a native path: nothing when it
// is validly signed by Valve, otherwise why it is not to be run.
using SignatureCheck = std::function<std::optional<QString>(const QString &executablePath)>;

// The operating system's check. Where there is none, every executable fails it.
std::optional<QString> checkValveSignature(const QString &executablePath);
