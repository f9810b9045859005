/*
 * Checks that a date and time is written in the short form of the default locale, by setting that
 * locale for each case and comparing the text.
 */
#include "platform/duration_text.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct DateTimeCase {
    QLocale locale;
    QString expected;
};

class DateTimeTextTest : public ::testing::TestWithParam<DateTimeCase> {
protected:
    // The default locale belongs to the whole process, so it is put back even after a failed
    // check.
    void TearDown() override { QLocale::setDefault(m_before); }

private:
    // A default-constructed QLocale takes the current default, here before the test body changes
    // it.
    QLocale m_before;
};

// Written as the people of each language write dates, not as ISO 8601 does.
TEST_P(DateTimeTextTest, IsTheShortFormOfTheLanguageSpoken)
{
    QLocale::setDefault(GetParam().locale);
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2026, 12, 15), QTime(4, 0, 30))), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, DateTimeTextTest,
                         ::testing::Values(DateTimeCase{QLocale(QLocale::English, QLocale::UnitedStates),
                                                        QStringLiteral("12/15/26 4:00:30 AM")},
                                           DateTimeCase{QLocale(QLocale::Japanese, QLocale::Japan),
                                                        QStringLiteral("2026/12/15 4:00:30")}));

}  // namespace
