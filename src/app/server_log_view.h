#pragma once

#include "server/log_follower.h"

#include <QDialog>

class QPlainTextEdit;

// A window beside the home screen that follows a running server's
// ShooterGame.log live, apart from the console.
class ServerLogView final : public QDialog {
    Q_OBJECT

public:
    ServerLogView(const QString &title, const QString &logPath, FilePosition from, QWidget *parent);

    QString text() const;

private:
    void showPending();

    QPlainTextEdit *m_text;
    QByteArray m_pending;
};
