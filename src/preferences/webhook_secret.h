#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class CredentialStore;

// The Discord webhook's URL, which carries the webhook's token: whoever has it
// can post to the host's channel. So it is kept in the operating system's
// credential store, beside the Steam password, and never in the settings file
// or a log. One for every server of this PC.
class WebhookSecret final : public QObject {
    Q_OBJECT

public:
    // The application's: its entry in the credential store is apart from the Steam password's.
    static WebhookSecret &instance();

    explicit WebhookSecret(std::unique_ptr<CredentialStore> store, QObject *parent = nullptr);
    ~WebhookSecret() override;

    // Calls `done` on the event loop with the URL, none when none is kept, or
    // nothing at all (nullopt) when the credential store cannot be used.
    // Nothing is called once `context` is gone.
    void read(QObject *context, std::function<void(const std::optional<QUrl> &url)> done);
    // Keeps `url`; an empty one removes the entry. `done` learns whether the store took it.
    void write(const QUrl &url, QObject *context, std::function<void(bool stored)> done = {});
    // Tells those who notify that the host saved new choices of what is told where.
    void choicesSaved() { emit changed(); }

signals:
    // The URL was written, or the choices of what is told changed beside it.
    void changed();

private:
    std::unique_ptr<CredentialStore> m_store;
};
