/*
 * Builds the settings screen, fills it from the stored preferences and writes the fields back when
 * the host saves. The widgets hold the edits; a list of their values taken after each load is
 * compared with the current one to tell whether leaving would lose anything. Saving runs the
 * checks, hands the folder and login texts to the caller's callback, stores everything and then
 * replaces the screen in the navigation stack. Clearing asks first, empties the store and reloads
 * the same fields. The anonymous-access choice lives in a member of its own, so whoever changes it
 * must redraw afterwards.
 */
#include "settings_page/settings_page.h"

#include "platform/folder_writability.h"
#include "preferences/app_language.h"
#include "settings_page/install_location_hints.h"
#include "settings_page/check_list_row.h"
#include "settings_page/field_error_line.h"
#include "settings_page/notification_fields.h"
#include "settings_page/run_server_notice_button.h"
#include "settings_page/server_launch_group.h"
#include "settings_page/usage_warning_fields.h"
#include "preferences/server_names.h"
#include "ui/directory_field.h"
#include "ui/leave_question.h"
#include "settings_page/password_notice.h"
#include "ui/navigation_stack.h"
#include "ui/password_echo.h"
#include "ui/title_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

void addHeading(const QString &text, QWidget *parent, QVBoxLayout *layout)
{
    auto *heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(18);
    heading->setFont(font);
    layout->addWidget(heading);
}

// A single-line text field in its usual frame, with its label above it.
QLineEdit *addField(const QString &label, const QString &objectName, QWidget *parent, QVBoxLayout *layout)
{
    auto *caption = new QLabel(label, parent);
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    caption->setBuddy(field);
    layout->addWidget(caption);
    layout->addWidget(field);
    return field;
}

// A folder field with its label above it.
DirectoryField *addDirectoryField(const QString &label, const QString &objectName, QWidget *parent, QVBoxLayout *layout)
{
    auto *caption = new QLabel(label, parent);
    auto *field = new DirectoryField(objectName, label, parent);
    field->lineEdit()->setAccessibleName(label);
    caption->setBuddy(field->lineEdit());
    layout->addWidget(caption);
    layout->addWidget(field);
    return field;
}

// The application's language, named in both languages so that either reader finds it.
QComboBox *addLanguageChoice(QWidget *parent, QVBoxLayout *layout)
{
    const QString label = QStringLiteral("Language / 言語");
    auto *caption = new QLabel(label, parent);
    auto *choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("languageChoice"));
    choice->setAccessibleName(label);
    choice->addItem(SettingsPage::tr("System"), int(LanguageChoice::System));
    choice->addItem(QStringLiteral("English"), int(LanguageChoice::English));
    choice->addItem(QStringLiteral("日本語"), int(LanguageChoice::Japanese));
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(choice);
    layout->addWidget(caption);
    layout->addWidget(choice, 0, Qt::AlignLeft);
    return choice;
}

// Each entry carries its LanguageChoice as an int, so the entries can be reordered without
// changing what is stored.
LanguageChoice chosenLanguage(const QComboBox *choice) { return LanguageChoice(choice->currentData().toInt()); }

QPushButton *bottomButton(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFixedSize(250, 50);
    return button;
}

std::string textOf(const QLineEdit *field) { return field->text().toStdString(); }

}  // namespace

