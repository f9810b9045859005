#pragma once

#include "game_config/form_rows.h"
#include "game_config/game_rules_keys.h"
#include "ini_file/ini_lines.h"

#include <QScrollArea>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The scrolling content of the game rules screen: the common keys, one table
// per family of per-level stat multipliers with the stats by name, and the
// records of the structured keys (a record that is not the game's syntax as
// its text, marked). It reports what the host does and changes nothing itself;
// the screen edits the lines and shows them again.
//
// Controls are found by object name: "value:<key>" (a text field, or a choice
// for a true-or-false key), "record:<key>#<index>:<field>", "recordText:<key>#<index>",
// "malformed:<key>#<index>", "remove:<key>#<index>", "add:<key>" and
// "problem:<key>".
class GameRulesForm final : public QScrollArea {
    Q_OBJECT

public:
    explicit GameRulesForm(QWidget *parent = nullptr);

    // Shows the rules of `lines`, those the search keeps, with labels in
    // Japanese or English. Nothing of `lines` is kept.
    void showRules(const IniLines &lines, const FormSearch &search, bool japanese);
    // How many groups the last showRules showed: a heading and its rows each.
    int shownGroupCount() const { return m_shownGroups; }

    QLineEdit *valueField(const QString &key) const;
    QComboBox *valueChoice(const QString &key) const;
    QLineEdit *recordField(const QString &key, int record, int field) const;
    QCheckBox *recordCheckBox(const QString &key, int record, int field) const;
    QLineEdit *recordText(const QString &key, int record) const;
    QLabel *malformedMark(const QString &key, int record) const;
    QPushButton *removeButton(const QString &key, int record) const;
    QPushButton *addButton(const QString &key) const;
    QLabel *problem(const QString &key) const;

signals:
    // An empty value removes the key.
    void valueEdited(const QString &key, const QString &value);
    void recordFieldEdited(const QString &key, int record, int field, const QString &shown);
    void recordTextEdited(const QString &key, int record, const QString &text);
    void recordAdded(const QString &key);
    void recordRemoved(const QString &key, int record);

private:
    template <typename Widget> Widget *named(const QString &name) const;
    void addHeading(const QString &text);
    QGridLayout *addGrid();
    void addCommonRow(QGridLayout *grid, const CommonRuleKey &rule, const IniLines &lines, bool japanese);
    void addNumberRow(QGridLayout *grid, const QString &label, const std::string &key, const std::string &value,
                      const std::string &defaultValue, const QString &hint);
    void addStatFamily(const StatFamily &family, const IniLines &lines, const FormSearch &search, bool japanese);
    void addStructuredKey(const StructuredRuleKey &structured, const IniLines &lines, bool japanese);

    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    int m_shownGroups = 0;
};
