#include "hosting/self_test.h"

// The facilities asked are Windows ones; elsewhere their stand-ins are what the tests cover.
SelfTestReport runSelfTest() { return {QStringLiteral("not Windows: nothing to ask"), {}}; }
