#pragma once

#include "server/notable_event.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string>

// One thing to tell the host of a server, as its notifications carry it: or
// several of one kind that came in a burst, told as one with their count.
struct NotableMessage {
    std::string installDir;
    NotableKind kind = NotableKind::ServerReady;
    // The name the host knows the server by.
    QString serverName;
    // What happened, in words: the reason the server's history keeps.
    QString detail;
    // When the first and the last of the burst happened.
    QDateTime time;
    QDateTime lastTime;
    int count = 1;
};

// What a kind of event is called in a notification's title ("Crashed", "Player joined").
QString notableKindTitle(NotableKind kind);
// "Server name: Crashed", "Server name: Crashed (×10)".
QString notableMessageTitle(const NotableMessage &message);
// The detail, or for a burst how many came between which times and the last one's detail.
QString notableMessageText(const NotableMessage &message);

// The message as a Discord webhook takes it: one embed with the title, the
// text, the time and the kind's colour, and no mention allowed to ping
// anyone. Every text in it is escaped (discordSafeText) and cut to Discord's limits.
QByteArray discordMessageJson(const NotableMessage &message);
// The message Send Test Message posts.
QByteArray discordTestMessageJson(const QDateTime &time);
