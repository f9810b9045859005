#include "support/test_certificates.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs openssl to its end. The wait blocks without running the event loop, so
// nothing of the test is re-entered meanwhile.
void openssl(const QString &workDir, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    const bool finished = process.waitForFinished(60000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        ADD_FAILURE() << "openssl " << arguments.join(QLatin1Char(' ')).toStdString() << " failed:\n"
                      << process.readAll().toStdString();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QStringList newKey(const QString &keyFile)
{
    return {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile};
}

void makeAuthority(const QString &dir, const QString &name)
{
    openssl(dir, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey(name + QStringLiteral(".key")) +
                     QStringList{QStringLiteral("-out"), name + QStringLiteral(".pem"), QStringLiteral("-days"),
                                 QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Harbrix test ") + name,
                                 QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                 QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
}

ServerIdentity makeServer(const QString &dir, const QString &name, const QString &authority, const QString &altName)
{
    writeFile(dir + QLatin1Char('/') + name + QStringLiteral(".ext"),
              "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=" + altName.toUtf8() + "\n");
    openssl(dir, QStringList{QStringLiteral("req")} + newKey(name + QStringLiteral(".key")) +
                     QStringList{QStringLiteral("-out"), name + QStringLiteral(".csr"), QStringLiteral("-subj"),
                                 QStringLiteral("/CN=") + name});
    openssl(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                  QStringLiteral("-CA"), authority + QStringLiteral(".pem"), QStringLiteral("-CAkey"),
                  authority + QStringLiteral(".key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                  QStringLiteral("2"), QStringLiteral("-extfile"), name + QStringLiteral(".ext"), QStringLiteral("-out"),
                  name + QStringLiteral(".pem")});
    const QString base = dir + QLatin1Char('/') + name;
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
    const QTemporaryDir dir;
    makeAuthority(dir.path(), QStringLiteral("authority"));
    makeAuthority(dir.path(), QStringLiteral("stranger"));
    trusted = makeServer(dir.path(), QStringLiteral("trusted"), QStringLiteral("authority"), QStringLiteral("IP:127.0.0.1"));
    untrusted = makeServer(dir.path(), QStringLiteral("untrusted"), QStringLiteral("stranger"), QStringLiteral("IP:127.0.0.1"));
    wrongHost = makeServer(dir.path(), QStringLiteral("wronghost"), QStringLiteral("authority"),
                           QStringLiteral("DNS:elsewhere.invalid"));

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(dir.filePath(QStringLiteral("authority.pem"))));
    QSslConfiguration::setDefaultConfiguration(configuration);
}
