/*
 * Finds widgets of the settings page by object name or caption and feeds them synthetic mouse and
 * key events through QTest. A plain lookup gives null when nothing matches, and clickBack and
 * clickSave use theirs unchecked, so the page must already hold what they press. Only clickClear
 * reports back, since its dialog may not appear.
 */
#include "settings_page_driver.h"

#include "ui/title_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

QPushButton *buttonNamed(const QWidget *root, const QString &text)
{
    // text() includes a mnemonic ampersand, so the caption must match to the character. The first
    // match wins.
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QLineEdit *field(const QWidget *page, const char *objectName)
{
    return page->findChild<QLineEdit *>(QLatin1String(objectName));
}

QCheckBox *anonymousCheckBox(const QWidget *page)
{
    return page->findChild<QWidget *>(QStringLiteral("anonymousAccessRow"))->findChild<QCheckBox *>();
}

bool accountFieldsShown(const QWidget *page)
{
    // isVisibleTo leaves out whether the page itself is on screen and asks only whether something
    // inside the page hides the field.
    return field(page, "loginIdField")->isVisibleTo(page) && field(page, "passwordField")->isVisibleTo(page);
}

QSpinBox *playerLimitField(const QWidget *page)
{
    return page->findChild<QSpinBox *>(QStringLiteral("maxPlayersField"));
}

QComboBox *mapField(const QWidget *page) { return page->findChild<QComboBox *>(QStringLiteral("serverMapField")); }

void retype(QLineEdit *lineEdit, const QString &text)
{
    lineEdit->selectAll();
    // With an empty `text` the next step types nothing, so this key press is what empties the
    // field.
    QTest::keyClick(lineEdit, Qt::Key_Delete);
    QTest::keyClicks(lineEdit, text);
}

void clickBack(const QWidget *page) { QTest::mouseClick(page->findChild<TitleBar *>()->backButton(), Qt::LeftButton); }

void clickSave(const QWidget *page, SaveControl control)
{
    switch (control) {
    case SaveControl::Button:
        QTest::mouseClick(buttonNamed(page, QStringLiteral("Save")), Qt::LeftButton);
        break;
    case SaveControl::TitleBarIcon:
        QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("saveAction")), Qt::LeftButton);
        break;
    case SaveControl::CtrlS:
        field(page, "commandPathField")->setFocus();
        QTest::keyClick(field(page, "commandPathField"), Qt::Key_S, Qt::ControlModifier);
        break;
    }
}

bool clickClear(const QWidget *page, const QString &answer)
{
    QTest::mouseClick(buttonNamed(page, QStringLiteral("Clear all preferences")), Qt::LeftButton);
    auto *question = page->findChild<QMessageBox *>(QStringLiteral("clearConfirmation"));
    // A box that exists but is hidden counts as no question.
    if (!question || !question->isVisible())
        return false;
    QPushButton *button = buttonNamed(question, answer);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}
