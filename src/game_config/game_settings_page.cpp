#include "game_config/game_settings_page.h"

#include "ini_file/game_settings_location.h"
#include "game_config/game_ini_keys_guard.h"
#include "game_config/game_settings_page_form.h"
#include "game_config/settings_file_header.h"
#include "ini_file/ini_handler.h"
#include "hosting/seed_settings.h"
#include "game_config/value_kind.h"
#include "platform/native_path.h"
#include "ui/guard_banner.h"
#include "ui/spinner.h"
#include "ui/standard_icon.h"
#include "ui/title_bar.h"
#include "ui/window_close_guard.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr int kSaveButtonSize = 56;
constexpr int kSaveButtonMargin = 24;

// True when `document` holds a number for this value.
bool holdsNumber(const IniDocument &document, const FormItem &item)
{
    const std::optional<std::size_t> section = document.sectionIndexOf(item.section);
    if (!section)
        return false;
    const IniSection &entries = document.sectionAt(*section);
    const std::optional<std::size_t> key = entries.indexOf(item.key);
    if (!key || item.valueIndex >= entries.valueCountAt(*key))
        return false;
    return isNumeric(entries.valueAt(*key, item.valueIndex));
}

// The ports the server listens on; a number outside 1–65535 keeps it from starting.
bool takesAPort(std::string_view key) { return key == "Port" || key == "QueryPort" || key == "RCONPort"; }

bool isPortNumber(std::string_view value)
{
    const std::size_t first = value.find_first_not_of(" \t");
    const std::string_view digits = first == std::string_view::npos
                                        ? std::string_view()
                                        : value.substr(first, value.find_last_not_of(" \t") - first + 1);
    if (digits.empty() || digits.size() > 5 ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int port = std::stoi(std::string(digits));
    return port >= 1 && port <= 65535;
}

}  // namespace

const QString GameSettingsPage::kChangedOnDiskWarning = QStringLiteral("changedOnDisk");
const QString GameSettingsPage::kSaveFailedWarning = QStringLiteral("saveFailed");
const QString GameSettingsPage::kNoServerWarning = QStringLiteral("noServer");

GameSettingsPage::GameSettingsPage(ServerId server, QWidget *parent)
    : QWidget(parent), _serverId(server), iniDirPath(kServerConfigFolder), _views(new QStackedLayout(this)),
      _loadingView(new QWidget(this))
{
    setObjectName(QStringLiteral("gameSettingsPage"));
    auto *loadingLayout = new QVBoxLayout(_loadingView);
    loadingLayout->addWidget(new Spinner(_loadingView), 0, Qt::AlignCenter);
    _views->addWidget(_loadingView);

    // Closing the window asks about unsaved edits as leaving the screen does.
    new WindowCloseGuard(
        *this, [this] { return isLoaded() && hasUnsavedEdits(); },
        [this](std::function<void()> closeAfterAll) { _requestLeave(std::move(closeAfterAll)); });
    // Escape leaves as the back control does; Ctrl+S saves once loaded.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { _requestLeave([this] { _leaveScreen(); }); });
    auto *save = new QShortcut(QKeySequence::Save, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        if (isLoaded())
            _onSavePressed();
    });

    pointOutGameIniKeys(*this);
    _initializeSettingsService();
    _redraw();
}

GameSettingsPage::~GameSettingsPage() = default;

void GameSettingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placeSaveButton();
}

void GameSettingsPage::_redraw()
{
    if (!_loadFailure.isEmpty()) {
        _createFailureView();
        _views->setCurrentWidget(_failureView);
    } else if (isLoaded()) {
        _showForm();
    } else {
        _views->setCurrentWidget(_loadingView);
    }
}

void GameSettingsPage::_showForm()
{
    if (!_formView)
        _createFormView();
    std::vector<FormRow> rows = buildFormRows(*_iniConfig, _search);
    // With a search, a heading stays only above a row that matched.
    _noMatchingSettings->setVisible(rows.empty() && !_search.empty());
    _form->showRows(_noBattlEye, *_iniConfig, std::move(rows));
    _views->setCurrentWidget(_formView);
    _saveButton->raise();
}

