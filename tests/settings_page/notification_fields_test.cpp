// The notifications in the Settings, driven as a host would inside the
// application window with the real shared store: the webhook's URL goes to
// the credential store and never into the settings file, the choices of what
// is told where are kept, and Send Test Message says whether the URL works,
// against an HTTPS server on 127.0.0.1 that stands in for Discord.
#include "app/home_page.h"
#include "app/my_app.h"
#include "preferences/preference_store.h"
#include "preferences/preference_test_support.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"
#include "preferences/webhook_secret.h"
#include "settings_page/settings_page.h"
#include "settings_page_driver.h"
#include "support/https_server.h"
#include "ui/navigation_stack.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kToken = QStringLiteral("tok-SECRET-4711");

QString webhookService() { return QCoreApplication::applicationName() + QStringLiteral(" Discord webhook"); }

class NotificationFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = obtainStore(SharedPreferenceStore::instance());
        ASSERT_NE(store, nullptr);
        clearStore();
        app = std::make_unique<MyApp>();
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
    }

    void TearDown() override
    {
        app.reset();
        bool removed = false;
        QObject waiting;
        WebhookSecret::instance().write(QUrl(), &waiting, [&](bool) { removed = true; });
        EXPECT_TRUE(waitUntil([&] { return removed; }));
        if (store)
            clearStore();
    }

    void clearStore()
    {
        bool cleared = false;
        SettingsService(*store).clearAll([&] { cleared = true; });
        ASSERT_TRUE(waitUntil([&] { return cleared; }));
    }

    SettingsPage *openSettings() const
    {
        auto *home = qobject_cast<MyHomePage *>(app->navigation().top());
        if (!home || !waitUntil([home] { return home->hasSettingsService(); }))
            return nullptr;
        QTest::mouseClick(buttonNamed(home, QStringLiteral("Settings")), Qt::LeftButton);
        return qobject_cast<SettingsPage *>(app->navigation().top());
    }

    static QLabel *label(const QWidget *page, const char *name) { return page->findChild<QLabel *>(name); }

    PreferenceStore *store = nullptr;
    std::unique_ptr<MyApp> app;
};

TEST_F(NotificationFieldsTest, KeepsTheWebhookInTheCredentialStoreOnlyAndTheChoicesInTheSettings)
{
    QPointer<SettingsPage> page = openSettings();
    ASSERT_NE(page, nullptr);
    QLineEdit *webhook = field(page, "webhookField");
    ASSERT_NE(webhook, nullptr);
    EXPECT_EQ(webhook->echoMode(), QLineEdit::Password);
    const QString url = QStringLiteral("https://discord.com/api/webhooks/1234567890/") + kToken;
    retype(webhook, url);
    EXPECT_EQ(label(page, "webhookNote")->text(),
              QStringLiteral("Kept in the credential store: https://discord.com/api/webhooks/1234567890/••••••"));
    auto *crashedInDiscord = page->findChild<QCheckBox *>(QStringLiteral("discord_crashed"));
    auto *joinedOnDesktop = page->findChild<QCheckBox *>(QStringLiteral("desktop_playerJoined"));
    ASSERT_TRUE(crashedInDiscord && joinedOnDesktop);
    EXPECT_TRUE(crashedInDiscord->isChecked());
    EXPECT_FALSE(joinedOnDesktop->isChecked()) << "players on the desktop are off until the host turns them on";
    crashedInDiscord->click();
    joinedOnDesktop->click();
    clickSave(page, SaveControl::Button);

    ASSERT_TRUE(waitUntil([&] {
        const std::optional<CredentialRead> entry = entryOf(webhookService());
        return entry && entry->password == url;
    }));
    const NotificationChoices choices = SettingsService(*store).notificationChoices();
    EXPECT_FALSE(choices.discord.contains(NotableKind::Crashed));
    EXPECT_TRUE(choices.discord.contains(NotableKind::ServerReady));
    EXPECT_TRUE(choices.desktop.contains(NotableKind::PlayerJoined));
    EXPECT_FALSE(choices.desktop.contains(NotableKind::PlayerLeft));

    // Everything the settings hold, as stored: a file here, the registry on Windows.
    const std::unique_ptr<QSettings> stored = openApplicationSettings();
    QString written;
    for (const QString &key : stored->allKeys())
        written += key + QLatin1Char('=') + stored->value(key).toString() + QLatin1Char('\n');
    EXPECT_TRUE(written.contains(QStringLiteral("notificationsOffInDiscord"))) << written.toStdString();
    EXPECT_FALSE(written.contains(kToken)) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("webhooks"))) << written.toStdString();
