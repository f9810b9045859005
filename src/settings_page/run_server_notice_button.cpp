/*
 * Makes a button whose visibility follows a stored flag and whose click clears that flag.
 */
#include "settings_page/run_server_notice_button.h"

#include "preferences/run_server_notice.h"

#include <QCoreApplication>
#include <QPushButton>

QPushButton *runServerNoticeButton(PreferenceStore &store, ServerId id, QWidget *parent)
{
    auto *button =
        new QPushButton(QCoreApplication::translate("SettingsPage", "Show the notice before Run Server again"), parent);
    button->setObjectName(QStringLiteral("showRunServerNoticeButton"));
    button->setVisible(runServerNoticeHidden(store, id));
    // The store is captured by reference and has to outlive the button. The id is copied, and the
    // button is its own context.
    QObject::connect(button, &QPushButton::clicked, button, [&store, id, button] {
        setRunServerNoticeHidden(store, id, false);
        button->hide();
    });
    return button;
}
