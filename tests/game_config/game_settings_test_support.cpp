#include "game_settings_test_support.h"

#include "ini_file/game_settings_location.h"
#include "preferences/settings_service.h"
#include "preferences/shared_preference_store.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A file that cannot be opened and an empty one give the same result, so callers that need content
// must check for it.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Opening a file for writing does not create its parent folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace

ScopedWorkingDirectory::ScopedWorkingDirectory() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }

// Runs before m_dir is destroyed, so the process has left the temporary folder by the time it is
// removed.
ScopedWorkingDirectory::~ScopedWorkingDirectory() { QDir::setCurrent(m_previous); }

void ScopedWorkingDirectory::writeBaseFile(const QByteArray &text) const { writeFile(baseFilePath(), text); }

QString ScopedWorkingDirectory::baseFilePath() const
{
    return m_dir.filePath(QStringLiteral("ini/GameUserSettings.ini"));
}

InstalledTestServer::InstalledTestServer(bool noBattlEye)
{
    SettingsService settings(loadedPreferenceStore());
    settings.server(firstServerId).appInstallDir(installDir());
    settings.server(firstServerId).noBattlEye(noBattlEye);
}

std::string InstalledTestServer::installDir() const { return m_dir.path().toStdString(); }

QString InstalledTestServer::configFolder() const
{
    return m_dir.filePath(QStringLiteral("ShooterGame/Saved/Config/WindowsServer"));
}

QString InstalledTestServer::settingsFile() const { return configFolder() + QStringLiteral("/GameUserSettings.ini"); }

void InstalledTestServer::writeSettings(const QByteArray &text) const { writeFile(settingsFile(), text); }

QByteArray InstalledTestServer::readSettings() const { return readFile(settingsFile()); }

std::unique_ptr<OpenedGameSettings> openGameSettings()
{
    auto opened = std::make_unique<OpenedGameSettings>();
    opened->stack.resize(800, 600);
    opened->home = new QWidget;
    // The home screen goes underneath, so that popping the page has a screen to return to.
    opened->stack.push(opened->home);
    opened->page = new GameSettingsPage;
    opened->stack.push(opened->page);
    opened->stack.show();
    return opened;
}

bool awaitLoadingEnded(GameSettingsPage &page)
{
    // Loading may already be over, and a spy attached now would wait in vain for a signal sent
    // earlier.
    if (page.isLoaded() || !page.loadFailure().isEmpty())
        return true;
    QSignalSpy ended(&page, &GameSettingsPage::loadingEnded);
    return ended.wait(10000);
}

std::optional<bool> pressSaveAndWait(GameSettingsPage &page)
{
    QSignalSpy finished(&page, &GameSettingsPage::saveFinished);
    QTest::mouseClick(page.saveButton(), Qt::LeftButton);
    // The outcome may arrive during the click itself; wait() would then look for a second one. No
    // value means that ten seconds passed without an outcome.
    if (finished.isEmpty() && !finished.wait(10000))
        return std::nullopt;
    return finished.takeFirst().at(0).toBool();
}

QByteArray seedResourceText()
{
    return readFile(QStringLiteral(HARBRIX_SOURCE_DIR "/resources/ini/GameUserSettings.ini"));
}

QByteArray fixtureText(const QString &name) { return readFile(QStringLiteral(HARBRIX_FIXTURES_DIR "/ini/") + name); }

// All hidden sections are erased first, then appended in the order of hiddenSettingsSections(),
// with their contents read from the untouched original. With H hidden, the order H, A becomes A,
// H. Sections the document lacks are not created.
IniDocument withHiddenSectionsLast(const IniDocument &document)
{
    IniDocument reordered = document;
    for (const std::string &section : hiddenSettingsSections())
        reordered.eraseSection(section);
    for (const std::string &section : hiddenSettingsSections()) {
        if (!document.containsSection(section))
            continue;
        reordered.insertSection(section);
        const std::vector<std::string> keys = document.keysOf(section).value();
        for (const std::string &key : keys)
            reordered.setValues(section, key, document.valuesOf(section, key).value());
    }
    return reordered;
}

// GoogleTest finds this overload by argument type and prints readable INI text when a comparison
// fails.
void PrintTo(const IniDocument &document, std::ostream *out) { *out << "INI text:\n" << document.toText(); }
