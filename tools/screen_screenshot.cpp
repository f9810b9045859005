// Saves a picture of one of the screens that edit paths and launch options, to check
// their layout by eye:
//   screen_screenshot settings|clear|install|notice OUTPUT.png
// The settings screen is shown over preferences of its own in memory, so nothing the
// user has stored is read or changed.
#include "app/install_dialog.h"
#include "app/my_app.h"
#include "ui/navigation_stack.h"
#include "preferences/preference_store.h"
#include "preferences/settings_page.h"
#include "preferences/settings_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <map>
#include <variant>

namespace {

// Preferences held in memory for the picture.
class MemoryStore final : public PreferenceStore {
public:
    std::optional<std::string> text(std::string_view key) const override { return get<std::string>(key); }
    std::optional<bool> flag(std::string_view key) const override { return get<bool>(key); }
    std::optional<std::int64_t> integer(std::string_view key) const override { return get<std::int64_t>(key); }
    void setText(std::string_view key, std::string_view value) override { m_values[std::string(key)] = std::string(value); }
    void setFlag(std::string_view key, bool value) override { m_values[std::string(key)] = value; }
    void setInteger(std::string_view key, std::int64_t value) override { m_values[std::string(key)] = value; }
    void remove(std::string_view key) override { m_values.erase(std::string(key)); }
    void clear(std::function<void()> done) override
    {
        m_values.clear();
        done();
    }
    std::optional<std::string> passwordEntry() const override { return m_password; }
    void setPasswordEntry(std::string_view password) override { m_password = std::string(password); }
    void deletePasswordEntry() override { m_password.reset(); }

private:
    template <typename T>
    std::optional<T> get(std::string_view key) const
    {
        const auto it = m_values.find(std::string(key));
        if (it == m_values.end() || !std::holds_alternative<T>(it->second))
            return std::nullopt;
        return std::get<T>(it->second);
    }

    std::map<std::string, std::variant<std::string, bool, std::int64_t>> m_values;
    std::optional<std::string> m_password;
};

const std::string kInstallDir = "D:\\SteamLibrary\\steamapps\\common\\ARK Survival Ascended Dedicated Server";

// Saves `widget` once the hints have had time to settle.
int saveLater(QWidget *widget, const QString &path)
{
    QTimer::singleShot(800, widget, [widget, path] { QCoreApplication::exit(widget->grab().save(path) ? 0 : 1); });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: screen_screenshot settings|clear|install|notice OUTPUT.png\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    const QString screen = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    if (screen == QStringLiteral("settings") || screen == QStringLiteral("clear")) {
        MemoryStore store;
        SettingsService settings(store);
        settings.appInstallDir(kInstallDir);
        settings.loginId("steamuser");
        settings.password("hunter2");
        SettingsPage page([](const std::string &, const std::string &, const std::string &, const std::string &) {},
                          settings);
        page.resize(900, 720);
        page.show();
        if (screen == QStringLiteral("settings"))
            return saveLater(&page, output);
        for (QAbstractButton *button : page.findChildren<QAbstractButton *>()) {
            if (button->text() == QStringLiteral("Clear all preferences"))
                button->click();
        }
        auto *question = page.findChild<QMessageBox *>(QStringLiteral("clearConfirmation"));
        if (!question)
            return 1;
        return saveLater(question, output);
    }
    if (screen == QStringLiteral("install")) {
        QWidget parent;
        auto *dialog = new InstallDialog("C:\\steamcmd", {kInstallDir, "steamuser", "hunter2", "", false}, &parent);
        dialog->show();
        return saveLater(dialog, output);
    }
    if (screen == QStringLiteral("notice")) {
        MyApp window;
        window.resize(900, 600);
        window.show();
        QWidget *home = window.navigation().top();
        for (QAbstractButton *button : home->findChildren<QAbstractButton *>()) {
            if (button->text() == QStringLiteral("Run Server"))
                button->click();
        }
        auto *notice = home->findChild<QDialog *>(QStringLiteral("runServerDialog"));
        if (!notice)
            return 1;
        return saveLater(notice, output);
    }
    std::fputs("unknown screen: use settings, clear, install or notice\n", stderr);
    return 2;
}
