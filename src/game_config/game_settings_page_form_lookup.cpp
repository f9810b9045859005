// Finding the rows of the game settings form: by key, scrolled into view, and
// by name for the whole form.
#include "game_config/game_settings_page_form.h"

#include "game_config/value_kind.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>

// Gives nullptr for a value that now stands as a check box, as reveal looks for the text kind. The
// call can scroll the form.
QLineEdit *GameSettingsForm::textField(const std::string &section, const std::string &key, std::size_t valueIndex)
{
    const Row *row = reveal(RowKind::Text, section, key, valueIndex);
    return row ? row->field : nullptr;
}

QCheckBox *GameSettingsForm::checkBox(const std::string &section, const std::string &key, std::size_t valueIndex)
{
    const Row *row = reveal(RowKind::CheckBox, section, key, valueIndex);
    return row ? row->checkBox : nullptr;
}

ClickableLabel *GameSettingsForm::checkBoxLabel(const std::string &section, const std::string &key,
                                                std::size_t valueIndex)
{
    const Row *row = reveal(RowKind::CheckBox, section, key, valueIndex);
    return row ? row->label : nullptr;
}

QString GameSettingsForm::problemShown(const std::string &section, const std::string &key, std::size_t valueIndex)
{
    const Row *row = reveal(RowKind::Text, section, key, valueIndex);
    // Asks whether the label is hidden within its row, not on the screen, so the answer holds even
    // while the form itself is not shown.
    return row && row->problem->isVisibleTo(row->widget) ? row->problem->text() : QString();
}

// Works from the rows and the document alone, so rows without widgets are named too.
QStringList GameSettingsForm::rowNames() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_rows.size()));
    for (const FormRow &row : m_rows)
        names.append(rowName(row));
    return names;
}

QString GameSettingsForm::rowName(const FormRow &row) const
{
    // For a heading, `section` is an index into the category titles; for a value row it is an
    // index into the document's sections.
    if (row.kind == FormRow::Kind::Heading)
        return QStringLiteral("heading:") + QString::fromStdString(categoryTitles().at(row.section));
    const IniSection &entries = m_document->sectionAt(row.section);
    // Judged from the value in the document, so the name can differ from the control on screen
    // until the next redraw.
    const bool check = valueKindOf(entries.valueAt(row.key, row.value)) == ValueKind::CheckBox;
    QString name =
        (check ? QStringLiteral("check:") : QStringLiteral("text:")) +
        QString::fromStdString(m_document->sectionNameAt(row.section)) + QLatin1Char('/') +
        QString::fromUtf8(entries.keyAt(row.key).data(), static_cast<qsizetype>(entries.keyAt(row.key).size()));
    // The index counts from zero, so the third value of a key ends in "#2".
    if (row.value > 0)
        name += QStringLiteral("#%1").arg(row.value);
    return name;
}

// Turns the names into document indexes and then searches m_rows for an equal row, in time that
// grows with the number of rows. A key that the document has but the rows leave out gives nullopt.
std::optional<std::size_t> GameSettingsForm::rowIndexOf(const std::string &section, const std::string &key,
                                                        std::size_t valueIndex) const
{
    if (!m_document)
        return std::nullopt;
    const std::optional<std::size_t> sectionIndex = m_document->sectionIndexOf(section);
    if (!sectionIndex)
        return std::nullopt;
    const std::optional<std::size_t> keyIndex = m_document->sectionAt(*sectionIndex).indexOf(key);
    if (!keyIndex)
        return std::nullopt;
    const FormRow wanted{FormRow::Kind::Value, static_cast<std::uint32_t>(*sectionIndex),
                         static_cast<std::uint32_t>(*keyIndex), static_cast<std::uint32_t>(valueIndex)};
    const auto found = std::find(m_rows.begin(), m_rows.end(), wanted);
    if (found == m_rows.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - m_rows.begin());
}

const GameSettingsForm::Row *GameSettingsForm::reveal(RowKind kind, const std::string &section, const std::string &key,
                                                      std::size_t valueIndex)
{
    const std::optional<std::size_t> index = rowIndexOf(section, key, valueIndex);
    if (!index)
        return nullptr;
    QScrollBar *bar = verticalScrollBar();
    // Scrolls no further than needed. A row from 500 to 550 in a viewport of 200 scrolled to 100
    // ends below 300, so the scroll becomes 350; a row above the view is brought to the top edge.
    const int top = m_offsets[*index];
    const int bottom = top + rowHeight(m_rows[*index]);
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(bottom - viewport()->height());
    // Called outright, because setValue leads to a layout only when the scroll value changes.
    layoutRows(Layout::KeepKinds);
    // A row that stands with the other kind of control is not found. The pointer given back lasts
    // until the next layoutRows, which replaces the map.
    const auto found = m_built.find(RowId{kind, section, key, valueIndex});
    return found == m_built.end() ? nullptr : &found->second;
}
