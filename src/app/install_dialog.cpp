#include "app/install_dialog.h"

#include "settings_page/field_error_line.h"
#include "settings_page/install_location_hints.h"
#include "platform/folder_writability.h"
#include "preferences/server_names.h"
#include "ui/directory_field.h"
#include "ui/password_echo.h"
#include "ui/width_folding.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A folder path as long as real ones are: the dialog is wide enough to show it whole.
const QString kLongFolderPath =
    QStringLiteral("D:\\SteamLibrary\\steamapps\\common\\ARK Survival Ascended Dedicated Server");
// Room beside the text inside a field's frame.
constexpr int kFieldFrameRoom = 24;

DirectoryField *folderField(const char *name, const QString &title, const std::string &text, QWidget *parent)
{
    auto *field = new DirectoryField(QLatin1String(name), title, parent);
    field->lineEdit()->setText(QString::fromStdString(text));
    field->lineEdit()->setMinimumWidth(field->fontMetrics().horizontalAdvance(kLongFolderPath) + kFieldFrameRoom);
    return field;
}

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
    setWindowTitle(tr("Please confirm the following data"));

    auto *body = new QWidget;
    m_form = new QFormLayout(body);
    m_commandPathRow = folderField("commandPath", tr("SteamCMD folder"), commandPathText, body);
    QLineEdit *commandPath = m_commandPathRow->lineEdit();
    m_appInstallDirRow = folderField("appInstallDir", tr("App Install Directory"), initial.appInstallDir, body);
    m_appInstallDir = m_appInstallDirRow->lineEdit();
    m_useAnonymousAccess = new QCheckBox(body);
    m_useAnonymousAccess->setObjectName(QStringLiteral("useAnonymousAccess"));
    m_useAnonymousAccess->setChecked(initial.useAnonymousAccess);
    m_loginId = textField("loginId", initial.loginId, body);
    m_password = textField("password", initial.password, body);
    showAsBullets(m_password);
    m_twoFactorCode = textField("twoFactorCode", initial.twoFactorCode, body);
    m_twoFactorCode->setValidator(new WidthFoldingValidator(m_twoFactorCode));
    m_form->addRow(tr("SteamCMD folder"), m_commandPathRow);
    m_form->addRow(tr("App Install Directory"), m_appInstallDirRow);
    m_form->addRow(tr("Use Anonymous Access"), m_useAnonymousAccess);
    m_form->addRow(tr("Login ID"), m_loginId);
    m_form->addRow(tr("Password"), m_password);
    m_form->addRow(tr("Two Factor Code"), m_twoFactorCode);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(body);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    showLoginFields(!initial.useAnonymousAccess);
    showInstallLocationHints(*m_commandPathRow, *m_appInstallDirRow);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *confirm = buttons->addButton(tr("Confirm and Run"), QDialogButtonBox::AcceptRole);
    m_confirm = confirm;
    // Return in a field must not start an install that the user has not confirmed.
    cancel->setAutoDefault(false);
    confirm->setAutoDefault(false);

    m_appInstallDirError = fieldErrorLine(QStringLiteral("appInstallDirError"), m_appInstallDir, this);
    m_commandPathError = fieldErrorLine(QStringLiteral("commandPathError"), commandPath, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll);
    layout->addWidget(m_commandPathError);
    layout->addWidget(m_appInstallDirError);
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
        // Stored as the server's install directory once confirmed.
        if (const std::optional<QString> partial = partialInstallDirReason(confirmedValues.appInstallDir))
            return refuseEntry(*m_appInstallDirError, *m_appInstallDir, *partial);
        // Refused before SteamCMD is fetched or started: nothing is written into either folder.
        if (const std::optional<QString> unwritable = folderWriteProblem(textOf(m_commandPathRow->lineEdit())))
            return refuseEntry(*m_commandPathError, *m_commandPathRow->lineEdit(), *unwritable);
        if (const std::optional<QString> unwritable = folderWriteProblem(confirmedValues.appInstallDir))
            return refuseEntry(*m_appInstallDirError, *m_appInstallDir, *unwritable);
        close();
        emit confirmed(confirmedValues);
    });
}

InstallDialogValues InstallDialog::values() const
{
    return {textOf(m_appInstallDir), textOf(m_loginId), textOf(m_password), textOf(m_twoFactorCode),
            m_useAnonymousAccess->isChecked()};
}

void InstallDialog::showEvent(QShowEvent *event)
{
    // The button box has just made "Confirm and Run" the default button, which Return
    // presses and which is drawn as such: this dialog has none.
    m_confirm->setDefault(false);
    QDialog::showEvent(event);
}

void InstallDialog::keyPressEvent(QKeyEvent *event)
{
    // Return in a field must not start an install that the user has not confirmed, whatever
    // button may be the default. A button that has the focus is pressed: the user chose it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InstallDialog::showLoginFields(bool shown)
{
    for (QLineEdit *field : {m_loginId, m_password, m_twoFactorCode})
        m_form->setRowVisible(field, shown);
    fitBody();
}

void InstallDialog::fitBody()
{
    // A scroll area does not ask for its body's size: ask for it here, so that the form
    // shows whole, without scroll bars, as rows come and go.
    QWidget *body = m_scroll->widget();
    body->adjustSize();
    m_scroll->setMinimumSize(body->minimumSizeHint().width() + m_scroll->verticalScrollBar()->sizeHint().width(),
                             body->sizeHint().height());
    if (isVisible())
        adjustSize();
}
