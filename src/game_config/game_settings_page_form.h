#pragma once

#include "game_config/form_rows.h"
#include "game_config/settings_form_items.h"

#include <QAbstractScrollArea>

#include <compare>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ClickableLabel;
class QCheckBox;
class QLabel;
class QLineEdit;

// The scrolling content of the game settings screen: the start heading, the
// BattlEye row, then one row per form row. It reports what the user does and
// changes nothing itself; the screen edits the document and shows it again.
//
// Only the rows in view have widgets, built from the document when they come
// into view, so a file of any size opens and redraws in the same time. Showing
// the rows again keeps the widgets of the rows still in view with the same kind
// of control: a text field keeps its text, cursor and focus, also when rows
// appear or vanish before it. The focused field keeps its widget while it is
// scrolled out of view.
class GameSettingsForm final : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The problem to show beside a value row's field, or empty.
    using ProblemOf = std::function<QString(const FormItem &item)>;

    explicit GameSettingsForm(QWidget *parent = nullptr);
    ~GameSettingsForm() override;

    // Shows `rows` of `document`, which must stay valid until the next call.
    void showRows(bool noBattlEye, const IniDocument &document, std::vector<FormRow> rows);
    void setProblemOf(ProblemOf problemOf) { m_problemOf = std::move(problemOf); }

    QCheckBox *battlEyeCheckBox() const { return m_battlEyeCheckBox; }
    ClickableLabel *battlEyeLabel() const { return m_battlEyeLabel; }
    // The controls of one value of a key, scrolled into view; nullptr when the
    // form does not show it so.
    QLineEdit *textField(const std::string &section, const std::string &key, std::size_t valueIndex = 0);
    QCheckBox *checkBox(const std::string &section, const std::string &key, std::size_t valueIndex = 0);
    ClickableLabel *checkBoxLabel(const std::string &section, const std::string &key, std::size_t valueIndex = 0);
    // The problem shown beside a text field (scrolled into view), or empty.
    QString problemShown(const std::string &section, const std::string &key, std::size_t valueIndex = 0);
    // The rows below the BattlEye row, in order: "heading:<title>",
    // "check:<section>/<key>" or "text:<section>/<key>", with "#<n>" after the
    // key for its values after the first.
    QStringList rowNames() const;
    // How many rows have widgets now.
    std::size_t builtRowCount() const { return m_built.size(); }

signals:
    void noBattlEyeChanged(bool checked);
    void noBattlEyeLabelClicked();
    void checkBoxChanged(const QString &section, const QString &key, int valueIndex, bool checked);
    void checkBoxLabelClicked(const QString &section, const QString &key, int valueIndex);
    void textEdited(const QString &section, const QString &key, int valueIndex, const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class RowKind { Heading, CheckBox, Text };
    struct RowId {
        RowKind kind;
        std::string section;
        std::string key;
        std::size_t valueIndex = 0;
        auto operator<=>(const RowId &) const = default;
    };
    struct Row {
        QWidget *widget = nullptr;
        QCheckBox *checkBox = nullptr;
        ClickableLabel *label = nullptr;
        QLineEdit *field = nullptr;
        QLabel *problem = nullptr;
    };

    static RowId rowIdOf(const FormItem &item);
    Row createRow(const FormItem &item);
    Row createHeading(const FormItem &item);
    Row createCheckBoxRow(const FormItem &item);
    Row createTextRow(const FormItem &item);
    void update(const Row &row, const FormItem &item);
    int rowHeight(const FormRow &row) const;
    void computeOffsets();
    // A redraw decides each row's kind of control from its value again;
    // scrolling keeps the kinds of the rows that have widgets.
    enum class Layout { Redraw, KeepKinds };
    void layoutRows(Layout layout);
    std::optional<std::size_t> rowIndexOf(const std::string &section, const std::string &key,
                                          std::size_t valueIndex) const;
    const Row *reveal(RowKind kind, const std::string &section, const std::string &key, std::size_t valueIndex);
    QString rowName(const FormRow &row) const;

    QWidget *m_startHeading;
    QWidget *m_battlEyeRow;
    QCheckBox *m_battlEyeCheckBox;
    ClickableLabel *m_battlEyeLabel;
    ProblemOf m_problemOf;

    const IniDocument *m_document = nullptr;
    std::vector<FormRow> m_rows;
    // The top of each row in the content, and the content's height last.
    std::vector<int> m_offsets;
    int m_headingHeight = 0;
    int m_valueHeight = 0;
    std::map<RowId, Row> m_built;
};
