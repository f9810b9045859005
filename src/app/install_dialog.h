#pragma once

#include "hosting/install_dialog_values.h"

#include <QDialog>

#include <string>

class DirectoryField;
class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// "Please confirm the following data": the SteamCMD and install directories and
// the Steam login. Its buttons close it before they report; dismissing it any
// other way reports nothing. A relative install directory is refused under it.
class InstallDialog final : public QDialog {
    Q_OBJECT

public:
    InstallDialog(const std::string &commandPathText, const InstallDialogValues &initial, QWidget *parent);

    InstallDialogValues values() const;

    // The two folder fields, whose folder picker tests replace.
    DirectoryField *commandPathField() const { return m_commandPathRow; }
    DirectoryField *appInstallDirField() const { return m_appInstallDirRow; }

signals:
    void commandPathEdited(const std::string &text);
    void cancelled();
    void confirmed(const InstallDialogValues &values);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showLoginFields(bool shown);
    void fitBody();

    QFormLayout *m_form;
    QScrollArea *m_scroll;
    QPushButton *m_confirm;
    DirectoryField *m_commandPathRow;
    DirectoryField *m_appInstallDirRow;
    QLineEdit *m_appInstallDir;
    QLabel *m_appInstallDirError;
    QLabel *m_commandPathError;
    QCheckBox *m_useAnonymousAccess;
    QLineEdit *m_loginId;
    QLineEdit *m_password;
    QLineEdit *m_twoFactorCode;
};
