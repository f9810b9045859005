#include "settings_page_driver.h"

#include "ui/title_bar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

QPushButton *buttonNamed(const QWidget *root, const QString &text)
{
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
    return field(page, "loginIdField")->isVisibleTo(page) && field(page, "passwordField")->isVisibleTo(page);
}

void retype(QLineEdit *lineEdit, const QString &text)
{
    lineEdit->selectAll();
    QTest::keyClick(lineEdit, Qt::Key_Delete);
    QTest::keyClicks(lineEdit, text);
}

void clickBack(const QWidget *page)
{
    QTest::mouseClick(page->findChild<TitleBar *>()->backButton(), Qt::LeftButton);
}

void clickSave(const QWidget *page, SaveControl control)
{
    if (control == SaveControl::Button)
        QTest::mouseClick(buttonNamed(page, QStringLiteral("Save")), Qt::LeftButton);
    else
        QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("saveAction")), Qt::LeftButton);
}
