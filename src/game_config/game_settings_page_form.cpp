#include "game_config/game_settings_page_form.h"

#include "ui/clickable_label.h"
#include "ui/password_echo.h"
#include "ui/width_folding.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kHeadingPixelSize = 16;
constexpr int kLabelPixelSize = 14;
constexpr int kSideMargin = 16;
constexpr int kTopMargin = 8;
// Room below the last row for the floating save button.
constexpr int kBottomMargin = 96;

// The font and margins set here decide the size hint that the constructor takes as the height of
// each heading, so a change here moves the rows below as well.
QLabel *buildSectionTitle(const QString &title, QWidget *parent)
{
    auto *heading = new QLabel(title, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(kHeadingPixelSize);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setContentsMargins(0, 12, 0, 4);
    return heading;
}

// A check box followed by its label, both in one row.
QWidget *checkBoxRow(QCheckBox *&box, ClickableLabel *&label, const QString &text, QWidget *parent)
{
    // The row owns the box and the label, so both pointers handed back are good for as long as the
    // row widget lives.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    box = new QCheckBox(row);
    box->setObjectName(QStringLiteral("checkBox"));
    label = new ClickableLabel(text, row);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPixelSize(kLabelPixelSize);
    label->setFont(font);
    layout->addWidget(box);
    layout->addWidget(label, 1);
    return row;
}

// The label of a key's control; a key that the file repeats counts its values.
// The labels are Japanese in every language: away from Japanese, the key's own
// words stand beside its label, so that a reader of English knows the setting.
QString labelText(const FormItem &item)
{
    QString label = QString::fromStdString(item.label);
    if (item.label != item.key && !item.key.empty() && QLocale().language() != QLocale::Japanese)
        label += QStringLiteral("  ") + QString::fromStdString(keyWords(item.key));
    if (item.valueCount > 1)
        label += QStringLiteral(" (%1/%2)").arg(item.valueIndex + 1).arg(item.valueCount);
    return label;
}

// A password's field shows bullets until its button is pressed: the host
// reads the admin password here to type it in game.
QToolButton *revealButton(QLineEdit *field, QWidget *parent)
{
    showAsBullets(field);
    auto *reveal = new QToolButton(parent);
    reveal->setObjectName(QStringLiteral("showPassword"));
    reveal->setText(GameSettingsForm::tr("Show"));
    reveal->setCheckable(true);
    QObject::connect(reveal, &QToolButton::toggled, field, [field, reveal](bool shown) {
        field->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        reveal->setText(shown ? GameSettingsForm::tr("Hide") : GameSettingsForm::tr("Show"));
    });
    return reveal;
}

}  // namespace

GameSettingsForm::GameSettingsForm(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("gameSettingsForm"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_startHeading = buildSectionTitle(tr("起動設定"), viewport());
    m_battlEyeRow = checkBoxRow(m_battlEyeCheckBox, m_battlEyeLabel, tr("BattlEyeを使用しない"), viewport());
    m_battlEyeRow->setObjectName(QStringLiteral("battlEyeRow"));
    connect(m_battlEyeCheckBox, &QCheckBox::clicked, this, &GameSettingsForm::noBattlEyeChanged);
    connect(m_battlEyeLabel, &ClickableLabel::clicked, this, &GameSettingsForm::noBattlEyeLabelClicked);

    // Every row of a kind has the height of a sample row, so that where a row
    // stands follows from the rows before it without building them.
    m_headingHeight = m_startHeading->sizeHint().height();
    // A password's row is a text row with a button beside its field, so it is
    // at least as high as any other text row.
    FormItem sample;
    sample.kind = FormItem::Kind::Text;
    sample.label = "k";
    sample.secret = true;
    const Row password = createTextRow(sample);
    sample.kind = FormItem::Kind::CheckBox;
    const Row check = createCheckBoxRow(sample);
    m_valueHeight = std::max(password.widget->sizeHint().height(), check.widget->sizeHint().height());
    delete password.widget;
    delete check.widget;
    computeOffsets();
}

GameSettingsForm::~GameSettingsForm() = default;

void GameSettingsForm::showRows(bool noBattlEye, const IniDocument &document, std::vector<FormRow> rows)
{
    m_battlEyeCheckBox->setChecked(noBattlEye);
    // Documents are told apart by address. For the same one the built rows stay, and layoutRows
    // decides which of them can be used again.
    if (m_document != &document) {
        // Another document: no field may keep a text typed for the last one.
        for (const auto &[id, row] : m_built) {
            // Hidden at once, because deleteLater leaves the widget in place until the event loop
            // runs.
            row.widget->hide();
            row.widget->deleteLater();
        }
        m_built.clear();
    }
    m_document = &document;
    m_rows = std::move(rows);
    computeOffsets();
    layoutRows(Layout::Redraw);
}

// The row tops do not depend on the size, but the scroll range and page step do, so they are set
// again before the rows are placed.
void GameSettingsForm::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    computeOffsets();
    layoutRows(Layout::KeepKinds);
}

// The distances are not needed: layoutRows places the widgets afresh from the scroll bar's value
// instead of shifting the viewport's content.
void GameSettingsForm::scrollContentsBy(int, int) { layoutRows(Layout::KeepKinds); }

