#pragma once

#include "server/notable_event.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class SettingsService;

// The notifications in the Settings: the Discord webhook's URL (kept in the
// credential store, shown as bullets), Send Test Message, which says at once
// whether the URL works and why not, and for each kind of news whether it is
// told in Discord and on the desktop.
class NotificationFields final : public QWidget {
    Q_OBJECT

public:
    explicit NotificationFields(QWidget *parent = nullptr);

    void load(const SettingsService &settings);
    void save(SettingsService &settings);
    // Forgets the webhook: Clear all preferences leaves no secret behind.
    void forgetWebhook();
    // Why the URL typed cannot be kept; nothing when it can (also when the field is empty).
    std::optional<QString> webhookProblem() const;
    QStringList values() const;

private:
    void showWebhookNote();
    void sendTestMessage();

    QLineEdit *m_webhook;
    QLabel *m_webhookNote;
    QPushButton *m_test;
    QLabel *m_testResult;
    std::map<NotableKind, QCheckBox *> m_discord;
    std::map<NotableKind, QCheckBox *> m_desktop;
    QNetworkAccessManager *m_network;
    // What the credential store held when the page was loaded.
    QString m_loadedWebhook;
    // A test under way, so that a second click does not post twice.
    QObject *m_testUnderWay = nullptr;
};
