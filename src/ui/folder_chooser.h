#pragma once

#include <QString>

#include <functional>

class QWidget;

// Asks the user for a folder without waiting for the answer: `chosen` gets the folder
// picked (as the operating system spells it), and is not called when the user cancels.
// Screens take one of these so that tests can stand in for the system's picker.
using FolderChooser = std::function<void(QWidget *parent, const QString &title, const QString &startFolder,
                                         std::function<void(const QString &folder)> chosen)>;

// The system's folder picker, as a window-modal dialog over `parent`; it goes with `parent`.
FolderChooser systemFolderChooser();
