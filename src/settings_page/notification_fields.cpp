/*
 * Lets the user enter one webhook URL and choose, for each kind of event, where it is announced.
 * The choices go through SettingsService, while the URL goes through WebhookSecret, whose answer
 * to a read arrives in a callback. m_loadedWebhook remembers the URL last read or written, and
 * save and values compare the field with it to tell whether the URL was edited. Each edit also
 * refreshes the note under the field and decides whether a test message can be sent.
 */
#include "settings_page/notification_fields.h"

#include "platform/clock.h"
#include "preferences/settings_service.h"
#include "preferences/webhook_secret.h"
#include "server/notable_message.h"
#include "server/webhook_post.h"
#include "ui/password_echo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QVBoxLayout>

NotificationFields::NotificationFields(QWidget *parent)
    : QWidget(parent), m_webhook(new QLineEdit(this)), m_webhookNote(new QLabel(this)),
      m_test(new QPushButton(tr("Send Test Message"), this)), m_testResult(new QLabel(this)),
      m_network(new QNetworkAccessManager(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(tr("Discord webhook URL (one for all servers)"), this);
    m_webhook->setObjectName(QStringLiteral("webhookField"));
    m_webhook->setAccessibleName(caption->text());
    m_webhook->setPlaceholderText(QStringLiteral("https://discord.com/api/webhooks/…"));
    showAsBullets(m_webhook);
    caption->setBuddy(m_webhook);
    m_webhookNote->setObjectName(QStringLiteral("webhookNote"));
    m_webhookNote->setWordWrap(true);
    m_test->setObjectName(QStringLiteral("sendTestMessageButton"));
    m_testResult->setObjectName(QStringLiteral("testMessageResult"));
    m_testResult->setWordWrap(true);
    layout->addWidget(caption);
    layout->addWidget(m_webhook);
    layout->addWidget(m_webhookNote);
    auto *test = new QHBoxLayout;
    test->addWidget(m_test);
    test->addWidget(m_testResult, 1);
    layout->addLayout(test);

    auto *kinds = new QGridLayout;
    kinds->addWidget(new QLabel(tr("Discord"), this), 0, 1);
    kinds->addWidget(new QLabel(tr("Desktop"), this), 0, 2);
    // Row 0 holds the column headings, so the kinds start at row 1: the title in column 0, the
    // Discord box in column 1 and the desktop box in column 2.
    int row = 1;
    for (NotableKind kind : kAllNotableKinds) {
        // The length is passed along with the pointer, so the key needs no terminating zero. It
        // ends up in the object names of both boxes.
        const QString key = QString::fromLatin1(notableKindKey(kind).data(), notableKindKey(kind).size());
        kinds->addWidget(new QLabel(notableKindTitle(kind), this), row, 0);
        auto *discord = new QCheckBox(this);
        discord->setObjectName(QStringLiteral("discord_") + key);
        discord->setAccessibleName(tr("%1 in Discord").arg(notableKindTitle(kind)));
        auto *desktop = new QCheckBox(this);
        desktop->setObjectName(QStringLiteral("desktop_") + key);
        desktop->setAccessibleName(tr("%1 on the desktop").arg(notableKindTitle(kind)));
        kinds->addWidget(discord, row, 1);
        kinds->addWidget(desktop, row, 2);
        // load, save and values look the boxes up by kind. They walk the same kAllNotableKinds as
        // this loop, so each lookup finds a box.
        m_discord[kind] = discord;
        m_desktop[kind] = desktop;
        ++row;
    }
    kinds->setColumnStretch(0, 1);
    layout->addLayout(kinds);

    connect(m_webhook, &QLineEdit::textChanged, this, &NotificationFields::showWebhookNote);
    connect(m_test, &QPushButton::clicked, this, &NotificationFields::sendTestMessage);
    // No textChanged has been emitted yet, so the first note and the disabled test button are set
    // by hand.
    showWebhookNote();
}

void NotificationFields::load(const SettingsService &settings)
{
    const NotificationChoices choices = settings.notificationChoices();
    for (NotableKind kind : kAllNotableKinds) {
        m_discord[kind]->setChecked(choices.discord.contains(kind));
        m_desktop[kind]->setChecked(choices.desktop.contains(kind));
    }
    // The boxes are already set when the URL arrives. Without a usable store the field and
    // m_loadedWebhook stay as they are, and the note gives the reason until the next edit replaces
    // it.
    WebhookSecret::instance().read(this, [this](const std::optional<QUrl> &url) {
        if (!url)
            return m_webhookNote->setText(
                tr("The credential store cannot be used, so a webhook URL cannot be kept on this PC."));
        // Typed meanwhile: the host's text stays.
        if (!m_webhook->text().isEmpty())
            return;
        // Both get the same string, so a URL that was just loaded counts as kept. An empty URL
        // leaves the field empty, which also counts as kept.
        m_loadedWebhook = url->toString();
        m_webhook->setText(m_loadedWebhook);
    });
}

// Stores the choices first and the URL after them, and the URL only when it has changed and is
// acceptable. A URL with a problem does not hold back the choices.
void NotificationFields::save(SettingsService &settings)
{
    NotificationChoices choices;
    for (NotableKind kind : kAllNotableKinds) {
        if (m_discord[kind]->isChecked())
            choices.discord.insert(kind);
        if (m_desktop[kind]->isChecked())
            choices.desktop.insert(kind);
    }
    settings.notificationChoices(choices);
    const QString typed = m_webhook->text().trimmed();
    // An unchanged URL is not written again, and one with a problem leaves the stored URL in
    // place. An emptied field is different: it has no problem and differs from a loaded URL, so it
    // goes on to the write below and stores an empty URL.
    if (typed == m_loadedWebhook || webhookProblem())
        return WebhookSecret::instance().choicesSaved();
    // From here on the new URL is the one to compare with, so a second save without an edit takes
    // the branch above.
    m_loadedWebhook = typed;
    WebhookSecret::instance().write(QUrl(typed), nullptr);
}

void NotificationFields::forgetWebhook()
{
    m_webhook->clear();
    // Cleared together with the field, because values would otherwise report the empty field as an
    // edited webhook.
    m_loadedWebhook.clear();
    WebhookSecret::instance().write(QUrl(), nullptr);
}

std::optional<QString> NotificationFields::webhookProblem() const
{
    const QString typed = m_webhook->text().trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // Judges the trimmed text, as save and the test message use it, so a space or line break
    // pasted along with the URL is no problem.
    return webhookUrlProblem(QUrl(typed));
}

// A snapshot of the page as text. The URL itself is left out: its entry says only whether it was
// edited. After it come two entries for each kind, Discord before desktop, as "1" or "0". A kind
// ticked for Discord alone adds "1", "0".
QStringList NotificationFields::values() const
{
    QStringList values{m_webhook->text().trimmed() == m_loadedWebhook ? QStringLiteral("webhook kept")
                                                                      : QStringLiteral("webhook edited")};
    for (NotableKind kind : kAllNotableKinds)
        values << QString::number(m_discord.at(kind)->isChecked()) << QString::number(m_desktop.at(kind)->isChecked());
    return values;
}

void NotificationFields::showWebhookNote()
{
    const QString typed = m_webhook->text().trimmed();
    // An empty field has no problem by webhookProblem, so it needs its own test here to keep the
    // button off.
    m_test->setEnabled(!typed.isEmpty() && !webhookProblem());
    if (typed.isEmpty())
        return m_webhookNote->setText(tr("In Discord: Server Settings → Integrations → Webhooks → New Webhook → Copy "
                                         "Webhook URL, then paste it here. Empty: nothing is posted to Discord."));
    if (const std::optional<QString> problem = webhookProblem())
        return m_webhookNote->setText(*problem);
    const QUrl url(typed);
    // A foreign host brings a warning in place of the masked URL, but it is no problem in the
    // sense of webhookProblem: the button stays enabled and save still writes the URL.
    if (!isDiscordHost(url))
        return m_webhookNote->setText(
            tr("%1 is not Discord's address: check that the URL was copied from Discord.").arg(url.host()));
    m_webhookNote->setText(tr("Kept in the credential store: %1").arg(maskedWebhookUrl(url)));
}

void NotificationFields::sendTestMessage()
{
    if (m_testUnderWay || webhookProblem())
        return;
    // A non-null pointer marks the test as running. The object is a child of this widget, so it is
    // deleted at the latest together with it.
    m_testUnderWay = new QObject(this);
    m_testResult->setText(tr("Sending…"));
    postToWebhook(*m_network, QUrl(m_webhook->text().trimmed()), discordTestMessageJson(systemClock().nowAsDateTime()),
                  m_testUnderWay, [this](const WebhookAnswer &answer) {
                      // deleteLater waits for the event loop, so the object is not destroyed in
                      // the middle of the callback that was started with it. Setting the pointer
                      // to null lets the next click send again.
                      m_testUnderWay->deleteLater();
                      m_testUnderWay = nullptr;
                      m_testResult->setText(answer.kind == WebhookAnswer::Kind::Sent
                                                ? tr("It works: the test message is in the channel.")
                                                : answer.reason);
                  });
}
