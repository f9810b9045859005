/*
 * Sums up the self-test's answers as one verdict and as text for reading, whose last line repeats
 * that verdict.
 */
#include "hosting/self_test.h"

#include <QStringList>

#include <algorithm>

bool SelfTestReport::passed() const
{
    // True for an empty list as well, so a system where nothing is asked passes.
    return std::all_of(answers.begin(), answers.end(), [](const SelfTestAnswer &answer) { return answer.expected; });
}

QString SelfTestReport::text() const
{
    QStringList lines{QStringLiteral("system: ") + system};
    for (const SelfTestAnswer &answer : answers)
        lines.append(QStringLiteral("%1: %2 [%3]")
                         .arg(answer.facility, answer.answer,
                              answer.expected ? QStringLiteral("ok") : QStringLiteral("UNEXPECTED")));
    lines.append(passed() ? QStringLiteral("self-test passed") : QStringLiteral("self-test FAILED"));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
