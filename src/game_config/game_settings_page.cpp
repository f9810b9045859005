#include "game_config/game_settings_page.h"

#include "game_config/game_settings_location.h"
#include "game_config/game_settings_page_form.h"
#include "game_config/settings_form_items.h"
#include "ui/spinner.h"
#include "ui/title_bar.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSaveButtonSize = 56;
constexpr int kSaveButtonMargin = 24;

} // namespace

GameSettingsPage::GameSettingsPage(QWidget *parent) : GameSettingsPage(kExistenceCheckPause, parent)
{
}

GameSettingsPage::GameSettingsPage(std::chrono::milliseconds existenceCheckPause, QWidget *parent)
    : QWidget(parent),
      _existenceCheckPause(existenceCheckPause),
      iniDirPath(kServerConfigFolder),
      _views(new QStackedLayout(this)),
      _loadingView(new QWidget(this))
{
    setObjectName(QStringLiteral("gameSettingsPage"));
    auto *loadingLayout = new QVBoxLayout(_loadingView);
    loadingLayout->addWidget(new Spinner(_loadingView), 0, Qt::AlignCenter);
    _views->addWidget(_loadingView);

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
    _form->showItems(_noBattlEye, buildFormItems(*_iniConfig));
    _views->setCurrentWidget(_formView);
    _saveButton->raise();
}

void GameSettingsPage::_createFormView()
{
    _formView = new QWidget(this);
    auto *layout = new QVBoxLayout(_formView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TitleBar(QStringLiteral("Game Settings"), TitleBar::Back::Shown, _formView));

    auto *scrollArea = new QScrollArea(_formView);
    scrollArea->setObjectName(QStringLiteral("formScrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    _form = new GameSettingsForm(scrollArea);
    scrollArea->setWidget(_form);
    layout->addWidget(scrollArea, 1);
    _views->addWidget(_formView);

    connect(_form, &GameSettingsForm::noBattlEyeChanged, this, [this](bool checked) {
        _noBattlEye = checked;
        _redraw();
    });
    connect(_form, &GameSettingsForm::noBattlEyeLabelClicked, this, [this] {
        _noBattlEye = !_noBattlEye;
        _redraw();
    });
    connect(_form, &GameSettingsForm::checkBoxChanged, this,
            [this](const QString &section, const QString &key, bool checked) {
                _setShownValue(section, key, checked ? QStringLiteral("True") : QStringLiteral("False"));
                _redraw();
            });
    connect(_form, &GameSettingsForm::checkBoxLabelClicked, this, [this](const QString &section, const QString &key) {
        const std::optional<std::string> value = _iniConfig->valueOf(section.toStdString(), key.toStdString());
        _setShownValue(section, key, value == "True" ? QStringLiteral("False") : QStringLiteral("True"));
        _redraw();
    });
    // Typing only changes the document: a redraw would rebuild under the cursor.
    connect(_form, &GameSettingsForm::textEdited, this, &GameSettingsPage::_setShownValue);

    // Floats over the form, in the screen's bottom corner.
    _saveButton = new QToolButton(this);
    _saveButton->setObjectName(QStringLiteral("saveButton"));
    _saveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    _saveButton->setIconSize(QSize(28, 28));
    _saveButton->setToolTip(QStringLiteral("設定を保存"));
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
    layout->addWidget(new TitleBar(QStringLiteral("Game Settings"), TitleBar::Back::Shown, _failureView));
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
        _saveButton->move(width() - kSaveButtonSize - kSaveButtonMargin, height() - kSaveButtonSize - kSaveButtonMargin);
}

void GameSettingsPage::_setShownValue(const QString &section, const QString &key, const QString &value)
{
    setShownValue(*_iniConfig, section.toStdString(), key.toStdString(), value.toStdString());
}
