#pragma once

#include "support/loaded_preference_store.h"

#include <QString>

class InstallDialog;
class MyHomePage;
class QAbstractButton;
class QDialog;
class QWidget;

// The button below `root` that reads `text`, or nullptr.
QAbstractButton *buttonLabelled(const QWidget *root, const QString &text);

// The button below `root` that reads `text` and is shown, or nullptr.
QAbstractButton *visibleButton(const QWidget *root, const QString &text);

// The texts of the labels shown below `root`, one a line.
QString labelsOf(const QWidget *root);

// The dialog named `objectName` below `root` that is showing, or nullptr.
QDialog *shownDialog(const QWidget *root, const QString &objectName);

// Presses "Install Server" and waits for the install dialog; nullptr when none opened.
InstallDialog *openInstallDialog(MyHomePage &home);

// The install dialog of `home` that is showing, or nullptr.
InstallDialog *shownInstallDialog(const MyHomePage &home);
