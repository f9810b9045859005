/*
 * Builds the form for the game rules out of the lines of the rules section, and reports what the
 * user does as signals. showRules throws the old controls away and lays out common rules, then
 * stat families, then structured keys with a row per record, keeping only what the search matches.
 * Controls get object names made from key, record and field, by which the lookup methods find them
 * again. The handlers do not change the lines: they emit, and the form shows added or removed
 * records only when showRules is called with the new lines.
 */
#include "game_config/game_rules_form.h"

#include "game_config/game_rules_records.h"
#include "game_config/value_kind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString text(const std::string &utf8) { return QString::fromStdString(utf8); }
QString labelOf(const RuleLabel &label, bool japanese) { return text(japanese ? label.japanese : label.english); }
// Records are counted from 0, so the third record of a key ends in "#2".
QString recordName(const QString &key, int record) { return key + QLatin1Char('#') + QString::number(record); }

bool sameWord(const std::string &value, const char *word)
{
    return QString::fromStdString(value).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// "true" or "True", in the letter case of the value it replaces.
QString trueFalseLike(const std::string &previous, bool checked)
{
    // The first letter alone decides; an empty previous value gives small letters.
    const bool capital = !previous.empty() && previous.front() >= 'A' && previous.front() <= 'Z';
    if (checked)
        return capital ? QStringLiteral("True") : QStringLiteral("true");
    return capital ? QStringLiteral("False") : QStringLiteral("false");
}

QString notNumber() { return GameRulesForm::tr("Not a number"); }

}  // namespace

GameRulesForm::GameRulesForm(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("gameRulesForm"));
    // Lets the content follow the width of the scroll area instead of keeping its own size.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

template <typename Widget> Widget *GameRulesForm::named(const QString &name) const
{
    // Gives null before the first showRules and for a name not on the form. The type must match
    // too: a true-or-false rule and a number share the "value:" prefix, so valueField gives null
    // where valueChoice finds the box.
    return m_content ? m_content->findChild<Widget *>(name) : nullptr;
}

QLineEdit *GameRulesForm::valueField(const QString &key) const
{
    return named<QLineEdit>(QStringLiteral("value:") + key);
}
QComboBox *GameRulesForm::valueChoice(const QString &key) const
{
    return named<QComboBox>(QStringLiteral("value:") + key);
}
QLineEdit *GameRulesForm::recordField(const QString &key, int record, int field) const
{
    // Record 0, field 2 of a key is named "record:", the key, then "#0:2"; addStructuredKey must
    // build the same text.
    return named<QLineEdit>(QStringLiteral("record:%1:%2").arg(recordName(key, record)).arg(field));
}
QCheckBox *GameRulesForm::recordCheckBox(const QString &key, int record, int field) const
{
    return named<QCheckBox>(QStringLiteral("record:%1:%2").arg(recordName(key, record)).arg(field));
}
QLineEdit *GameRulesForm::recordText(const QString &key, int record) const
{
    return named<QLineEdit>(QStringLiteral("recordText:") + recordName(key, record));
}
QLabel *GameRulesForm::malformedMark(const QString &key, int record) const
{
    return named<QLabel>(QStringLiteral("malformed:") + recordName(key, record));
}
QPushButton *GameRulesForm::removeButton(const QString &key, int record) const
{
    return named<QPushButton>(QStringLiteral("remove:") + recordName(key, record));
}
QPushButton *GameRulesForm::addButton(const QString &key) const
{
    return named<QPushButton>(QStringLiteral("add:") + key);
}
QLabel *GameRulesForm::problem(const QString &key) const { return named<QLabel>(QStringLiteral("problem:") + key); }

