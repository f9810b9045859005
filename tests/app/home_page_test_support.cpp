#include "app/home_page_test_support.h"

QAbstractButton *findButton(const QWidget *root, const QString &text)
{
    const QList<QAbstractButton *> buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QDialog *findOpenDialog(const QWidget *root, const QString &objectName)
{
    const QList<QDialog *> dialogs = root->findChildren<QDialog *>(objectName);
    for (QDialog *dialog : dialogs) {
        if (dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
