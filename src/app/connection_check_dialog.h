#pragma once

#include "hosting/connection_check.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QLabel;
class QPushButton;

// The five checks of whether players can reach a server, each a line with its
// state, what to do and the fix Harbrix can make. It shows a check that goes
// on without it: closing it lets the check end what it does, then go.
class ConnectionCheckDialog final : public QDialog {
    Q_OBJECT

public:
    // Shows `check`, which the dialog releases when it closes, and starts it.
    explicit ConnectionCheckDialog(ConnectionCheck &check, QWidget *parent = nullptr);
    ~ConnectionCheckDialog() override;

signals:
    // The host chose Install Server for the older build.
    void installServerRequested();

private:
    struct Row {
        QLabel *state;
        QLabel *finding;
        QLabel *advice;
        QPushButton *fix;
    };

    void setupLayout();
    void connectCheck();
    void showLine(ConnectionCheck::Item item);
    void applyFix(ConnectionCheck::Item item);
    void showBusy();

    // The dialog closes when the check goes (with the registry it lives under).
    QPointer<ConnectionCheck> m_check;
    std::array<Row, ConnectionCheck::kItems> m_rows;
    QLabel *m_fixResult;
    QPushButton *m_checkAgain;
};
