#include "preferences/app_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct LocaleCase {
    LanguageChoice choice;
    QStringList systemLanguages;
    QLocale::Language expected;
};

class ApplicationLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ApplicationLocale, FollowsTheChoiceOrTheSystemsFirstLanguage)
{
    const LocaleCase &c = GetParam();
    EXPECT_EQ(applicationLocale(c.choice, c.systemLanguages).language(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ApplicationLocale,
    ::testing::Values(LocaleCase{LanguageChoice::System, {QStringLiteral("ja-JP")}, QLocale::Japanese},
                      LocaleCase{LanguageChoice::System, {QStringLiteral("ja")}, QLocale::Japanese},
                      LocaleCase{
                          LanguageChoice::System, {QStringLiteral("en-US"), QStringLiteral("ja-JP")}, QLocale::English},
                      LocaleCase{LanguageChoice::System, {QStringLiteral("de-DE")}, QLocale::English},
                      LocaleCase{LanguageChoice::System, {}, QLocale::English},
                      LocaleCase{LanguageChoice::English, {QStringLiteral("ja-JP")}, QLocale::English},
                      LocaleCase{LanguageChoice::Japanese, {QStringLiteral("en-US")}, QLocale::Japanese}));

TEST(ApplyLanguage, JapaneseTranslatesHarbrixAndQtAndEnglishTakesItBack)
{
    applyLanguage(LanguageChoice::Japanese);
    const QString save = QCoreApplication::translate("SettingsPage", "Save");
    const QString qtCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QLocale::Language locale = QLocale().language();
    applyLanguage(LanguageChoice::English);

    EXPECT_EQ(save, QStringLiteral("保存"));
    EXPECT_EQ(qtCancel, QStringLiteral("キャンセル"));
    EXPECT_EQ(locale, QLocale::Japanese);
    EXPECT_EQ(QCoreApplication::translate("SettingsPage", "Save"), QStringLiteral("Save"));
    EXPECT_EQ(QLocale().language(), QLocale::English);
}

// The few texts whose source is Japanese are English in English, and stay as they are in Japanese.
TEST(ApplyLanguage, EnglishGivesEnglishToTheTextsWrittenInJapanese)
{
    applyLanguage(LanguageChoice::English);
    const QString english = QCoreApplication::translate("SettingsPage", "環境設定");
    applyLanguage(LanguageChoice::Japanese);
    const QString japanese = QCoreApplication::translate("SettingsPage", "環境設定");
    applyLanguage(LanguageChoice::English);

    EXPECT_EQ(english, QStringLiteral("Preferences"));
    EXPECT_EQ(japanese, QStringLiteral("環境設定"));
}

#if !defined(Q_OS_WIN)
// The messages of a translation file whose translation is unfinished or missing.
QStringList untranslatedIn(const QString &tsFile)
{
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + tsFile};
    QStringList untranslated;
    QString context;
    QString source;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QStringLiteral("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QStringLiteral("translation")) {
            const bool unfinished = xml.attributes().value(QStringLiteral("type")) == QStringLiteral("unfinished");
            // A text with a number has its forms as child elements.
            if (xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty() || unfinished)
                untranslated.append(context + QStringLiteral(": ") + source);
        }
    }
    if (xml.hasError())
        untranslated.append(tsFile + QStringLiteral(": ") + xml.errorString());
    return untranslated;
}

// The messages of the sources that a copy of `tsFile`, updated from them as a
// translator's update would, leaves untranslated.
QStringList untranslatedAfterUpdating(const QString &tsFile)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QFileInfo(tsFile).fileName());
    if (!QFile::copy(tsFile, copy))
        return {QStringLiteral("cannot copy ") + tsFile};
    QProcess lupdate;
    lupdate.start(QStringLiteral(HARBRIX_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-no-obsolete"), QStringLiteral(HARBRIX_SOURCE_DIR "/src"), QStringLiteral("-ts"), copy});
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0)
        return {QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAllStandardError())};
    return untranslatedIn(copy);
}
#endif

// Every text the sources give to the translation system has a finished Japanese translation.
TEST(JapaneseTranslation, HasAFinishedEntryForEveryTextOfTheSources)
{
#if defined(Q_OS_WIN)
    GTEST_SKIP() << "lupdate runs on the build machine";
#else
    const QStringList untranslated = untranslatedAfterUpdating(QStringLiteral(HARBRIX_TRANSLATION_FILE));
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " texts lack a Japanese translation:\n"
                                        << untranslated.join(QLatin1Char('\n')).toStdString();
#endif
}

// Every text whose source is written in Japanese, and every text with a number
// (whose singular and plural English gives), has a finished English translation.
TEST(EnglishTranslation, HasAFinishedEntryForEveryTextWrittenInJapanese)
{
#if defined(Q_OS_WIN)
    GTEST_SKIP() << "lupdate runs on the build machine";
#else
    const QRegularExpression needsEnglish(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]|%n"));
    const QStringList untranslated =
        untranslatedAfterUpdating(QStringLiteral(HARBRIX_ENGLISH_TRANSLATION_FILE)).filter(needsEnglish);
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.size() << " texts lack an English translation:\n"
                                        << untranslated.join(QLatin1Char('\n')).toStdString();
#endif
}

}  // namespace
