#include "platform/signature_check.h"

#include <QCoreApplication>

Result<Done> checkValveSignature(const QString &executablePath)
{
    // Authenticode signatures can only be verified by Windows; an unverified
    // download is never run.
    return Failure{QCoreApplication::translate(
                       "SignatureCheck", "The signature of %1 cannot be verified on this system, so it is not run.")
                       .arg(executablePath)};
}
