#pragma once

#include "game_config/settings_form_items.h"

#include <QWidget>

#include <compare>
#include <map>
#include <string>
#include <vector>

class ClickableLabel;
class QCheckBox;
class QLineEdit;
class QVBoxLayout;

// The scrolling content of the game settings screen: the start heading, the
// BattlEye row, then one row per form item. It reports what the user does and
// changes nothing itself; the screen edits the document and shows it again.
//
// Showing the items again keeps the row of every key that is still shown with
// the same kind of control: a text field keeps its text, cursor and focus, also
// when rows appear or vanish before it. When only values changed, no row is
// moved, which keeps a redraw of a large file within a frame.
class GameSettingsForm final : public QWidget {
    Q_OBJECT

public:
    explicit GameSettingsForm(QWidget *parent = nullptr);
    ~GameSettingsForm() override;

    void showItems(bool noBattlEye, const std::vector<FormItem> &items);

    QCheckBox *battlEyeCheckBox() const { return m_battlEyeCheckBox; }
    ClickableLabel *battlEyeLabel() const { return m_battlEyeLabel; }
    // The controls of a key, or nullptr when it is not shown so.
    QLineEdit *textField(const std::string &section, const std::string &key) const;
    QCheckBox *checkBox(const std::string &section, const std::string &key) const;
    ClickableLabel *checkBoxLabel(const std::string &section, const std::string &key) const;
    // The rows below the BattlEye row, in order, by object name: "heading:<title>",
    // "check:<section>/<key>" or "text:<section>/<key>".
    QStringList rowNames() const;

signals:
    void noBattlEyeChanged(bool checked);
    void noBattlEyeLabelClicked();
    void checkBoxChanged(const QString &section, const QString &key, bool checked);
    void checkBoxLabelClicked(const QString &section, const QString &key);
    void textEdited(const QString &section, const QString &key, const QString &text);

private:
    enum class RowKind { Heading, CheckBox, Text };
    struct RowId {
        RowKind kind;
        std::string section;
        std::string key;
        auto operator<=>(const RowId &) const = default;
    };
    struct Row {
        QWidget *widget = nullptr;
        QCheckBox *checkBox = nullptr;
        ClickableLabel *label = nullptr;
        QLineEdit *field = nullptr;
    };

    static RowId rowIdOf(const FormItem &item);
    Row createRow(const FormItem &item);
    Row createHeading(const FormItem &item);
    Row createCheckBoxRow(const FormItem &item);
    Row createTextRow(const FormItem &item);
    void update(const Row &row, const FormItem &item);
    const Row *find(RowKind kind, const std::string &section, const std::string &key) const;

    QCheckBox *m_battlEyeCheckBox;
    ClickableLabel *m_battlEyeLabel;
    QVBoxLayout *m_rowsLayout;
    std::map<RowId, Row> m_rows;
    std::vector<QWidget *> m_order;
};
