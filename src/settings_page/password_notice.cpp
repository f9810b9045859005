/*
 * Builds a callback that turns a failed password save into a notice. It tracks the screen and its
 * navigation stack with QPointers, which become null when their object is destroyed.
 */
#include "settings_page/password_notice.h"

#include "ui/navigation_stack.h"
#include "ui/notice.h"

#include <QCoreApplication>
#include <QPointer>

#include <chrono>

const QString passwordNotStoredMessage =
    QCoreApplication::translate("PasswordNotice", "The password could not be stored in the system's credential store: "
                                                  "it is kept only until Harbrix closes.");

std::function<void(bool stored)> noticeIfPasswordNotStored(QWidget *screen)
{
    // The answer comes later, when the screen that asked may have been replaced.
    return [stack = QPointer<NavigationStack>(NavigationStack::of(screen)),
            screen = QPointer<QWidget>(screen)](bool stored) {
        if (stored)
            return;
        // The top is asked for when the answer arrives, not when the callback is made. If both the
        // stack and the screen are gone, the pointer is null and no notice appears.
        QWidget *shown = stack ? stack->top() : screen.data();
        if (shown)
            Notice::show(shown, passwordNotStoredMessage, std::chrono::seconds(10));
    };
}
