#include "preferences/app_language.h"

#include "preferences/preference_keys.h"
#include "preferences/shared_preference_store.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Harbrix's own texts and the texts of Qt's dialogs, built into the application's resources.
constexpr std::array japaneseFiles{":/translations/harbrix_ja.qm", ":/translations/qtbase_ja.qm"};
// English for the few texts whose source is Japanese.
constexpr std::array englishFiles{":/translations/harbrix_en.qm"};

std::vector<std::unique_ptr<QTranslator>> &installedTranslators()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

}  // namespace

QLocale applicationLocale(LanguageChoice choice, const QStringList &systemLanguages)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    switch (choice) {
    case LanguageChoice::English:
        return english;
    case LanguageChoice::Japanese:
        return japanese;
    case LanguageChoice::System:
        break;
    }
    const bool systemSpeaksJapanese =
        !systemLanguages.isEmpty() && QLocale(systemLanguages.front()).language() == QLocale::Japanese;
    return systemSpeaksJapanese ? japanese : english;
}

void applyLanguage(LanguageChoice choice)
{
    const QLocale locale = applicationLocale(choice);
    QLocale::setDefault(locale);
    auto &translators = installedTranslators();
    for (const auto &translator : translators)
        QCoreApplication::removeTranslator(translator.get());
    translators.clear();
    const auto install = [&translators](const char *file) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QString::fromLatin1(file)) && QCoreApplication::installTranslator(translator.get()))
            translators.push_back(std::move(translator));
    };
    if (locale.language() == QLocale::Japanese)
        std::for_each(japaneseFiles.begin(), japaneseFiles.end(), install);
    else
        std::for_each(englishFiles.begin(), englishFiles.end(), install);
}

LanguageChoice storedLanguageChoice()
{
    const std::string_view key = preference_keys::language.name;
    const QString name =
        openApplicationSettings()->value(QString::fromUtf8(key.data(), qsizetype(key.size()))).toString();
    return parseLanguageChoice(name.toStdString()).value_or(LanguageChoice::System);
}