#if !defined(Q_OS_WIN)
    QFile settingsFile(stored->fileName());
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly)) << settingsFile.fileName().toStdString();
    EXPECT_FALSE(settingsFile.readAll().contains(kToken.toUtf8()));
#endif

    // Shown again from the credential store, as bullets.
    page = openSettings();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return field(page, "webhookField")->text() == url; }));
}

TEST_F(NotificationFieldsTest, ClearAllPreferencesLeavesNoWebhookBehind)
{
    const QString url = QStringLiteral("https://discord.com/api/webhooks/1/") + kToken;
    bool stored = false;
    QObject waiting;
    WebhookSecret::instance().write(QUrl(url), &waiting, [&](bool taken) { stored = taken; });
    ASSERT_TRUE(waitUntil([&] { return stored; }));
    QPointer<SettingsPage> page = openSettings();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return field(page, "webhookField")->text() == url; }));

    ASSERT_TRUE(clickClear(page));
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<CredentialRead> entry = entryOf(webhookService());
        return entry && !entry->password;
    }));
    EXPECT_EQ(field(page, "webhookField")->text(), QString());
}

TEST_F(NotificationFieldsTest, RefusesAWebhookUrlThatIsNotHttps)
{
    QPointer<SettingsPage> page = openSettings();
    ASSERT_NE(page, nullptr);
    retype(field(page, "webhookField"), QStringLiteral("http://discord.com/api/webhooks/1/") + kToken);
    EXPECT_TRUE(label(page, "webhookNote")->text().contains(QStringLiteral("https://")));
    EXPECT_FALSE(buttonNamed(page, QStringLiteral("Send Test Message"))->isEnabled());
    clickSave(page, SaveControl::Button);
    EXPECT_EQ(app->navigation().top(), page.data()) << "saved a URL that sends its token in the clear";
}

struct TestMessageCase {
    const char *name;
    // The stand-in's answer; none: nothing listens at the URL's port.
    std::optional<HttpResponse> answer;
    const char *said;
};

class SendTestMessage : public NotificationFieldsTest, public ::testing::WithParamInterface<TestMessageCase> {};

TEST_P(SendTestMessage, SaysAtOnceWhetherTheUrlWorksAndWhyNot)
{
    HttpsServer discord;
    const QByteArray path = "/api/webhooks/42/" + kToken.toUtf8();
    if (GetParam().answer)
        discord.serve(path, *GetParam().answer);
    const QString url = GetParam().answer ? discord.url(path).toString()
                                          : QStringLiteral("https://127.0.0.1:1/api/webhooks/42/") + kToken;
    QPointer<SettingsPage> page = openSettings();
    ASSERT_NE(page, nullptr);
    retype(field(page, "webhookField"), url);
    EXPECT_TRUE(label(page, "webhookNote")->text().contains(QStringLiteral("not Discord's address")));
    QTest::mouseClick(buttonNamed(page, QStringLiteral("Send Test Message")), Qt::LeftButton);
    QLabel *result = label(page, "testMessageResult");
    ASSERT_TRUE(waitUntil([&] { return result->text().contains(QString::fromUtf8(GetParam().said)); }))
        << result->text().toStdString();
    if (GetParam().answer && GetParam().answer->status == 204) {
        ASSERT_EQ(discord.requests().size(), 1);
        EXPECT_TRUE(discord.requests().at(0).body.contains("\"allowed_mentions\":{\"parse\":[]}"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SendTestMessage,
    ::testing::Values(TestMessageCase{"Works", HttpResponse::withStatus(204), "It works"},
                      TestMessageCase{"Deleted", HttpResponse::withStatus(404, R"({"code": 10015})"), "deleted"},
                      TestMessageCase{"WrongToken", HttpResponse::withStatus(401), "HTTP 401"},
                      TestMessageCase{"NoNetwork", std::nullopt, "could not be reached"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
