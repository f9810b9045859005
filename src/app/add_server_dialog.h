#pragma once

#include "preferences/settings_service.h"

#include <QDialog>

#include <optional>
#include <string>

class DirectoryField;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// What the host chose for a server to add.
struct NewServerValues {
    // The host's own name for it in Harbrix.
    std::string name;
    // What players search for in the game; empty: as the server's file has it.
    std::string sessionName;
    std::string installDir;
    // Whether the server is installed there already; otherwise it is installed next.
    bool installed = false;
    // The server whose cluster it joins; none: it joins none.
    std::optional<ServerId> clusterOf;
};

// "Add Server": its name in Harbrix, the session name players search for, its own install directory, whether a server is
// installed there already or is to be installed, and the cluster of another
// server to join. "Add" reports only values that can be stored: a directory
// that another server has, or an existing install without its server, is
// refused beside the field.
class AddServerDialog final : public QDialog {
    Q_OBJECT

public:
    AddServerDialog(SettingsService settings, QWidget *parent);

signals:
    void confirmed(const NewServerValues &values);

private:
    NewServerValues values() const;
    // Why the values cannot be added; none when they can.
    std::optional<QString> problem(const NewServerValues &values) const;
    void confirm();

    SettingsService m_settings;
    QLineEdit *m_name;
    QLineEdit *m_sessionName;
    DirectoryField *m_installDir;
    QRadioButton *m_installed;
    QRadioButton *m_newInstall;
    QComboBox *m_cluster;
    QLabel *m_error;
};
