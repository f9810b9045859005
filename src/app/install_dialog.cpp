#include "app/install_dialog.h"

#include "ui/password_echo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLineEdit *textField(const char *name, const std::string &text, QWidget *parent)
{
    auto *field = new QLineEdit(QString::fromStdString(text), parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

std::string textOf(const QLineEdit *field) { return field->text().toStdString(); }

}  // namespace

InstallDialog::InstallDialog(const std::string &commandPathText, const InstallDialogValues &initial, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("installDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Please confirm the following data"));

    auto *body = new QWidget;
    m_form = new QFormLayout(body);
    auto *commandPath = textField("commandPath", commandPathText, body);
    m_appInstallDir = textField("appInstallDir", initial.appInstallDir, body);
    m_useAnonymousAccess = new QCheckBox(body);
    m_useAnonymousAccess->setObjectName(QStringLiteral("useAnonymousAccess"));
    m_useAnonymousAccess->setChecked(initial.useAnonymousAccess);
    m_loginId = textField("loginId", initial.loginId, body);
    m_password = textField("password", initial.password, body);
    showAsBullets(m_password);
    m_twoFactorCode = textField("twoFactorCode", initial.twoFactorCode, body);
    m_form->addRow(QStringLiteral("Command Path"), commandPath);
    m_form->addRow(QStringLiteral("App Install Directory"), m_appInstallDir);
    m_form->addRow(QStringLiteral("Use Anonymous Access"), m_useAnonymousAccess);
    m_form->addRow(QStringLiteral("Login ID"), m_loginId);
    m_form->addRow(QStringLiteral("Password"), m_password);
    m_form->addRow(QStringLiteral("Two Factor Code"), m_twoFactorCode);
    showLoginFields(!initial.useAnonymousAccess);

    auto *scroll = new QScrollArea(this);
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *confirm = buttons->addButton(QStringLiteral("Confirm and Run"), QDialogButtonBox::AcceptRole);
    // Return in a field must not start an install that the user has not confirmed.
    cancel->setAutoDefault(false);
    confirm->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);

    connect(commandPath, &QLineEdit::textChanged, this,
            [this](const QString &text) { emit commandPathEdited(text.toStdString()); });
    connect(m_useAnonymousAccess, &QCheckBox::toggled, this, [this](bool anonymous) { showLoginFields(!anonymous); });
    // The buttons report by themselves, not through accept/reject, which Escape also triggers.
    connect(cancel, &QPushButton::clicked, this, [this] {
        close();
        emit cancelled();
    });
    connect(confirm, &QPushButton::clicked, this, [this] {
        const InstallDialogValues confirmedValues = values();
        close();
        emit confirmed(confirmedValues);
    });
}

InstallDialogValues InstallDialog::values() const
{
    return {textOf(m_appInstallDir), textOf(m_loginId), textOf(m_password), textOf(m_twoFactorCode),
            m_useAnonymousAccess->isChecked()};
}

void InstallDialog::showLoginFields(bool shown)
{
    for (QLineEdit *field : {m_loginId, m_password, m_twoFactorCode})
        m_form->setRowVisible(field, shown);
}
