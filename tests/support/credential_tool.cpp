// Puts or looks up Harbrix's password entry in the credential store, as Harbrix
// itself does, for the installer check: whether an uninstall kept or removed it.
//   credential_tool put <service> <secret>   exits 0 once it is stored
//   credential_tool has <service>            exits 0 if it is there, 1 if not, 2 if the store failed
#include "platform/credential_store.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const bool put = argc == 4 && std::strcmp(argv[1], "put") == 0;
    const bool has = argc == 3 && std::strcmp(argv[1], "has") == 0;
    if (!put && !has) {
        std::fputs("usage: credential_tool put <service> <secret> | has <service>\n", stderr);
        return 2;
    }
    KeychainCredentialStore store(QString::fromLocal8Bit(argv[2]));
    if (put) {
        store.write(QString::fromLocal8Bit(argv[3]), [](bool stored) { QCoreApplication::exit(stored ? 0 : 2); });
    } else {
        store.read([](const CredentialRead &read) {
            QCoreApplication::exit(!read.available ? 2 : read.password ? 0 : 1);
        });
    }
    QTimer::singleShot(30000, &application, [] { QCoreApplication::exit(2); });
    return QCoreApplication::exec();
}
