#include "ui/dialog_choices.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

void setDialogText(QLabel &label, const QString &text)
{
    label.setText(text);
    // A window does not grow for a word-wrapped label on its own.
    QWidget *window = label.window();
    if (!window || !window->layout())
        return;
    const int needed = window->layout()->totalHeightForWidth(window->width());
    if (needed > window->height())
        window->resize(window->width(), needed);
}

void preferSafeChoice(QPushButton &safe, QPushButton &destructive)
{
    destructive.setAutoDefault(false);
    destructive.setDefault(false);
    // A button that is default only for having the focus gives it back to the
    // dialog's main default when the focus leaves; setting it anew makes it
    // the main default itself.
    safe.setDefault(false);
    safe.setDefault(true);
    safe.setFocus(Qt::OtherFocusReason);
}

void offerButton(QDialogButtonBox &box, QPushButton &button, int role, bool offered)
{
    const bool inBox = box.buttonRole(&button) != QDialogButtonBox::InvalidRole;
    if (offered && !inBox) {
        box.addButton(&button, static_cast<QDialogButtonBox::ButtonRole>(role));
    } else if (!offered && inBox) {
        QWidget *owner = box.parentWidget();
        box.removeButton(&button);
        // The box lets go of the button's parent too; the dialog keeps it.
        button.setParent(owner);
        button.hide();
    }
    button.setVisible(offered);
}
