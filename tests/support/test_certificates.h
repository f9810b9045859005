#pragma once

#include <QSslCertificate>
#include <QSslKey>

// Certificates that the build made with openssl (support/make_test_certificates.cmake):
// a certificate authority that only the test processes trust, and server
// certificates for 127.0.0.1.
struct ServerIdentity {
    QSslCertificate certificate;
    QSslKey key;
};

class TestCertificates final {
public:
    // Read on first use and kept for the run; the authority is then trusted by
    // the process's default TLS configuration, and nowhere else.
    static const TestCertificates &instance();

    ServerIdentity trusted;  // for 127.0.0.1, signed by the trusted authority
    ServerIdentity untrusted;  // for 127.0.0.1, signed by an authority nobody trusts
    ServerIdentity wrongHost;  // signed by the trusted authority, for another host name

private:
    TestCertificates();
};
