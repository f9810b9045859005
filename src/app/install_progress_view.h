#pragma once

#include "hosting/server_install.h"
#include "server/install_progress.h"

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

// Where the host watches an install: which server it is for, a bar with the
// step under way in words and its percentage while it runs, and at its end
// what it came to and what to do next. It shows the last install until the
// next one begins.
class InstallProgressView final : public QWidget {
    Q_OBJECT

public:
    explicit InstallProgressView(QWidget *parent = nullptr);

    // An install of the server `serverName` begins.
    void begin(const QString &serverName);
    void showProgress(const InstallProgress &progress);
    void showEnd(const InstallEnd &end);

private:
    QString endText(const InstallEnd &end) const;

    QLabel *m_title;
    QProgressBar *m_bar;
    // What the install came to and what to do next, once it has ended.
    QLabel *m_outcome;
    InstallProgress m_progress;
};
