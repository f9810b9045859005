/*
 * Passes one webhook URL to and from the credential store through callbacks. A read yields a URL,
 * an empty one or nullopt, and reaches its caller only while `context` lives. A write reports
 * success through `changed` first, then through `done`.
 */
#include "preferences/webhook_secret.h"

#include "platform/credential_store.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>

WebhookSecret &WebhookSecret::instance()
{
    // The entry's name is built on the first call only, so the application name must be set before
    // it.
    static WebhookSecret shared(std::make_unique<KeychainCredentialStore>(QCoreApplication::applicationName() +
                                                                          QStringLiteral(" Discord webhook")));
    return shared;
}

WebhookSecret::WebhookSecret(std::unique_ptr<CredentialStore> store, QObject *parent)
    : QObject(parent), m_store(std::move(store))
{
}

WebhookSecret::~WebhookSecret() = default;

void WebhookSecret::read(QObject *context, std::function<void(const std::optional<QUrl> &url)> done)
{
    m_store->read([context = QPointer<QObject>(context), done = std::move(done)](const CredentialRead &read) {
        if (!context)
            return;
        if (!read.available)
            return done(std::nullopt);
        done(QUrl(read.password.value_or(QString())));
    });
}

void WebhookSecret::write(const QUrl &url, QObject *context, std::function<void(bool stored)> done)
{
    const auto written = [this, context = QPointer<QObject>(context), done = std::move(done)](bool stored) {
        // Emitted even when `context` is gone, since the stored URL has changed for other
        // listeners too.
        if (stored)
            emit changed();
        if (context && done)
            done(stored);
    };
    if (url.isEmpty())
        m_store->remove(written);
    else
        m_store->write(url.toString(QUrl::FullyEncoded), written);
}
