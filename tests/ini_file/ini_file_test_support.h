#pragma once

#include "ini_file/ini_handler.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

// A folder of its own for one test's INI files, addressed the way the
// application composes paths: a Windows-style string with backslashes.
class IniTestFolder final {
public:
    // The Windows-style path of `name` in this folder.
    std::string windowsPath(const QString &name) const;
    // The same file as the operating system names it.
    QString nativeFilePath(const QString &name) const;

    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// What an operation of IniHandler delivered.
struct Completion {
    int calls = 0;
    std::optional<QString> error;

    IniHandler::Finished recorder();
};

// Starts an operation with `context` and waits, with a bound, until it has
// completed. Gives its error, or nothing on success.
std::optional<QString> awaitLoad(IniHandler &handler, const std::vector<std::string> &excludedSections);
std::optional<QString> awaitSave(IniHandler &handler);
// Waits until `completion` has been delivered at least once.
bool awaitCompletion(const Completion &completion);

extern const std::vector<std::string> kHiddenSections;

// Lets test failures show a document as its INI text.
void PrintTo(const IniDocument &document, std::ostream *out);
