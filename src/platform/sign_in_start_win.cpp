// The user's "Run" key, which Windows reads at each sign-in of this user.
#include "platform/sign_in_start.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

const QString kRunKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kValueName = QStringLiteral("Harbrix");

// Writes pending changes out now, so that a refused write shows in status() instead of passing
// unnoticed when `run` is destroyed.
Result<Done> synced(QSettings &run)
{
    run.sync();
    if (run.status() == QSettings::NoError)
        return Done{};
    return Failure{QCoreApplication::translate("SignInStart", "the registry key %1 could not be written").arg(kRunKey)};
}

}  // namespace

std::optional<QString> storedSignInStart()
{
    const QSettings run(kRunKey, QSettings::NativeFormat);
    // Tells a missing value, which gives nothing, from an empty one, which gives an empty string.
    if (!run.contains(kValueName))
        return std::nullopt;
    return run.value(kValueName).toString();
}

Result<Done> startAtSignIn(const QString &executable)
{
    QSettings run(kRunKey, QSettings::NativeFormat);
    // Replaces any earlier command under the same name, so a new path for the executable does not
    // add a second start.
    run.setValue(kValueName, signInStartCommand(executable));
    return synced(run);
}

Result<Done> stopStartingAtSignIn()
{
    QSettings run(kRunKey, QSettings::NativeFormat);
    run.remove(kValueName);
    return synced(run);
}
