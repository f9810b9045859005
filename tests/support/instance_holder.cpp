// A process that takes Harbrix's single-instance guard of the configuration
// folder given as its argument, says how that went on its standard output
// ("first", "another" or "unguarded") and, when it holds the guard, keeps it
// until it is killed: a Harbrix that ends without letting go of it.
#include "platform/single_instance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    switch (instance.acquire()) {
    case SingleInstance::Outcome::First:
        std::puts("first");
        std::fflush(stdout);
        return QCoreApplication::exec();
    case SingleInstance::Outcome::AnotherRuns:
        std::puts("another");
        return 0;
    case SingleInstance::Outcome::Unguarded:
        std::puts("unguarded");
        return 1;
    }
    return 1;
}
