#pragma once

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QString;

// What the dialogs that may end something by force share.

// Shows `text` in a dialog's word-wrapped label and lets the dialog grow to
// show all of it, however much longer it is than what was there.
void setDialogText(QLabel &label, const QString &text);

// Makes `safe` the button that Return presses and that has the focus, and
// takes Return away from `destructive`, so that only a deliberate click (or
// Space once it has the focus) ends anything.
void preferSafeChoice(QPushButton &safe, QPushButton &destructive);

// Puts `button` into `box` in `role` (a QDialogButtonBox::ButtonRole) and shows it, or takes it out and hides it. A
// button box shows every button it holds each time it lays itself out again,
// so a button that is not to be seen must not be in it.
void offerButton(QDialogButtonBox &box, QPushButton &button, int role, bool offered);