// _loadSettings() fills the widgets made here, so they must all exist before it runs, and
// _redraw() must follow it. Inside this body settingsService is the parameter; the member is a
// copy made in the initializer list.
SettingsPage::SettingsPage(UpdateSettings onUpdateSettings, SettingsService settingsService, ServerId server,
                           QWidget *parent)
    : QWidget(parent), onUpdateSettings(std::move(onUpdateSettings)), settingsService(settingsService),
      _server(settingsService.server(server))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *titleBar = new TitleBar(tr("Settings"), TitleBar::Back::Shown, this);
    // Back asks first when something was edited: the bar's own pop is replaced.
    disconnect(titleBar->backButton(), &QToolButton::clicked, titleBar, nullptr);
    connect(titleBar->backButton(), &QToolButton::clicked, this, &SettingsPage::_requestLeave);
    auto *saveAction = new QToolButton(titleBar);
    saveAction->setObjectName(QStringLiteral("saveAction"));
    saveAction->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    saveAction->setToolTip(tr("Save"));
    saveAction->setAutoRaise(true);
    titleBar->addAction(saveAction);
    layout->addWidget(titleBar);

    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    addHeading(tr("環境設定"), list, listLayout);
    _commandPathRow =
        addDirectoryField(tr("SteamCMD folder"), QStringLiteral("commandPathField"), list, listLayout);
    _commandPathField = _commandPathRow->lineEdit();
    _commandPathError = fieldErrorLine(QStringLiteral("commandPathError"), _commandPathField, list);
    listLayout->addWidget(_commandPathError);
    _serverNameField = addField(tr("Name in Harbrix"), QStringLiteral("serverNameField"), list, listLayout);
    // Appears only while the field is empty and is not part of text(), so an empty name is saved
    // as empty, not as this default.
    _serverNameField->setPlaceholderText(defaultServerName(_server.id()));
    _appInstallDirRow =
        addDirectoryField(tr("App Install Directory"), QStringLiteral("appInstallDirField"), list, listLayout);
    _appInstallDirField = _appInstallDirRow->lineEdit();
    _appInstallDirError = fieldErrorLine(QStringLiteral("appInstallDirError"), _appInstallDirField, list);
    listLayout->addWidget(_appInstallDirError);
    addHeading(tr("アカウント設定"), list, listLayout);
    _anonymousAccessRow = new CheckListRow(tr("匿名アクセスを使用する"), list);
    _anonymousAccessRow->setObjectName(QStringLiteral("anonymousAccessRow"));
    listLayout->addWidget(_anonymousAccessRow);
    // The login fields and their captions share one container, so _redraw() hides or shows all
    // four widgets with one call.
    _accountFields = new QWidget(list);
    auto *accountLayout = new QVBoxLayout(_accountFields);
    accountLayout->setContentsMargins(0, 0, 0, 0);
    _loginIdField = addField(tr("Login ID"), QStringLiteral("loginIdField"), _accountFields, accountLayout);
    _passwordField = addField(tr("Password"), QStringLiteral("passwordField"), _accountFields, accountLayout);
    showAsBullets(_passwordField);
    listLayout->addWidget(_accountFields);
    _serverLaunch = new ServerLaunchGroup(list);
    listLayout->addWidget(_serverLaunch);
    addHeading(tr("Notifications"), list, listLayout);
    _notifications = new NotificationFields(list);
    listLayout->addWidget(_notifications);
    addHeading(tr("Warnings"), list, listLayout);
    _usageWarnings = new UsageWarningFields(list);
    listLayout->addWidget(_usageWarnings);
    _languageChoice = addLanguageChoice(list, listLayout);
    listLayout->addWidget(runServerNoticeButton(settingsService.store(), _server.id(), list), 0, Qt::AlignLeft);
    listLayout->addStretch();

    auto *scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    auto *bottomBar = new QWidget(this);
    auto *bottomLayout = new QHBoxLayout(bottomBar);
    QPushButton *clearButton = bottomButton(tr("Clear all preferences"), QStringLiteral("clearButton"), bottomBar);
    QPushButton *saveButton = bottomButton(tr("Save"), QStringLiteral("saveButton"), bottomBar);
    // The two buttons and the fixed gap take 250 + 250 + 8 = 508 px, and the four stretches share
    // the rest equally. With 400 px left over, each side gets 100 px and the middle 208 px,
    // margins and layout spacing aside.
    bottomLayout->addStretch();
    bottomLayout->addWidget(clearButton);
    bottomLayout->addStretch();
    bottomLayout->addSpacing(8);
    bottomLayout->addStretch();
    bottomLayout->addWidget(saveButton);
    bottomLayout->addStretch();
    layout->addWidget(bottomBar);

    connect(saveAction, &QToolButton::clicked, this, &SettingsPage::_save);
    connect(saveButton, &QPushButton::clicked, this, &SettingsPage::_save);
    connect(clearButton, &QPushButton::clicked, this, &SettingsPage::_confirmClear);
    // Escape leaves as the back control does; Ctrl+S saves as the Save button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &SettingsPage::_requestLeave);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &SettingsPage::_save);
    // clicked, unlike toggled, is not emitted by setChecked(), so _redraw() cannot lead back into
    // this handler.
    connect(_anonymousAccessRow->checkBox(), &QCheckBox::clicked, this, [this](bool checked) {
        _useAnonymousAccess = checked;
        _redraw();
    });
    connect(_anonymousAccessRow, &CheckListRow::activated, this, [this] {
        _useAnonymousAccess = !_useAnonymousAccess;
        _redraw();
    });

    _loadSettings();
    showInstallLocationHints(*_commandPathRow, *_appInstallDirRow);
    _redraw();
}