void GameRulesForm::showRules(const IniLines &lines, const FormSearch &search, bool japanese)
{
    // The old controls may be the sender of the signal that asked for this:
    // they go once it has returned, and no longer answer to their names.
    if (QWidget *old = takeWidget()) {
        old->setParent(nullptr);
        // takeWidget hands ownership to the caller, so without this the old content would leak.
        old->deleteLater();
    }
    m_content = new QWidget;
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(16, 8, 16, 96);
    // addHeading counts the groups again from zero for this build.
    m_shownGroups = 0;

    const std::vector<IniLines::Entry> entries = lines.entriesOf(kGameRulesSection);
    QGridLayout *common = nullptr;
    for (const CommonRuleKey &rule : commonRuleKeys()) {
        if (!ruleMatches(search, rule.key, rule.label))
            continue;
        // The heading waits for the first rule that matches, so a search with no common rule
        // leaves no bare heading.
        if (!common) {
            addHeading(tr("Common rules"));
            common = addGrid();
        }
        addCommonRow(common, rule, lines, japanese);
    }
    for (const StatFamily &family : statFamilies())
        addStatFamily(family, lines, search, japanese);
    for (const StructuredRuleKey &structured : structuredRuleKeys()) {
        if (ruleMatches(search, structured.key, structured.label))
            addStructuredKey(structured, lines, japanese);
    }
    // Takes up the spare height, so a short form stays at the top instead of spreading out.
    m_layout->addStretch();
    // Qt wants the widget's layout in place before this call, or the content may not show; the
    // scroll area owns the widget from here on.
    setWidget(m_content);
}

void GameRulesForm::addHeading(const QString &title)
{
    auto *heading = new QLabel(title, m_content);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    heading->setFont(font);
    heading->setContentsMargins(0, 12, 0, 4);
    m_layout->addWidget(heading);
    ++m_shownGroups;
}

QGridLayout *GameRulesForm::addGrid()
{
    auto *grid = new QGridLayout;
    // The label gets half of the spare width, the control and the hint a quarter each.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    m_layout->addLayout(grid);
    return grid;
}

void GameRulesForm::addCommonRow(QGridLayout *grid, const CommonRuleKey &rule, const IniLines &lines, bool japanese)
{
    const std::vector<std::string> values = lines.values(kGameRulesSection, rule.key);
    // When the file repeats the key, the last value is the one shown: of 1 and 2, the form shows
    // 2.
    const std::string value = values.empty() ? std::string() : values.back();
    QString hint;
    if (rule.minimum)
        hint = tr("at least %1").arg(*rule.minimum);
    if (rule.alsoInServerSettings)
        hint += (hint.isEmpty() ? QString() : QStringLiteral("; ")) + tr("also read from GameUserSettings.ini");
    // Whatever is not true-or-false is edited as a number, with the hint collected so far.
    if (rule.kind != RuleValueKind::TrueFalse) {
        addNumberRow(grid, labelOf(rule.label, japanese), rule.key, value, rule.defaultValue, hint);
        return;
    }
    // Read once before anything is added, so label, choice and hint all land on the same new row.
    const int row = grid->rowCount();
    auto *label = new QLabel(labelOf(rule.label, japanese), m_content);
    label->setToolTip(text(rule.key));
    label->setWordWrap(true);
    auto *choice = new QComboBox(m_content);
    choice->setObjectName(QStringLiteral("value:") + text(rule.key));
    // The first item carries an empty text as its data, so choosing the game's default emits
    // valueEdited with an empty value. The indexes set below rely on this order: default 0, True
    // 1, False 2.
    choice->addItem(rule.defaultValue.empty() ? tr("Game's default")
                                              : tr("Game's default (%1)").arg(text(rule.defaultValue)),
                    QString());
    choice->addItem(tr("True"), QStringLiteral("True"));
    choice->addItem(tr("False"), QStringLiteral("False"));
    // Letter case is ignored, so "TRUE" selects item 1. An unrecognised word becomes a fourth item
    // at index 3, and an empty value leaves the default selected.
    if (sameWord(value, "true"))
        choice->setCurrentIndex(1);
    else if (sameWord(value, "false"))
        choice->setCurrentIndex(2);
    else if (!value.empty()) {
        // A value the game does not take stays as written until the host picks another.
        choice->addItem(text(value), text(value));
        choice->setCurrentIndex(3);
    }
    label->setBuddy(choice);
    const QString key = text(rule.key);
    // activated comes only from the user's choice, so selecting an item in code does not report an
    // edit.
    connect(choice, &QComboBox::activated, this,
            [this, choice, key](int index) { emit valueEdited(key, choice->itemData(index).toString()); });
    grid->addWidget(label, row, 0);
    grid->addWidget(choice, row, 1);
    grid->addWidget(new QLabel(hint, m_content), row, 2);
}

