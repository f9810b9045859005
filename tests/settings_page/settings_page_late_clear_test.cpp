// The settings screen on a stack of its own, over a store whose clearing
// completes only when the test says so.
#include "preferences/memory_preference_store.h"
#include "settings_page/settings_page.h"
#include "preferences/settings_service.h"
#include "preferences/preference_test_support.h"
#include "settings_page_driver.h"
#include "ui/navigation_stack.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// An in-memory store whose clearing completes only when the test says so.
class HeldClearStore final : public MemoryPreferenceStore {
public:
    // The values go at once but `done` is only kept, so the page sees a clearing that is still
    // under way until the test calls pendingClear.
    void clear(std::function<void()> done) override
    {
        values.clear();
        pendingClear = std::move(done);
    }

    // Empty until clear() runs. Calling it while empty would throw, so a test checks it first.
    std::function<void()> pendingClear;
};

// A settings screen on a stack of its own, above a stand-in for the home screen.
struct StandaloneSettings {
    StandaloneSettings()
    {
        // Builds a label of its own for "/", separate from the one pushed below as the first
        // screen.
        stack.registerRoute(QStringLiteral("/"), [] { return new QLabel(QStringLiteral("new home")); });
        stack.push(new QLabel(QStringLiteral("home")));
        page = new SettingsPage(
            [this](const std::string &commandPath, const std::string &appInstallDir, const std::string &loginId,
                   const std::string &password) {
                updates.push_back({commandPath, appInstallDir, loginId, password});
                // Looks at the store from inside the callback: the flag has a value here only if
                // the page wrote before calling.
                storeWrittenBeforeUpdate = store.flag("useAnonymousAccess").has_value();
            },
            SettingsService(store));
        stack.push(page);
        stack.resize(800, 600);
        stack.show();
    }

    // Declared before the stack, so it is destroyed after the stack and the screens still on it.
    HeldClearStore store;
    NavigationStack stack;
    // Turns null when the page is deleted, which is how the tests tell leaving the stack from
    // being destroyed.
    QPointer<SettingsPage> page;
    std::vector<std::vector<std::string>> updates;
    bool storeWrittenBeforeUpdate = false;
};

TEST(SettingsPage, HandsTheFourTextsToTheHomeScreenBeforeWritingThem)
{
    StandaloneSettings settings;
    retype(field(settings.page, "loginIdField"), QStringLiteral("steamuser"));
    QTest::mouseClick(anonymousCheckBox(settings.page), Qt::LeftButton);
    clickSave(settings.page, SaveControl::Button);
    // Nothing was stored, so the folder is the default and two texts are empty. The login ID
    // arrives although anonymous access has hidden its field.
    EXPECT_EQ(settings.updates, (std::vector<std::vector<std::string>>{{"C:\\steamcmd", "", "steamuser", ""}}));
    EXPECT_FALSE(settings.storeWrittenBeforeUpdate);
    EXPECT_EQ(settings.store.flag("useAnonymousAccess"), std::optional<bool>(true));
}

enum class Leave { Back, Save };
// Whether the held clearing completes as soon as the page is off the stack or only after the page
// object is destroyed.
enum class Completion { BeforeDeletion, AfterDeletion };

struct LateClearCase {
    Leave leave;
    Completion completion;
};

// Serves as the case's printed form and as its test name, so it may write only letters, digits and
// underscores, as in "BackAfterDeletion".
void PrintTo(const LateClearCase &lateClear, std::ostream *out)
{
    *out << (lateClear.leave == Leave::Back ? "Back" : "Save")
         << (lateClear.completion == Completion::BeforeDeletion ? "BeforeDeletion" : "AfterDeletion");
}

class LateClearTest : public ::testing::TestWithParam<LateClearCase> {};

TEST_P(LateClearTest, ChangesNothingOnceTheScreenHasGone)
{
    StandaloneSettings settings;
    settings.store.setText("loginId", "steamuser");
    ASSERT_TRUE(clickClear(settings.page));
    // Shows that the clearing reached the store and that its completion is still held.
    ASSERT_TRUE(settings.store.pendingClear);
    retype(field(settings.page, "commandPathField"), QStringLiteral("D:\\typed"));

    if (GetParam().leave == Leave::Back) {
        clickBack(settings.page);
        // The typed path is an edit: leaving asks first, and the edit is discarded.
        auto *question = settings.page->findChild<QMessageBox *>(QStringLiteral("unsavedSettingsPrompt"));
        ASSERT_TRUE(question);
        QTest::mouseClick(buttonNamed(question, QStringLiteral("Discard")), Qt::LeftButton);
    } else {
        clickSave(settings.page, SaveControl::Button);
    }
    if (GetParam().completion == Completion::AfterDeletion) {
        ASSERT_TRUE(waitUntil([&] { return settings.page.isNull(); }));
    }
    const QList<QWidget *> screens = settings.stack.screens();
    // Back leaves the first screen alone, which makes 1. Save puts a new home screen above it,
    // which makes 2.
    ASSERT_EQ(screens.size(), GetParam().leave == Leave::Back ? 1 : 2);
    ASSERT_FALSE(screens.contains(settings.page.data()));
    // Copied after leaving, so what a Save wrote is part of the state that the late completion
    // must not disturb.
    const auto values = settings.store.values;
    const auto password = settings.store.password;

    // Delivers the completion to a page that is off the stack or already destroyed. Events are
    // then processed so that queued effects show before the comparisons.
    settings.store.pendingClear();
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.stack.screens(), screens);
    EXPECT_EQ(settings.store.values, values);
    EXPECT_EQ(settings.store.password, password);
    // In the BeforeDeletion cases the object may still exist, and its field must keep the typed
    // path instead of going back to the default.
    if (settings.page) {
        EXPECT_EQ(field(settings.page, "commandPathField")->text(), QStringLiteral("D:\\typed"));
    }
    EXPECT_TRUE(waitUntil([&] { return settings.page.isNull(); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, LateClearTest,
                         ::testing::Values(LateClearCase{Leave::Back, Completion::BeforeDeletion},
                                           LateClearCase{Leave::Back, Completion::AfterDeletion},
                                           LateClearCase{Leave::Save, Completion::BeforeDeletion},
                                           LateClearCase{Leave::Save, Completion::AfterDeletion}),
                         [](const auto &info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

}  // namespace
