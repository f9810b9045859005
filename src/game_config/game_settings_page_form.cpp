#include "game_config/game_settings_page_form.h"

#include "ui/clickable_label.h"
#include "ui/password_echo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kHeadingPointSize = 16;
constexpr int kLabelPointSize = 14;

QLabel *buildSectionTitle(const QString &title, QWidget *parent)
{
    auto *heading = new QLabel(title, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(kHeadingPointSize);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setContentsMargins(0, 12, 0, 4);
    return heading;
}

// A check box followed by its label, both in one row.
QWidget *checkBoxRow(QCheckBox *&box, ClickableLabel *&label, const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box = new QCheckBox(row);
    box->setObjectName(QStringLiteral("checkBox"));
    label = new ClickableLabel(text, row);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(kLabelPointSize);
    label->setFont(font);
    layout->addWidget(box);
    layout->addWidget(label, 1);
    return row;
}

QString rowName(const char *kind, const FormItem &item)
{
    return QLatin1String(kind) + QString::fromStdString(item.section) + QLatin1Char('/')
           + QString::fromStdString(item.key);
}

} // namespace

GameSettingsForm::GameSettingsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("gameSettingsForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 96);
    layout->addWidget(buildSectionTitle(QStringLiteral("起動設定"), this));
    QWidget *battlEyeRow = checkBoxRow(m_battlEyeCheckBox, m_battlEyeLabel, QStringLiteral("BattlEyeを使用しない"), this);
    battlEyeRow->setObjectName(QStringLiteral("battlEyeRow"));
    layout->addWidget(battlEyeRow);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_rowsLayout);
    layout->addStretch();

    connect(m_battlEyeCheckBox, &QCheckBox::clicked, this, &GameSettingsForm::noBattlEyeChanged);
    connect(m_battlEyeLabel, &ClickableLabel::clicked, this, &GameSettingsForm::noBattlEyeLabelClicked);
}

GameSettingsForm::~GameSettingsForm() = default;

void GameSettingsForm::showItems(bool noBattlEye, const std::vector<FormItem> &items)
{
    m_battlEyeCheckBox->setChecked(noBattlEye);

    std::map<RowId, Row> shown;
    std::vector<QWidget *> order;
    order.reserve(items.size());
    for (const FormItem &item : items) {
        RowId id = rowIdOf(item);
        const auto kept = m_rows.find(id);
        Row row;
        if (kept != m_rows.end()) {
            row = kept->second;
            m_rows.erase(kept);
            update(row, item);
        } else {
            row = createRow(item);
        }
        order.push_back(row.widget);
        shown.emplace(std::move(id), row);
    }
    // What is left is no longer shown. Deleted later: the row may be the one
    // whose signal led here.
    for (const auto &[id, row] : m_rows) {
        row.widget->hide();
        row.widget->deleteLater();
    }
    m_rows = std::move(shown);

    if (order == m_order)
        return;
    while (QLayoutItem *item = m_rowsLayout->takeAt(0))
        delete item;
    for (QWidget *widget : order)
        m_rowsLayout->addWidget(widget);
    m_order = std::move(order);
}

QLineEdit *GameSettingsForm::textField(const std::string &section, const std::string &key) const
{
    const Row *row = find(RowKind::Text, section, key);
    return row ? row->field : nullptr;
}

QCheckBox *GameSettingsForm::checkBox(const std::string &section, const std::string &key) const
{
    const Row *row = find(RowKind::CheckBox, section, key);
    return row ? row->checkBox : nullptr;
}

ClickableLabel *GameSettingsForm::checkBoxLabel(const std::string &section, const std::string &key) const
{
    const Row *row = find(RowKind::CheckBox, section, key);
    return row ? row->label : nullptr;
}

QStringList GameSettingsForm::rowNames() const
{
    QStringList names;
    for (const QWidget *widget : m_order)
        names.append(widget->objectName());
    return names;
}

GameSettingsForm::RowId GameSettingsForm::rowIdOf(const FormItem &item)
{
    switch (item.kind) {
    case FormItem::Kind::Heading:
        return {RowKind::Heading, {}, item.label};
    case FormItem::Kind::CheckBox:
        return {RowKind::CheckBox, item.section, item.key};
    case FormItem::Kind::NumericText:
    case FormItem::Kind::Text:
        break;
    }
    return {RowKind::Text, item.section, item.key};
}

GameSettingsForm::Row GameSettingsForm::createRow(const FormItem &item)
{
    switch (item.kind) {
    case FormItem::Kind::Heading:
        return createHeading(item);
    case FormItem::Kind::CheckBox:
        return createCheckBoxRow(item);
    case FormItem::Kind::NumericText:
    case FormItem::Kind::Text:
        break;
    }
    return createTextRow(item);
}

GameSettingsForm::Row GameSettingsForm::createHeading(const FormItem &item)
{
    QLabel *heading = buildSectionTitle(QString::fromStdString(item.label), this);
    heading->setObjectName(QStringLiteral("heading:") + QString::fromStdString(item.label));
    Row row;
    row.widget = heading;
    return row;
}

GameSettingsForm::Row GameSettingsForm::createCheckBoxRow(const FormItem &item)
{
    Row row;
    row.widget = checkBoxRow(row.checkBox, row.label, QString::fromStdString(item.label), this);
    row.widget->setObjectName(rowName("check:", item));
    row.checkBox->setChecked(item.value == "True");
    const QString section = QString::fromStdString(item.section);
    const QString key = QString::fromStdString(item.key);
    connect(row.checkBox, &QCheckBox::clicked, this,
            [this, section, key](bool checked) { emit checkBoxChanged(section, key, checked); });
    connect(row.label, &ClickableLabel::clicked, this,
            [this, section, key] { emit checkBoxLabelClicked(section, key); });
    return row;
}

GameSettingsForm::Row GameSettingsForm::createTextRow(const FormItem &item)
{
    Row row;
    row.widget = new QWidget(this);
    row.widget->setObjectName(rowName("text:", item));
    auto *layout = new QVBoxLayout(row.widget);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    auto *label = new QLabel(QString::fromStdString(item.label), row.widget);
    label->setObjectName(QStringLiteral("label"));
    row.field = new QLineEdit(QString::fromStdString(item.value), row.widget);
    row.field->setObjectName(QStringLiteral("field"));
    if (item.secret)
        showAsBullets(row.field);
    label->setBuddy(row.field);
    layout->addWidget(label);
    layout->addWidget(row.field);
    update(row, item);
    const QString section = QString::fromStdString(item.section);
    const QString key = QString::fromStdString(item.key);
    connect(row.field, &QLineEdit::textEdited, this,
            [this, section, key](const QString &text) { emit textEdited(section, key, text); });
    return row;
}

void GameSettingsForm::update(const Row &row, const FormItem &item)
{
    if (row.checkBox)
        row.checkBox->setChecked(item.value == "True");
    // The field keeps what was typed into it; only the input hint follows the value.
    if (row.field) {
        Qt::InputMethodHints hints = row.field->inputMethodHints();
        hints.setFlag(Qt::ImhFormattedNumbersOnly, item.kind == FormItem::Kind::NumericText);
        row.field->setInputMethodHints(hints);
    }
}

const GameSettingsForm::Row *GameSettingsForm::find(RowKind kind, const std::string &section,
                                                    const std::string &key) const
{
    const auto found = m_rows.find(RowId{kind, section, key});
    return found == m_rows.end() ? nullptr : &found->second;
}
