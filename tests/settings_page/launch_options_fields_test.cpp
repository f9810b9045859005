// The mods, the cluster, the game port and the platforms on the settings
// screen: what the host types reaches the store only when the server can
// take it as one option each.
#include "preferences/memory_preference_store.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "settings_page_driver.h"
#include "ui/directory_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class LaunchOptionsFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { openPage(); }

    void openPage()
    {
        page = std::make_unique<SettingsPage>([](auto &&...) {}, SettingsService(store));
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }

    QCheckBox *clusterBox() const { return page->findChild<QCheckBox *>(QStringLiteral("clusterEnabledField")); }
    QSpinBox *gamePort() const { return page->findChild<QSpinBox *>(QStringLiteral("gamePortField")); }
    QLabel *label(const char *objectName) const { return page->findChild<QLabel *>(QLatin1String(objectName)); }

    MemoryPreferenceStore store;
    std::unique_ptr<SettingsPage> page;
};

TEST_F(LaunchOptionsFieldsTest, ModsAreStoredAsTheirIdsInTheirOrder)
{
    retype(field(page.get(), "modsField"), QStringLiteral(" 929420 , 928102,929420"));
    retype(field(page.get(), "passiveModsField"), QStringLiteral("931000"));
    clickSave(page.get(), SaveControl::Button);

    EXPECT_EQ(store.text("mods"), std::optional<std::string>("929420,928102"));
    EXPECT_EQ(store.text("passiveMods"), std::optional<std::string>("931000"));
    EXPECT_EQ(SettingsService(store).server(firstServerId).mods(), (ModIds{929420, 928102}));
}

TEST_F(LaunchOptionsFieldsTest, TheServerLaunchFieldsStartOnOneLine)
{
    const auto left = [this](const char *objectName) {
        const QWidget *shown = page->findChild<QWidget *>(QLatin1String(objectName));
        return shown ? shown->mapTo(page.get(), QPoint(0, 0)).x() : -1;
    };
    EXPECT_GE(left("maxPlayersField"), 0);
    EXPECT_EQ(left("gamePortField"), left("maxPlayersField"));
    EXPECT_EQ(left("modsField"), left("maxPlayersField"));
}

struct RefusedCase {
    const char *name;
    const char *field;
    const char *text;
    const char *errorLine;
    bool clusterOn;
};

void PrintTo(const RefusedCase &row, std::ostream *out) { *out << row.name; }

class RefusedEntryTest : public LaunchOptionsFieldsTest, public ::testing::WithParamInterface<RefusedCase> {};