void GameRulesForm::addNumberRow(QGridLayout *grid, const QString &labelText, const std::string &key,
                                 const std::string &value, const std::string &defaultValue, const QString &hint)
{
    const int row = grid->rowCount();
    auto *label = new QLabel(labelText, m_content);
    label->setToolTip(text(key));
    label->setWordWrap(true);
    auto *field = new QLineEdit(text(value), m_content);
    field->setObjectName(QStringLiteral("value:") + text(key));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setPlaceholderText(defaultValue.empty() ? tr("game's default") : tr("%1 (default)").arg(text(defaultValue)));
    label->setBuddy(field);
    auto *problem = new QLabel(m_content);
    problem->setObjectName(QStringLiteral("problem:") + text(key));
    // Blank text means the game's default and is no error, so it shows the hint; "abc" shows the
    // notice in the hint's place until it is corrected.
    const auto showProblem = [problem, hint](const QString &typed) {
        problem->setText(!typed.trimmed().isEmpty() && !isNumeric(typed.toStdString()) ? notNumber() : hint);
    };
    // Checks the value from the file at once, so a bad one is marked before anyone types.
    showProblem(field->text());
    // textEdited is sent for typing and not for setText. The trimmed text is passed on even when
    // it is not a number: the notice informs but does not hold the edit back.
    connect(field, &QLineEdit::textEdited, this, [this, key = text(key), showProblem](const QString &typed) {
        showProblem(typed);
        emit valueEdited(key, typed.trimmed());
    });
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(problem, row, 2);
}

void GameRulesForm::addStatFamily(const StatFamily &family, const IniLines &lines, const FormSearch &search,
                                  bool japanese)
{
    // A match on the family keeps all its stats; otherwise each stat must match by its own key or
    // name.
    const bool familyMatches = ruleMatches(search, family.keyPrefix, family.label);
    QGridLayout *grid = nullptr;
    for (std::size_t stat = 0; stat < kStatCount; ++stat) {
        const std::string key = statKey(family, stat);
        // `stat` indexes the names and the family's defaults alike, so both need kStatCount
        // entries in the same order.
        if (!familyMatches && !ruleMatches(search, key, statNames()[stat]))
            continue;
        // Made at the first stat kept, so a family without matches adds neither heading nor grid.
        if (!grid) {
            addHeading(labelOf(family.label, japanese));
            grid = addGrid();
        }
        const std::vector<std::string> values = lines.values(kGameRulesSection, key);
        addNumberRow(grid, labelOf(statNames()[stat], japanese), key, values.empty() ? std::string() : values.back(),
                     family.defaults[stat], QString());
    }
}

