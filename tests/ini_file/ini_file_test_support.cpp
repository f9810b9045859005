/*
 * Helpers for the INI tests: files in a temporary folder, and waits that turn the handler's
 * asynchronous load and save into plain calls. `awaitLoad` and `awaitSave` hand the handler a
 * recorder, turn the event loop until it has been called and return the error, or nothing on
 * success.
 */
#include "ini_file_test_support.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

const std::vector<std::string> kHiddenSections{"/Script/ShooterGame.ShooterGameUserSettings",
                                               "/Script/Engine.GameUserSettings"};

// Backslashes are used on every platform, for code that takes Windows paths; to open the file
// itself, use `nativeFilePath`.
std::string IniTestFolder::windowsPath(const QString &name) const
{
    QString path = m_dir.path() + QLatin1Char('/') + name;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path.toStdString();
}

QString IniTestFolder::nativeFilePath(const QString &name) const { return m_dir.filePath(name); }

void IniTestFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(nativeFilePath(name));
    // A failed assertion leaves this helper but not the test that called it, which goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray IniTestFolder::read(const QString &name) const
{
    QFile file(nativeFilePath(name));
    // A file that cannot be opened reads as empty, so a test cannot tell the two apart by this
    // result.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

IniHandler::Finished Completion::recorder()
{
    // The callback keeps a pointer to this object, which therefore must stay in place until the
    // callback can no longer come.
    return [this](const Result<Done> &delivered) {
        ++calls;
        error = delivered ? std::nullopt : std::optional<QString>(delivered.failure().reason);
    };
}

bool awaitCompletion(const Completion &completion)
{
    return QTest::qWaitFor([&completion] { return completion.calls > 0; }, 10000);
}

std::optional<QString> awaitLoad(IniHandler &handler, const std::vector<std::string> &excludedSections)
{
    QObject context;
    Completion completion;
    handler.load(excludedSections, &context, completion.recorder());
    EXPECT_TRUE(awaitCompletion(completion));
    // The wait ends at the first call, so this notices a second one delivered by then.
    EXPECT_EQ(completion.calls, 1);
    return completion.error;
}

std::optional<QString> awaitSave(IniHandler &handler)
{
    QObject context;
    Completion completion;
    handler.save(&context, completion.recorder());
    EXPECT_TRUE(awaitCompletion(completion));
    EXPECT_EQ(completion.calls, 1);
    return completion.error;
}

void PrintTo(const IniDocument &document, std::ostream *out) { *out << "INI text:\n" << document.toText(); }
