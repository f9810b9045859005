#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the user is told when the credential store did not take the password.
extern const QString passwordNotStoredMessage;

// An answer for SettingsService::password that, when the password was not stored,
// shows passwordNotStoredMessage as a notice on the screen the user is on by then:
// the top of `screen`'s navigation stack, or `screen` itself outside one.
std::function<void(bool stored)> noticeIfPasswordNotStored(QWidget *screen);
