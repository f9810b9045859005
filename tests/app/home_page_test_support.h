#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QString>
#include <QWidget>

// Finds the button with `text` among the descendants of `root`, or nullptr.
QAbstractButton *findButton(const QWidget *root, const QString &text);

// The open dialog with `objectName` among the descendants of `root`, or nullptr.
QDialog *findOpenDialog(const QWidget *root, const QString &objectName);
