#pragma once

#include "ui/folder_chooser.h"

#include <QWidget>

class PathHint;
class QLineEdit;
class QPushButton;

// A single-line field for a folder's Windows path, with "Browse…" beside it, which
// fills the field from a folder picker, and a hint line under it.
class DirectoryField final : public QWidget {
    Q_OBJECT

public:
    // The line edit gets `objectName`; `pickerTitle` heads the folder picker.
    DirectoryField(const QString &objectName, const QString &pickerTitle, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    PathHint *hint() const { return m_hint; }
    QPushButton *browseButton() const { return m_browse; }

    void setFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }

private:
    void browse();

    QLineEdit *m_lineEdit;
    QPushButton *m_browse;
    PathHint *m_hint;
    QString m_pickerTitle;
    FolderChooser m_chooser = systemFolderChooser();
};