int GameSettingsForm::rowHeight(const FormRow &row) const
{
    return row.kind == FormRow::Kind::Heading ? m_headingHeight : m_valueHeight;
}

// With a heading height of 30 and a value height of 50 the first top is 8 + 30 + 50 = 88. A
// heading and two values then give the offsets 88, 118, 168 and 218. The content is 218 + 96 = 314
// high, so a viewport of 200 scrolls from 0 to 114.
void GameSettingsForm::computeOffsets()
{
    m_offsets.resize(m_rows.size() + 1);
    int top = kTopMargin + m_headingHeight + m_valueHeight;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_offsets[i] = top;
        top += rowHeight(m_rows[i]);
    }
    m_offsets.back() = top;
    const int height = top + kBottomMargin;
    QScrollBar *bar = verticalScrollBar();
    // The offsets must be complete by now: a smaller range can lower the scroll value, which leads
    // through scrollContentsBy straight into layoutRows.
    bar->setRange(0, std::max(0, height - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(m_valueHeight / 2);
}

// Rows still wanted move from m_built to `kept`; whatever remains in m_built afterwards is
// dropped, and `kept` takes its place.
void GameSettingsForm::layoutRows(Layout layout)
{
    const int scrolled = verticalScrollBar()->value();
    const int width = viewport()->width() - 2 * kSideMargin;
    // The start heading and the BattlEye row are not in m_built. They live as long as the form and
    // are simply moved, even when out of view.
    m_startHeading->setGeometry(kSideMargin, kTopMargin - scrolled, width, m_headingHeight);
    m_battlEyeRow->setGeometry(kSideMargin, kTopMargin + m_headingHeight - scrolled, width, m_valueHeight);

    std::map<RowId, Row> kept;
    const auto place = [&](std::size_t index) {
        // Read from the document on each layout, so a row coming into view shows the value as it
        // is now.
        const FormItem item = formItemOf(*m_document, m_rows[index]);
        RowId id = rowIdOf(item);
        Row row;
        auto built = m_built.find(id);
        // Between redraws a row keeps its kind of control: a field into which
        // "True" was typed becomes a check box only at the next redraw.
        if (built == m_built.end() && layout == Layout::KeepKinds && id.kind != RowKind::Heading) {
            // The same value is looked up under the other kind of control. A redraw skips this, so
            // the old control stays in m_built and is dropped while a new one is built.
            RowId other = id;
            other.kind = id.kind == RowKind::Text ? RowKind::CheckBox : RowKind::Text;
            built = m_built.find(other);
        }
        if (built != m_built.end()) {
            // The row stays filed under the kind of widget it really has, not the kind its value
            // now asks for, so the next layout finds it again.
            id = built->first;
            row = built->second;
            m_built.erase(built);
            // A row whose control no longer fits its value is moved but not updated until a redraw
            // replaces it.
            if (id.kind == rowIdOf(item).kind)
                update(row, item);
        } else {
            row = createRow(item);
        }
        // Offsets count from the top of the content, geometry from the top of the viewport, hence
        // the subtraction.
        row.widget->setGeometry(kSideMargin, m_offsets[index] - scrolled, width, rowHeight(m_rows[index]));
        row.widget->show();
        kept.emplace(std::move(id), row);
    };

    if (m_document && !m_rows.empty()) {
        // The last offset is the content's end and not a row, so the search leaves it out.
        const auto end = m_offsets.end() - 1;
        // Finds the last row that starts at or above the scroll position. With tops 88, 118 and
        // 168 and a scroll of 130, upper_bound stops at index 2 and the row is 1. A scroll of 0
        // gives -1, which is raised to 0.
        std::size_t index = static_cast<std::size_t>(
            std::max<std::ptrdiff_t>(0, std::upper_bound(m_offsets.begin(), end, scrolled) - m_offsets.begin() - 1));
        for (; index < m_rows.size() && m_offsets[index] < scrolled + viewport()->height(); ++index)
            place(index);

        // The field being typed into keeps its widget out of view, where its
        // row now stands, so its text, cursor and focus stay.
        const QWidget *focus = QApplication::focusWidget();
        // Rows in view have already left m_built, so a match here is a focused field that is out
        // of view.
        const auto focused = std::find_if(m_built.begin(), m_built.end(), [focus](const auto &built) {
            return focus && built.first.kind == RowKind::Text && built.second.widget->isAncestorOf(focus);
        });
        if (focused != m_built.end()) {
            // A copy, because place erases the map entry that `focused` points to.
            const RowId id = focused->first;
            const std::optional<std::size_t> index = rowIndexOf(id.section, id.key, id.valueIndex);
            // The field is given up when its row is gone, or when a redraw finds that its value
            // now calls for a check box.
            if (index && (layout == Layout::KeepKinds || rowIdOf(formItemOf(*m_document, m_rows[*index])) == id))
                place(*index);
        }
    }
    // What is left is no longer shown. Deleted later: the row may be the one
    // whose signal led here.
    for (const auto &[id, row] : m_built) {
        row.widget->hide();
        row.widget->deleteLater();
    }
    m_built = std::move(kept);
}

// Numeric and other text share one kind, so a value that changes between them keeps its field.
// Headings have no key and are told apart by their label.
GameSettingsForm::RowId GameSettingsForm::rowIdOf(const FormItem &item)
{
    switch (item.kind) {
    case FormItem::Kind::Heading:
        return {RowKind::Heading, {}, item.label, 0};
    case FormItem::Kind::CheckBox:
        return {RowKind::CheckBox, item.section, item.key, item.valueIndex};
    case FormItem::Kind::NumericText:
    case FormItem::Kind::Text:
        break;
    }
    return {RowKind::Text, item.section, item.key, item.valueIndex};
}

// The choice must agree with rowIdOf, because layoutRows files the new row under that id.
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
    QLabel *heading = buildSectionTitle(QString::fromStdString(item.label), viewport());
    heading->setObjectName(QStringLiteral("heading:") + QString::fromStdString(item.label));
    // The other pointers stay null, which is how update knows to leave a heading alone.
    Row row;
    row.widget = heading;
    return row;
}

