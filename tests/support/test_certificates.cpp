#include "support/test_certificates.h"

#include <QFile>
#include <QSslConfiguration>

#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

// The certificate and key that the build made under `name`.
ServerIdentity madeByTheBuild(const QString &name)
{
    const QString base = QStringLiteral(HARBRIX_TEST_CERTIFICATES_DIR "/") + name;
    return {QSslCertificate(readFile(base + QStringLiteral(".pem"))),
            QSslKey(readFile(base + QStringLiteral(".key")), QSsl::Ec)};
}

}  // namespace

const TestCertificates &TestCertificates::instance()
{
    static const TestCertificates certificates;
    return certificates;
}

TestCertificates::TestCertificates()
{
    trusted = madeByTheBuild(QStringLiteral("trusted"));
    untrusted = madeByTheBuild(QStringLiteral("untrusted"));
    wrongHost = madeByTheBuild(QStringLiteral("wronghost"));

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(
        QSslCertificate::fromData(readFile(QStringLiteral(HARBRIX_TEST_CERTIFICATES_DIR "/authority.pem"))));
    QSslConfiguration::setDefaultConfiguration(configuration);
}
