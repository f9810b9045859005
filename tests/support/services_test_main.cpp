// The main of the test programs below the screens: a QCoreApplication, as
// nothing there may need a widget.
#include "support/run_all_tests.h"

int main(int argc, char *argv[]) { return runAllTests<QCoreApplication>(argc, argv); }