GameSettingsForm::Row GameSettingsForm::createCheckBoxRow(const FormItem &item)
{
    Row row;
    row.widget = checkBoxRow(row.checkBox, row.label, labelText(item), viewport());
    // The name carries no value index, so the repeated values of a key share it.
    row.widget->setObjectName(QStringLiteral("check:") + QString::fromStdString(item.section + "/" + item.key));
    // The comparison is exact: a value other than "True" shows as unticked.
    row.checkBox->setChecked(item.value == "True");
    const QString section = QString::fromStdString(item.section);
    const QString key = QString::fromStdString(item.key);
    const int index = static_cast<int>(item.valueIndex);
    // The handlers hold copies of the names, since `item` does not outlive the call. As clicked
    // ignores setChecked, update can set the box without emitting checkBoxChanged.
    connect(row.checkBox, &QCheckBox::clicked, this,
            [this, section, key, index](bool checked) { emit checkBoxChanged(section, key, index, checked); });
    connect(row.label, &ClickableLabel::clicked, this,
            [this, section, key, index] { emit checkBoxLabelClicked(section, key, index); });
    return row;
}

GameSettingsForm::Row GameSettingsForm::createTextRow(const FormItem &item)
{
    Row row;
    row.widget = new QWidget(viewport());
    row.widget->setObjectName(QStringLiteral("text:") + QString::fromStdString(item.section + "/" + item.key));
    auto *layout = new QVBoxLayout(row.widget);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    auto *label = new QLabel(labelText(item), row.widget);
    label->setObjectName(QStringLiteral("label"));
    row.field = new QLineEdit(QString::fromStdString(item.value), row.widget);
    row.field->setObjectName(QStringLiteral("field"));
    // A number typed in full width is the number; a word in full width stays as typed.
    row.field->setValidator(
        new WidthFoldingValidator(row.field, [](const QString &folded) { return isNumeric(folded.toStdString()); }));
    label->setBuddy(row.field);
    row.problem = new QLabel(row.widget);
    row.problem->setObjectName(QStringLiteral("problem"));
    row.problem->setStyleSheet(QStringLiteral("color: #c62828;"));
    row.problem->hide();
    auto *fieldLine = new QHBoxLayout;
    fieldLine->setSpacing(8);
    fieldLine->addWidget(row.field, 1);
    if (item.secret)
        fieldLine->addWidget(revealButton(row.field, row.widget));
    fieldLine->addWidget(row.problem);
    layout->addWidget(label);
    layout->addLayout(fieldLine);
    update(row, item);
    const QString section = QString::fromStdString(item.section);
    const QString key = QString::fromStdString(item.key);
    const std::size_t index = item.valueIndex;
    QLabel *problem = row.problem;
    connect(row.field, &QLineEdit::textEdited, this, [this, section, key, index, problem](const QString &text) {
        emit textEdited(section, key, static_cast<int>(index), text);
        // The mark follows the typing; the rest of the form is not redrawn.
        const std::optional<std::size_t> rowIndex = rowIndexOf(section.toStdString(), key.toStdString(), index);
        if (rowIndex && m_problemOf) {
            const QString shown = m_problemOf(formItemOf(*m_document, m_rows[*rowIndex]));
            problem->setText(shown);
            problem->setVisible(!shown.isEmpty());
        }
    });
    return row;
}

void GameSettingsForm::update(const Row &row, const FormItem &item)
{
    if (row.checkBox)
        row.checkBox->setChecked(item.value == "True");
    // The field keeps what was typed into it; only the input hint and the
    // problem follow the value.
    if (row.field) {
        // Changes one flag and leaves the field's other hints as they are.
        Qt::InputMethodHints hints = row.field->inputMethodHints();
        hints.setFlag(Qt::ImhFormattedNumbersOnly, item.kind == FormItem::Kind::NumericText);
        row.field->setInputMethodHints(hints);
        const QString shown = m_problemOf ? m_problemOf(item) : QString();
        row.problem->setText(shown);
        row.problem->setVisible(!shown.isEmpty());
    }
}
