#pragma once

#include <QString>

#include <vector>

// What one of the Windows facilities that Harbrix relies on answered when
// asked, and whether that is the answer Harbrix needs from it: on Windows the
// working answer, under Wine the answer Wine is known to give (it lacks some).
struct SelfTestAnswer {
    QString facility;
    QString answer;
    bool expected = false;
};

struct SelfTestReport {
    // "Windows", "Wine 8.0" or, elsewhere, what the checks do not apply to.
    QString system;
    std::vector<SelfTestAnswer> answers;

    bool passed() const;
    // One line for the system, then one for each answer, marked "ok" or "UNEXPECTED".
    QString text() const;
};

// Asks the pseudo console, the owner of a listening socket of this very
// process and the signature check of a signed system file. The tests of the
// suite cannot reach these under Wine; this lets a real Windows show them.
SelfTestReport runSelfTest();