void GameRulesForm::addStructuredKey(const StructuredRuleKey &structured, const IniLines &lines, bool japanese)
{
    // Shown even when the file holds no record, so that the Add button below can create the first
    // one.
    addHeading(labelOf(structured.label, japanese));
    const QString key = text(structured.key);
    auto *grid = addGrid();
    // The column titles take row 0, which is why record 0 goes on row 1.
    for (std::size_t column = 0; column < structured.fields.size(); ++column)
        grid->addWidget(new QLabel(labelOf(structured.fields[column].label, japanese), m_content), 0, int(column));
    const std::vector<std::string> records = lines.values(kGameRulesSection, structured.key);
    for (std::size_t index = 0; index < records.size(); ++index) {
        const RuleRecord record = readRuleRecord(records[index]);
        const int row = int(index) + 1;
        // The handlers below keep this position by value. Once a record has been added or removed,
        // positions may have shifted, so showRules must run again before the controls are used.
        const int recordIndex = int(index);
        const QString name = recordName(key, recordIndex);
        // A record that could not be read has no fields to show: its whole text goes in one line
        // edit and is reported by recordTextEdited, which carries no field index.
        if (!record.value) {
            auto *field = new QLineEdit(text(record.text), m_content);
            field->setObjectName(QStringLiteral("recordText:") + name);
            connect(field, &QLineEdit::textEdited, this,
                    [this, key, recordIndex](const QString &typed) { emit recordTextEdited(key, recordIndex, typed); });
            auto *mark = new QLabel(tr("Not in the game's syntax: kept as written"), m_content);
            mark->setObjectName(QStringLiteral("malformed:") + name);
            mark->setStyleSheet(QStringLiteral("color: #b35c00;"));
            // With four fields the text spans columns 0 to 2, the mark sits in column 3 and Remove
            // in column 4, level with the Remove buttons of readable records.
            const int span = std::max(1, int(structured.fields.size()) - 1);
            grid->addWidget(field, row, 0, 1, span);
            grid->addWidget(mark, row, span);
        } else {
            for (std::size_t column = 0; column < structured.fields.size(); ++column) {
                const StructuredField &described = structured.fields[column];
                const std::string shown = shownRecordField(*record.value, described);
                const QString fieldName = QStringLiteral("record:%1:%2").arg(name).arg(column);
                const int fieldIndex = int(column);
                if (described.kind == StructuredField::Kind::TrueFalse) {
                    auto *check = new QCheckBox(m_content);
                    check->setObjectName(fieldName);
                    // Set before the connection below: toggled is also sent for changes made in
                    // code, so the other order would report an edit while the form is being
                    // filled.
                    check->setChecked(sameWord(shown, "true"));
                    // `shown` is kept so that the new word follows the file's letter case: a box
                    // read from "True" reports "False", one read from "true" reports "false".
                    connect(check, &QCheckBox::toggled, this, [this, key, recordIndex, fieldIndex, shown](bool on) {
                        emit recordFieldEdited(key, recordIndex, fieldIndex, trueFalseLike(shown, on));
                    });
                    grid->addWidget(check, row, int(column));
                    continue;
                }
                auto *field = new QLineEdit(text(shown), m_content);
                field->setObjectName(fieldName);
                // Only a hint to on-screen keyboards; other characters can still be typed and are
                // reported.
                if (described.kind == StructuredField::Kind::WholeNumber)
                    field->setInputMethodHints(Qt::ImhDigitsOnly);
                connect(field, &QLineEdit::textEdited, this,
                        [this, key, recordIndex, fieldIndex](const QString &typed) {
                            // The text goes out as typed, neither trimmed nor checked.
                            emit recordFieldEdited(key, recordIndex, fieldIndex, typed);
                        });
                grid->addWidget(field, row, int(column));
            }
        }
        // Readable and unreadable records both get this button, so a malformed line can be removed
        // without being repaired first.
        auto *remove = new QPushButton(tr("Remove"), m_content);
        remove->setObjectName(QStringLiteral("remove:") + name);
        connect(remove, &QPushButton::clicked, this,
                [this, key, recordIndex] { emit recordRemoved(key, recordIndex); });
        // The column after the last field, which has no title above it.
        grid->addWidget(remove, row, int(structured.fields.size()));
    }
    auto *add = new QPushButton(tr("Add"), m_content);
    add->setObjectName(QStringLiteral("add:") + key);
    // Adds no row by itself; the new record appears once showRules gets lines that hold it.
    connect(add, &QPushButton::clicked, this, [this, key] { emit recordAdded(key); });
    auto *line = new QHBoxLayout;
    line->addWidget(add);
    // Keeps the button at the left at its own width.
    line->addStretch();
    m_layout->addLayout(line);
}
