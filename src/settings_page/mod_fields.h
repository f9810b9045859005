#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class ServerSettings;

// The mods in "Server launch": the CurseForge project ids of the mods the
// server loads, and of those it loads only passively.
class ModFields final : public QWidget {
    Q_OBJECT

public:
    explicit ModFields(QWidget *parent = nullptr);

    void load(const ServerSettings &settings);
    // False, with a line under the field that says why, while a list is not project ids.
    bool checkInput();
    void save(ServerSettings &settings) const;
    QStringList values() const;

private:
    bool checkList(QLineEdit &field, QLabel &error);

    QLineEdit *m_mods;
    QLabel *m_modsError;
    QLineEdit *m_passiveMods;
    QLabel *m_passiveModsError;
};
