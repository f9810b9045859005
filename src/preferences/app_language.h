#pragma once

#include "preferences/language_choice.h"

#include <QLocale>
#include <QStringList>

// The locale the application speaks under `choice`: Japanese when chosen, or
// when the system's first user-interface language is Japanese and the choice
// is the system's; English (United States) otherwise.
QLocale applicationLocale(LanguageChoice choice, const QStringList &systemLanguages = QLocale::system().uiLanguages());

// Makes the application speak the language of `choice` from now on: its own
// and Qt's translations are installed (or removed for English) and its locale
// becomes the default for dates, sizes and numbers. Every window is told
// through a language-change event.
void applyLanguage(LanguageChoice choice);

// The choice stored in the application's settings, read at once: the language
// is needed before the first window is made.
LanguageChoice storedLanguageChoice();
