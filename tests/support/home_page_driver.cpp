#include "support/home_page_driver.h"

#include "app/home_page.h"
#include "app/install_dialog.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

QAbstractButton *buttonLabelled(const QWidget *root, const QString &text)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QAbstractButton *visibleButton(const QWidget *root, const QString &text)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

QString labelsOf(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible())
            texts.append(label->text());
    }
    return texts.join(QLatin1Char('\n'));
}

QDialog *shownDialog(const QWidget *root, const QString &objectName)
{
    for (QDialog *dialog : root->findChildren<QDialog *>(objectName)) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

InstallDialog *shownInstallDialog(const MyHomePage &home)
{
    for (InstallDialog *dialog : home.findChildren<InstallDialog *>()) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

InstallDialog *openInstallDialog(MyHomePage &home)
{
    QAbstractButton *install = buttonLabelled(&home, QStringLiteral("Install Server"));
    if (!install || !install->isEnabled()) {
        ADD_FAILURE() << "\"Install Server\" cannot be pressed";
        return nullptr;
    }
    install->click();
    if (!QTest::qWaitFor([&home] { return shownInstallDialog(home) != nullptr; }, 20000))
        ADD_FAILURE() << "the install dialog did not open";
    return shownInstallDialog(home);
}
