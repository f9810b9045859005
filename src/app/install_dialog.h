#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QFormLayout;
class QLineEdit;

// What the install dialog shows and returns. The "Command Path" text is not
// here: it belongs to the home screen, which the dialog tells of every edit.
struct InstallDialogValues {
    std::string appInstallDir;
    std::string loginId;
    std::string password;
    std::string twoFactorCode;
    bool useAnonymousAccess = false;
};

// "Please confirm the following data": the SteamCMD and install directories and
// the Steam login. Its buttons close it before they report; dismissing it any
// other way reports nothing.
class InstallDialog final : public QDialog {
    Q_OBJECT

public:
    InstallDialog(const std::string &commandPathText, const InstallDialogValues &initial, QWidget *parent);

    InstallDialogValues values() const;

signals:
    void commandPathEdited(const std::string &text);
    void cancelled();
    void confirmed(const InstallDialogValues &values);

private:
    void showLoginFields(bool shown);

    QFormLayout *m_form;
    QLineEdit *m_appInstallDir;
    QCheckBox *m_useAnonymousAccess;
    QLineEdit *m_loginId;
    QLineEdit *m_password;
    QLineEdit *m_twoFactorCode;
};
