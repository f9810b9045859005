#pragma once

#include <QSslCertificate>
#include <QSslKey>

// Certificates made for this test run with openssl: a certificate authority that
// only this process trusts, and server certificates for 127.0.0.1.
struct ServerIdentity {
    QSslCertificate certificate;
    QSslKey key;
};

class TestCertificates final {
public:
    // Made on first use and kept for the run; the authority is then trusted by
    // the process's default TLS configuration, and nowhere else.
    static const TestCertificates &instance();

    ServerIdentity trusted;    // for 127.0.0.1, signed by the trusted authority
    ServerIdentity untrusted;  // for 127.0.0.1, signed by an authority nobody trusts
    ServerIdentity wrongHost;  // signed by the trusted authority, for another host name

private:
    TestCertificates();
};
