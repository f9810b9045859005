#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a test archive; a name ending in "/" makes a directory entry.
struct ZipEntry {
    QString name;
    QByteArray content;
    bool executable = false;
    const char *password = nullptr;  // encrypts the entry when set
};

// A real ZIP archive of `entries`, in that order. Stored entries keep their
// content uncompressed, so a test can find and damage it.
QByteArray makeZip(const QList<ZipEntry> &entries, bool stored = false);

// The fake child's program, as a ZIP entry's content.
QByteArray fakeChildProgram();

// The content of Valve's SteamCMD archive: the fake child as its program, and a few files beside it.
QList<ZipEntry> steamCmdPackage();