void GameSettingsPage::_createFormView()
{
    _formView = new QWidget(this);
    auto *layout = new QVBoxLayout(_formView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const SettingsFileHeader header = addSettingsFileHeader(
        *_formView, *layout, tr("Game Settings"), tr("Bring back the file as it was before an earlier save"),
        nativePath(*_iniFilePath), [this] { _requestLeave([this] { _leaveScreen(); }); },
        [this] { _openRestoreDialog(); });
    _restoreButton = header.restoreButton;
    _guardArea = header.guardArea;
    _warnWhenNoServerIsInstalled();

    _searchField = new QLineEdit(_formView);
    _searchField->setObjectName(QStringLiteral("searchField"));
    _searchField->setPlaceholderText(tr("検索 (ラベル、キー、セクション)"));
    _searchField->setClearButtonEnabled(true);
    auto *searchLine = new QVBoxLayout;
    searchLine->setContentsMargins(16, 4, 16, 4);
    searchLine->addWidget(_searchField);
    _noMatchingSettings = new QLabel(tr("No matching settings"), _formView);
    _noMatchingSettings->setObjectName(QStringLiteral("noMatchingSettings"));
    _noMatchingSettings->hide();
    searchLine->addWidget(_noMatchingSettings);
    layout->addLayout(searchLine);
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        _search = FormSearch(text.toStdString());
        _redraw();
    });

    _form = new GameSettingsForm(_formView);
    _form->setProblemOf([this](const FormItem &item) { return _problemOf(item); });
    layout->addWidget(_form, 1);
    _views->addWidget(_formView);

    connect(_form, &GameSettingsForm::noBattlEyeChanged, this, [this](bool checked) {
        _noBattlEye = checked;
        _noteEdit();
        _redraw();
    });
    connect(_form, &GameSettingsForm::noBattlEyeLabelClicked, this, [this] {
        _noBattlEye = !_noBattlEye;
        _noteEdit();
        _redraw();
    });
    connect(_form, &GameSettingsForm::checkBoxChanged, this,
            [this](const QString &section, const QString &key, int valueIndex, bool checked) {
                _setShownValue(section, key, valueIndex, checked ? QStringLiteral("True") : QStringLiteral("False"));
                _redraw();
            });
    connect(_form, &GameSettingsForm::checkBoxLabelClicked, this,
            [this](const QString &section, const QString &key, int valueIndex) {
                const std::vector<std::string> values =
                    _iniConfig->valuesOf(section.toStdString(), key.toStdString()).value_or(std::vector<std::string>{});
                const bool ticked = static_cast<std::size_t>(valueIndex) < values.size() &&
                                    values[static_cast<std::size_t>(valueIndex)] == "True";
                _setShownValue(section, key, valueIndex, ticked ? QStringLiteral("False") : QStringLiteral("True"));
                _redraw();
            });
    // Typing only changes the document: a redraw would rebuild under the cursor.
    connect(_form, &GameSettingsForm::textEdited, this, &GameSettingsPage::_setShownValue);

    // Floats over the form, in the screen's bottom corner.
    _saveButton = new QToolButton(this);
    _saveButton->setObjectName(QStringLiteral("saveButton"));
    _saveButton->setIcon(standardIcon(*this, QStyle::SP_DialogSaveButton));
    _saveButton->setIconSize(QSize(28, 28));
    _saveButton->setToolTip(tr("設定を保存"));
    _saveButton->setFixedSize(kSaveButtonSize, kSaveButtonSize);
    connect(_saveButton, &QToolButton::clicked, this, &GameSettingsPage::_onSavePressed);
    _placeSaveButton();
    _saveButton->show();
    _saveButton->raise();
}

void GameSettingsPage::_createFailureView()
{
    if (_failureView)
        return;
    _failureView = new QWidget(this);
    auto *layout = new QVBoxLayout(_failureView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TitleBar(tr("Game Settings"), TitleBar::Back::Shown, _failureView));
    auto *message = new QLabel(_loadFailure, _failureView);
    message->setObjectName(QStringLiteral("loadFailure"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 24, 24, 24);
    body->addWidget(message);
    body->addStretch();
    layout->addLayout(body, 1);
    _views->addWidget(_failureView);
}

void GameSettingsPage::_placeSaveButton()
{
    if (_saveButton)
        _saveButton->move(width() - kSaveButtonSize - kSaveButtonMargin,
                          height() - kSaveButtonSize - kSaveButtonMargin);
}

void GameSettingsPage::_setShownValue(const QString &section, const QString &key, int valueIndex, const QString &value)
{
    setShownValue(*_iniConfig, section.toStdString(), key.toStdString(), static_cast<std::size_t>(valueIndex),
                  value.toStdString());
    _noteEdit();
}

QString GameSettingsPage::_problemOf(const FormItem &item) const
{
    const QString port = _portProblemOf(item);
    return port.isEmpty() ? _numberProblemOf(item) : port;
}

QString GameSettingsPage::_portProblemOf(const FormItem &item) const
{
    if (item.kind == FormItem::Kind::Heading || !takesAPort(item.key) || isPortNumber(item.value))
        return {};
    return tr("Not a port (1–65535)");
}

QString GameSettingsPage::_numberProblemOf(const FormItem &item) const
{
    if (item.kind == FormItem::Kind::NumericText || item.kind == FormItem::Kind::Heading || !_iniHandler)
        return {};
    // A value takes a number when the file held one there when it was read, or
    // when the application's own copy has one: a file saved with text in such a
    // field is marked when it is opened again.
    const bool takesNumber = holdsNumber(_iniHandler->originalConfig(), item) || holdsNumber(seedSettings(), item);
    return takesNumber ? tr("数値ではありません") : QString();
}

int GameSettingsPage::_countValuesNoLongerNumbers() const
{
    int count = 0;
    for (const FormRow &row : buildFormRows(*_iniConfig)) {
        if (row.kind == FormRow::Kind::Value && !_numberProblemOf(formItemOf(*_iniConfig, row)).isEmpty())
            ++count;
    }
    return count;
}

int GameSettingsPage::_countPortsOutOfRange() const
{
    int count = 0;
    for (const FormRow &row : buildFormRows(*_iniConfig)) {
        if (row.kind == FormRow::Kind::Value && !_portProblemOf(formItemOf(*_iniConfig, row)).isEmpty())
            ++count;
    }
    return count;
}
