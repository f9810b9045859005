/*
 * Runs the game rules screen: a stack of a loading view, a failure view and a form, of which
 * _redraw picks one from the current state. The text being edited lives in _lines; the form only
 * displays it and reports edits as signals. Each handler reads the key's current values from
 * _lines, changes them and writes the whole list back through _setValues, which also advances the
 * edit counter. Handlers that change the number of records redraw afterwards, while those for
 * typing do not.
 */
#include "game_config/game_rules_page.h"

#include "game_config/game_rules_form.h"
#include "game_config/game_rules_keys.h"
#include "game_config/game_rules_records.h"
#include "game_config/settings_file_header.h"
#include "platform/native_path.h"
#include "ui/guard_banner.h"
#include "ui/spinner.h"
#include "ui/title_bar.h"
#include "ui/window_close_guard.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSaveButtonSize = 56;
constexpr int kSaveButtonMargin = 24;

// Unlike the home-file lookup, this compares exactly, case included. The pointer leads into the
// static table, so it may be kept; a key without a structured entry gives nullptr.
const StructuredRuleKey *structuredKey(const QString &key)
{
    for (const StructuredRuleKey &structured : structuredRuleKeys()) {
        if (QString::fromStdString(structured.key) == key)
            return &structured;
    }
    return nullptr;
}

}  // namespace

const QString GameRulesPage::kChangedOnDiskWarning = QStringLiteral("changedOnDisk");
const QString GameRulesPage::kSaveFailedWarning = QStringLiteral("saveFailed");
const QString GameRulesPage::kMisplacedKeysWarning = QStringLiteral("misplacedKeys");

GameRulesPage::GameRulesPage(ServerId server, QWidget *parent)
    : QWidget(parent), _serverId(server), _views(new QStackedLayout(this)), _loadingView(new QWidget(this))
{
    setObjectName(QStringLiteral("gameRulesPage"));
    auto *loadingLayout = new QVBoxLayout(_loadingView);
    loadingLayout->addWidget(new Spinner(_loadingView), 0, Qt::AlignCenter);
    _views->addWidget(_loadingView);

    // Closing the window asks about unsaved edits as leaving the screen does.
    new WindowCloseGuard(
        *this, [this] { return isLoaded() && hasUnsavedEdits(); },
        [this](std::function<void()> closeAfterAll) { _requestLeave(std::move(closeAfterAll)); });
    // With this context the shortcut also works while a child such as the search field has the
    // focus, but not from elsewhere in the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { _requestLeave([this] { _leaveScreen(); }); });
    auto *save = new QShortcut(QKeySequence::Save, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        // The shortcut exists from the start, before there is anything to save. The save button
        // needs no such test, since it is made together with the form.
        if (isLoaded())
            _onSavePressed();
    });

    _initializeSettingsService();
    // Drawn last, so that the first view matches whatever state the setup above has left.
    _redraw();
}

GameRulesPage::~GameRulesPage() = default;

void GameRulesPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The save button is in no layout, so nothing else moves it when the page changes size.
    _placeSaveButton();
}

bool GameRulesPage::_speaksJapanese() const { return QLocale().language() == QLocale::Japanese; }

void GameRulesPage::_redraw()
{
    // A failure is tested before loading, otherwise a load that failed would go on showing the
    // spinner.
    if (!_loadFailure.isEmpty()) {
        _createFailureView();
        _views->setCurrentWidget(_failureView);
        return;
    }
    if (!isLoaded()) {
        _views->setCurrentWidget(_loadingView);
        return;
    }
    // Built only once loading is done, because the header needs the file path, and then reused by
    // later redraws.
    if (!_formView)
        _createFormView();
    _form->showRules(_lines, _search, _speaksJapanese());
    // The count describes the latest showRules call, so it must be read after it.
    _noMatchingRules->setVisible(_form->shownGroupCount() == 0);
    _views->setCurrentWidget(_formView);
    // The button is a sibling of the views, not a child of the form view, and has to lie above the
    // view just made current.
    _saveButton->raise();
}