void SettingsPage::setRemoteConsolePort(std::optional<std::uint16_t> port)
{
    _serverLaunch->setRemoteConsolePort(port);
}

void SettingsPage::setOtherServerPorts(std::vector<ServerPorts> others)
{
    _serverLaunch->setOtherServerPorts(std::move(others));
}

// Runs at construction and again after a clear. The anonymous-access choice goes into the member
// only, so callers follow up with _redraw() to bring the check box and the login fields in line.
void SettingsPage::_loadSettings()
{
    _commandPathField->setText(QString::fromStdString(settingsService.commandPath()));
    _serverNameField->setText(QString::fromStdString(_server.name()));
    _appInstallDirField->setText(QString::fromStdString(_server.appInstallDir()));
    _loginIdField->setText(QString::fromStdString(settingsService.loginId()));
    _passwordField->setText(QString::fromStdString(settingsService.password()));
    _useAnonymousAccess = settingsService.useAnonymousAccess();
    _serverLaunch->load(settingsService, _server);
    _notifications->load(settingsService);
    _usageWarnings->load(settingsService);
    // findData() looks for the int stored with the entry; a value without an entry gives -1, which
    // leaves nothing selected.
    _languageChoice->setCurrentIndex(_languageChoice->findData(int(settingsService.language())));
    // Must come last, and is read from the widgets, not the store: a stored memory percentage of 5
    // shows as 10 in its 10 to 99 field, and comparing with the store would report an edit nobody
    // made.
    _loadedValues = _shownValues();
}

// An editable value left out of this list could be changed and then lost on leaving without a
// question. The lists are compared position by position, so the order has to be the same on each
// call.
QStringList SettingsPage::_shownValues() const
{
    return QStringList{_commandPathField->text(),
                       _serverNameField->text(),
                       _appInstallDirField->text(),
                       _loginIdField->text(),
                       _passwordField->text(),
                       QString::number(_useAnonymousAccess),
                       QString::number(_languageChoice->currentIndex())} +
           _serverLaunch->values() + _notifications->values() + _usageWarnings->values();
}

// Checks nothing itself, so _save() has to run the checks first. The launch group gets both
// objects because it holds values of the host and of this server.
void SettingsPage::_saveSettings()
{
    settingsService.commandPath(textOf(_commandPathField));
    // Spaces around the name are dropped: "  Island " is stored as "Island", and a name of spaces
    // only becomes empty.
    _server.name(_serverNameField->text().trimmed().toStdString());
    _server.appInstallDir(textOf(_appInstallDirField));
    settingsService.loginId(textOf(_loginIdField));
    settingsService.password(textOf(_passwordField), noticeIfPasswordNotStored(this));
    settingsService.useAnonymousAccess(_useAnonymousAccess);
    _serverLaunch->save(settingsService, _server);
    _notifications->save(settingsService);
    _usageWarnings->save(settingsService);
    if (const LanguageChoice language = chosenLanguage(_languageChoice); language != settingsService.language()) {
        settingsService.language(language);
        // Shown at once: the screen that follows is made in the new language.
        applyLanguage(language);
    }
}