// Nothing of the screen is stored while one entry is refused; the line under that field says why.
TEST_P(RefusedEntryTest, IsNotStoredAndSaysWhy)
{
    const RefusedCase &refused = GetParam();
    if (refused.clusterOn)
        clusterBox()->click();
    retype(field(page.get(), refused.field), QString::fromUtf8(refused.text));
    clickSave(page.get(), SaveControl::Button);

    EXPECT_TRUE(store.values.empty());
    const QLabel *error = label(refused.errorLine);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(error->text().isEmpty());

    QTest::keyClick(field(page.get(), refused.field), Qt::Key_Backspace);
    EXPECT_FALSE(error->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedEntryTest,
    ::testing::Values(RefusedCase{"ModWithAnotherOption", "modsField", "123 -NoBattlEye", "modsError", false},
                      RefusedCase{"ModWithAQuote", "modsField", "1,2\"", "modsError", false},
                      RefusedCase{"ModEmptyPiece", "modsField", "1,,2", "modsError", false},
                      RefusedCase{"ModHuge", "modsField", "99999999999", "modsError", false},
                      RefusedCase{"PassiveModLetters", "passiveModsField", "abc", "passiveModsError", false},
                      RefusedCase{"PassiveModNegative", "passiveModsField", "-1", "passiveModsError", false},
                      RefusedCase{"ClusterIdWithAnotherOption", "clusterIdField", "a -NoBattlEye", "clusterIdError",
                                  true},
                      RefusedCase{"ClusterIdWithAQuote", "clusterIdField", "a\"b", "clusterIdError", true},
                      RefusedCase{"ClusterFolderWithASpace", "clusterFolderField", "C:\\Program Files\\ark",
                                  "clusterFolderError", true},
                      RefusedCase{"ClusterFolderWithAQuote", "clusterFolderField", "D:\\c\" -NoBattlEye",
                                  "clusterFolderError", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LaunchOptionsFieldsTest, AClusterTurnedOnWithoutAnIdIsRefused)
{
    clusterBox()->click();
    retype(field(page.get(), "clusterIdField"), QString());
    clickSave(page.get(), SaveControl::Button);
    EXPECT_TRUE(store.values.empty());
    EXPECT_TRUE(label("clusterIdError")->isVisible());
}

TEST_F(LaunchOptionsFieldsTest, TurningTheClusterOnProposesARandomIdThatIsStored)
{
    QLineEdit *id = field(page.get(), "clusterIdField");
    ASSERT_TRUE(id->text().isEmpty());
    clusterBox()->click();
    const QString proposed = id->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-9]{16}$")).match(proposed).hasMatch())
        << proposed.toStdString();
    EXPECT_NE(proposed, QStringLiteral("default"));

    // Turned off and on again, the id stays.
    clusterBox()->click();
    clusterBox()->click();
    EXPECT_EQ(id->text(), proposed);
    clickSave(page.get(), SaveControl::Button);
    EXPECT_EQ(store.flag("clusterEnabled"), std::optional<bool>(true));
    EXPECT_EQ(store.text("clusterId"), std::optional<std::string>(proposed.toStdString()));

    // Another host's screen proposes another id.
    store.values.clear();
    openPage();
    clusterBox()->click();
    EXPECT_NE(field(page.get(), "clusterIdField")->text(), proposed);
}

TEST_F(LaunchOptionsFieldsTest, AStoredClusterIsShownAsItIsWithoutANewProposal)
{
    SettingsService settings(store);
    settings.server(firstServerId).clusterEnabled(true);
    settings.server(firstServerId).clusterId("MyCluster");
    settings.server(firstServerId).clusterFolder("\\\\nas\\cluster");
    openPage();
    EXPECT_TRUE(clusterBox()->isChecked());
    EXPECT_EQ(field(page.get(), "clusterIdField")->text(), QStringLiteral("MyCluster"));
    EXPECT_EQ(field(page.get(), "clusterFolderField")->text(), QStringLiteral("\\\\nas\\cluster"));
}

TEST_F(LaunchOptionsFieldsTest, TheGamePortIsStoredOnlyOnceChanged)
{
    EXPECT_EQ(gamePort()->value(), 7777);
    clickSave(page.get(), SaveControl::Button);
    EXPECT_FALSE(store.integer("gamePort").has_value());

    gamePort()->setValue(7779);
    clickSave(page.get(), SaveControl::Button);
    EXPECT_EQ(store.integer("gamePort"), std::optional<std::int64_t>(7779));
}

TEST_F(LaunchOptionsFieldsTest, AGamePortThatTheRemoteConsoleUsesIsWarnedOfButStored)
{
    const QLabel *warning = label("gamePortWarning");
    ASSERT_NE(warning, nullptr);
    gamePort()->setValue(27020);
    EXPECT_FALSE(warning->isVisible());

    page->setRemoteConsolePort(27020);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(warning->text().contains(QStringLiteral("27020")));
    clickSave(page.get(), SaveControl::Button);
    EXPECT_EQ(store.integer("gamePort"), std::optional<std::int64_t>(27020));

    gamePort()->setValue(7777);
    EXPECT_FALSE(warning->isVisible());
    gamePort()->setValue(27020);
    EXPECT_TRUE(warning->isVisible());
    page->setRemoteConsolePort(std::nullopt);
    EXPECT_FALSE(warning->isVisible());
}

TEST_F(LaunchOptionsFieldsTest, AllPlatformsAreStoredWhenChosen)
{
    auto *platforms = page->findChild<QComboBox *>(QStringLiteral("serverPlatformField"));
    ASSERT_NE(platforms, nullptr);
    EXPECT_EQ(platforms->currentIndex(), 0);
    platforms->setCurrentIndex(1);
    clickSave(page.get(), SaveControl::Button);
    EXPECT_EQ(store.flag("allPlatforms"), std::optional<bool>(true));
}

}  // namespace
