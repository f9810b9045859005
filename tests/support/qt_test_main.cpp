// The main of the test programs of the screens: a QApplication on the offscreen platform.
#include "support/run_all_tests.h"

#include <QApplication>

int main(int argc, char *argv[]) { return runAllTests<QApplication>(argc, argv); }
