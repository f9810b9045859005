#pragma once

// The body of every test program's main, inside the application object its
// tests need: a QCoreApplication below the screens, a QApplication for them.
// Each run gets a preference location of its own, so no test touches the
// user's settings. The application name, under which the shared store also
// keeps its password entry, is the process's own, so that test programs running
// side by side never share an entry in the keyring.
#include "preferences/app_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

template <typename Application> int runAllTests(int argc, char *argv[])
{
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    ::testing::InitGoogleTest(&argc, argv);
    Application application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("HarbrixTests"));
    QCoreApplication::setApplicationName(QStringLiteral("HarbrixTests-%1").arg(QCoreApplication::applicationPid()));
    // The application as it starts in English; tests of the Japanese one switch to it and back.
    applyLanguage(LanguageChoice::English);
    const int result = RUN_ALL_TESTS();
    // What the application keeps beside its settings (its servers' history)
    // goes with the run; on Windows it lies outside the temporary folder.
    const QString ownFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!ownFolder.isEmpty() && QDir(ownFolder).removeRecursively()) {
        QDir organization(ownFolder);
        if (organization.cdUp())
            organization.rmdir(organization.absolutePath());
    }
    return result;
}
