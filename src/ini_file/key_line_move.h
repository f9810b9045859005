#pragma once

#include <QDateTime>
#include <QString>

#include <string>
#include <vector>

// Moves the lines of keys that stand in the wrong one of a server's two files
// to the section of the other, as written, each file backed up first
// (SettingsBackups). The target file is written first: a step that fails
// between the two writes leaves a key in both files, never in neither.
struct KeyLineMove {
    QString fromPath;
    std::string fromSection;
    QString toPath;
    std::string toSection;
    std::vector<std::string> keys;
};

// Gives the reason it failed, in words, or an empty text. A missing target
// file is created, with the section's header. Plain file work on native paths,
// for a worker thread; the backups are named for `now`.
QString moveKeyLines(const KeyLineMove &move, const QDateTime &now);