// Needs _iniFilePath to be set, as it is dereferenced for the header. _redraw calls this once; a
// second call would stack another form and another button.
void GameRulesPage::_createFormView()
{
    _formView = new QWidget(this);
    auto *layout = new QVBoxLayout(_formView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const SettingsFileHeader header = addSettingsFileHeader(
        *_formView, *layout, tr("Game Rules (Game.ini)"), tr("Bring back Game.ini as it was before an earlier save"),
        nativePath(*_iniFilePath), [this] { _requestLeave([this] { _leaveScreen(); }); },
        [this] { _openRestoreDialog(); });
    _restoreButton = header.restoreButton;
    _guardArea = header.guardArea;

    _searchField = new QLineEdit(_formView);
    _searchField->setObjectName(QStringLiteral("searchField"));
    _searchField->setPlaceholderText(tr("Search (label or key)"));
    _searchField->setClearButtonEnabled(true);
    auto *searchLine = new QVBoxLayout;
    searchLine->setContentsMargins(16, 4, 16, 4);
    searchLine->addWidget(_searchField);
    _noMatchingRules = new QLabel(tr("No matching rules"), _formView);
    _noMatchingRules->setObjectName(QStringLiteral("noMatchingRules"));
    _noMatchingRules->hide();
    searchLine->addWidget(_noMatchingRules);
    layout->addLayout(searchLine);
    // Every change of the text filters anew from _lines, so edits not yet saved survive a search.
    connect(_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        _search = FormSearch(text.toStdString());
        _redraw();
    });

    _form = new GameRulesForm(_formView);
    layout->addWidget(_form, 1);
    _views->addWidget(_formView);
    _connectForm();

    _saveButton = new QToolButton(this);
    _saveButton->setObjectName(QStringLiteral("saveButton"));
    _saveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    _saveButton->setIconSize(QSize(28, 28));
    _saveButton->setToolTip(tr("Save Game.ini"));
    _saveButton->setFixedSize(kSaveButtonSize, kSaveButtonSize);
    connect(_saveButton, &QToolButton::clicked, this, &GameRulesPage::_onSavePressed);
    // Placed by hand at once, since no resize need follow the button's creation. The explicit show
    // is needed too: a child added to a parent already visible stays hidden until shown.
    _placeSaveButton();
    _saveButton->show();
    _saveButton->raise();
}

void GameRulesPage::_connectForm()
{
    // Typing changes only the lines: a redraw would rebuild under the cursor.
    connect(_form, &GameRulesForm::valueEdited, this, [this](const QString &key, const QString &value) {
        // An empty list and a list holding one empty string differ: the first removes the key,
        // which is what clearing the field means.
        _setValues(key, value.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{value.toStdString()});
    });
    connect(_form, &GameRulesForm::recordFieldEdited, this,
            [this](const QString &key, int record, int field, const QString &shown) {
                const StructuredRuleKey *structured = structuredKey(key);
                std::vector<std::string> records = _lines.values(kGameRulesSection, key.toStdString());
                // The form's indexes date from its last drawing, so the record is checked against
                // the lines as they are now.
                if (!structured || record >= int(records.size()))
                    return;
                const RuleRecord read = readRuleRecord(records[std::size_t(record)]);
                // A record that cannot be read has no fields to replace; it is left as it stands
                // and edited as text instead.
                if (!read.value)
                    return;
                // The field number is a position in the key's table entry and must lie within it.
                records[std::size_t(record)] =
                    withRecordField(*read.value, structured->fields[std::size_t(field)], shown.toStdString());
                _setValues(key, records);
            });
    connect(_form, &GameRulesForm::recordTextEdited, this, [this](const QString &key, int record, const QString &text) {
        std::vector<std::string> records = _lines.values(kGameRulesSection, key.toStdString());
        if (record >= int(records.size()))
            return;
        // Stored without being parsed, so a malformed record can be mended step by step.
        records[std::size_t(record)] = text.trimmed().toStdString();
        _setValues(key, records);
    });
    connect(_form, &GameRulesForm::recordAdded, this, [this](const QString &key) {
        const StructuredRuleKey *structured = structuredKey(key);
        if (!structured)
            return;
        std::vector<std::string> records = _lines.values(kGameRulesSection, key.toStdString());
        // Appending keeps the indexes of the existing records.
        records.push_back(newRecordText(*structured));
        _setValues(key, records);
        _redraw();
    });
    connect(_form, &GameRulesForm::recordRemoved, this, [this](const QString &key, int record) {
        std::vector<std::string> records = _lines.values(kGameRulesSection, key.toStdString());
        if (record >= int(records.size()))
            return;
        records.erase(records.begin() + record);
        _setValues(key, records);
        // Removal shifts the later records: with three, removing record 1 turns record 2 into
        // record 1. Without a redraw, the controls would go on reporting the old numbers.
        _redraw();
    });
}

// Replaces all values of the key at once, so callers pass the complete list, untouched records
// included. The counter rises on every call, even when the values are the same as before.
void GameRulesPage::_setValues(const QString &key, const std::vector<std::string> &values)
{
    _lines.setValues(kGameRulesSection, key.toStdString(), values);
    ++_editGeneration;
}

void GameRulesPage::_createFailureView()
{
    // Redraws may come again after a failure; the view is built once, with the message
    // _loadFailure holds at that time.
    if (_failureView)
        return;
    _failureView = new QWidget(this);
    auto *layout = new QVBoxLayout(_failureView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TitleBar(tr("Game Rules (Game.ini)"), TitleBar::Back::Shown, _failureView));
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

void GameRulesPage::_placeSaveButton()
{
    // A resize can arrive while the page is still loading, before the button exists. On a page of
    // 800 by 600 the button goes to 720, 520: its size of 56 and the margin of 24 taken from each
    // side.
    if (_saveButton)
        _saveButton->move(width() - kSaveButtonSize - kSaveButtonMargin,
                          height() - kSaveButtonSize - kSaveButtonMargin);
}