// Stops at the first problem and shows it beside its own field, so with both folders wrong the
// SteamCMD folder is reported first. Both helpers return a text to show on a problem and nothing
// when the folder will do.
bool SettingsPage::_checkInstallDir()
{
    if (const std::optional<QString> unwritable = folderWriteProblem(textOf(_commandPathField))) {
        refuseEntry(*_commandPathError, *_commandPathField, *unwritable);
        return false;
    }
    const std::optional<QString> problem =
        installDirProblem(settingsService, textOf(_appInstallDirField), _server.id());
    if (!problem)
        return true;
    refuseEntry(*_appInstallDirError, *_appInstallDirField, *problem);
    return false;
}

// The checks run from left to right and the first refusal ends the save, so neither the callback
// nor the store sees any value unless all of them pass.
void SettingsPage::_save()
{
    if (!_checkInstallDir() || !_serverLaunch->checkInput() || _notifications->webhookProblem())
        return;
    // The login fields count also while hidden: hiding them keeps their texts.
    onUpdateSettings(textOf(_commandPathField), textOf(_appInstallDirField), textOf(_loginIdField),
                     textOf(_passwordField));
    _saveSettings();
    // Comes last, since it takes this page off the stack. Without a stack the values are saved and
    // the page stays where it is.
    if (NavigationStack *stack = NavigationStack::of(this))
        stack->replaceNamed(QStringLiteral("/"));
}

// Pops only while this page is on top, because pop() names no screen and would otherwise remove
// one opened above it.
void SettingsPage::_back()
{
    if (NavigationStack *stack = NavigationStack::of(this); stack && stack->top() == this)
        stack->pop();
}

// Compares values, not edit events: a field changed and then set back counts as unedited, and the
// page leaves without asking. Saving from the question runs the whole of _save(), so a refused
// entry keeps the page open with its edits.
void SettingsPage::_requestLeave()
{
    if (_shownValues() == _loadedValues)
        return _back();
    askToSaveBeforeLeaving(
        *this, QStringLiteral("unsavedSettingsPrompt"), tr("Settings"),
        tr("The settings have changes that are not saved. Save them before leaving?"), [this] { _save(); },
        [this] { _back(); });
}

// Asks without blocking: open() returns at once and the box deletes itself when closed. Only the
// Clear button is connected to _clear(), so Cancel changes nothing.
void SettingsPage::_confirmClear()
{
    // Titled with the screen's name: a message box is only as wide as its text, and the longer title was cut.
    auto *question = new QMessageBox(QMessageBox::Warning, tr("Settings"), tr("Clear all preferences?"),
                                     QMessageBox::NoButton, this);
    question->setObjectName(QStringLiteral("clearConfirmation"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->setInformativeText(tr("Every setting goes back to its default, and the Steam password "
                                    "is removed from the credential store."));
    QPushButton *clear = question->addButton(tr("Clear"), QMessageBox::DestructiveRole);
    question->setDefaultButton(question->addButton(tr("Cancel"), QMessageBox::RejectRole));
    connect(clear, &QPushButton::clicked, this, &SettingsPage::_clear);
    question->open();
}

// The reload waits for clearAll() to call back, since reading earlier could still show old values.
// It also takes a new baseline, so the defaults do not count as edits. The QPointer turns null if
// the page is deleted before then.
void SettingsPage::_clear()
{
    _notifications->forgetWebhook();
    settingsService.clearAll([page = QPointer<SettingsPage>(this)] {
        // A screen that was closed or replaced meanwhile shows nothing more.
        if (!page || !page->_isOpen())
            return;
        page->_loadSettings();
        page->_redraw();
    });
}

void SettingsPage::_redraw()
{
    {
        // Listeners to toggled hear nothing while the box merely follows the member.
        const QSignalBlocker blocker(_anonymousAccessRow->checkBox());
        _anonymousAccessRow->checkBox()->setChecked(_useAnonymousAccess);
    }
    _accountFields->setVisible(!_useAnonymousAccess);
}

// A page used without a stack counts as open. With one, the QPointer in _clear() is not enough,
// because a page taken off the stack can still exist for a while.
bool SettingsPage::_isOpen()
{
    // Leaving the stack ends a screen; its deletion follows on the event loop.
    const NavigationStack *stack = NavigationStack::of(this);
    return !stack || stack->screens().contains(this);
}
