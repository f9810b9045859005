// The game settings form's rows that take numbers and ports: what a Japanese
// input method types into them, and ports the server cannot listen on.
#include "game_settings_screen_fixture.h"
#include "ui/guard_banner.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Written without spaces around the equals signs, unlike what a save writes. Even a save with
// unchanged values would alter these bytes, so finding them intact proves that nothing was
// written.
const QByteArray kPortsFile = "[ServerSettings]\n"
                              "RCONPort=27020\n"
                              "DifficultyOffset=1.0\n"
                              "[SessionSettings]\n"
                              "SessionName=Mine\n"
                              "Port=7777\n"
                              "QueryPort=27015\n";

class GameSettingsNumberRowsTest : public GameSettingsScreenTest {
protected:
    // Replaces the field's text with what an input method hands over.
    void commitInto(const std::string &section, const std::string &key, const QString &text)
    {
        QLineEdit *field = form().textField(section, key);
        ASSERT_NE(field, nullptr) << key;
        // The committed text replaces a selection, so without this it would be added to the old
        // value.
        field->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        // sendEvent delivers the event before it returns and does not take ownership, so the event
        // can live on the stack and the result can be checked at once.
        QApplication::sendEvent(field, &event);
    }

    // Reads the page's document, not the file, so edits show here before any save.
    std::optional<std::string> value(const std::string &section, const std::string &key) const
    {
        return page().iniConfig()->valueOf(section, key);
    }
};

TEST_F(GameSettingsNumberRowsTest, AFullWidthNumberIsTheNumberAndAFullWidthNameStaysAsTyped)
{
    open(kPortsFile);
    commitInto("ServerSettings", "DifficultyOffset", QStringLiteral("５．０"));
    commitInto("SessionSettings", "SessionName", QStringLiteral("ＡＲＫ島"));

    // The full-width digits and point become plain ones in both the document and the field. The
    // name goes through the same input but keeps its full-width letters, because its key takes
    // text.
    EXPECT_EQ(value("ServerSettings", "DifficultyOffset"), "5.0");
    EXPECT_EQ(form().textField("ServerSettings", "DifficultyOffset")->text(), QStringLiteral("5.0"));
    EXPECT_EQ(form().problemShown("ServerSettings", "DifficultyOffset"), QString());
    EXPECT_EQ(value("SessionSettings", "SessionName"), "ＡＲＫ島");
}

struct PortCase {
    const char *section;
    const char *key;
    const char *typed;
    bool accepted;
};

class GameSettingsPortRows : public GameSettingsNumberRowsTest, public testing::WithParamInterface<PortCase> {};

TEST_P(GameSettingsPortRows, APortOutsideOneTo65535IsMarkedAndNotSaved)
{
    const PortCase &given = GetParam();
    open(kPortsFile);
    commitInto(given.section, given.key, QString::fromUtf8(given.typed));
    EXPECT_EQ(form().problemShown(given.section, given.key),
              given.accepted ? QString() : QStringLiteral("Not a port (1–65535)"));

    QSignalSpy finished(&page(), &GameSettingsPage::saveFinished);
    QTest::mouseClick(page().saveButton(), Qt::LeftButton);
    // The signal may come during the click or later. The count is looked at first because wait()
    // only returns true for a new signal and would time out on one already received.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    EXPECT_EQ(finished.front().front().toBool(), given.accepted);
    const IniDocument saved = IniDocument::parse(m_install->readSettings().toStdString());
    if (given.accepted) {
        // Compatibility normalization turns the full-width "７７７８" into "7778" and leaves plain
        // digits as they are, so one expectation serves all accepted cases.
        EXPECT_EQ(saved.valueOf(given.section, given.key),
                  QString::fromUtf8(given.typed).normalized(QString::NormalizationForm_KC).toStdString());
        return;
    }
    EXPECT_EQ(m_install->readSettings(), kPortsFile);
    EXPECT_TRUE(page().guardArea()->warningText(QStringLiteral("portOutOfRange")).contains(QStringLiteral("65535")));
}

// The values sit on both sides of each limit: 0 and 65536 are refused, 1 and 65535 accepted.
// 27015.5 is a number but not a whole one, so being numeric is not enough.
INSTANTIATE_TEST_SUITE_P(Ports, GameSettingsPortRows,
                         testing::Values(PortCase{"ServerSettings", "RCONPort", "99999", false},
                                         PortCase{"ServerSettings", "RCONPort", "0", false},
                                         PortCase{"SessionSettings", "Port", "65536", false},
                                         PortCase{"SessionSettings", "QueryPort", "-1", false},
                                         PortCase{"SessionSettings", "QueryPort", "27015.5", false},
                                         PortCase{"SessionSettings", "Port", "65535", true},
                                         PortCase{"ServerSettings", "RCONPort", "1", true},
                                         PortCase{"SessionSettings", "Port", "７７７８", true}),
                         [](const testing::TestParamInfo<PortCase> &info) {
                             // Typed texts such as "-1" hold characters that a test name may not
                             // have, so the cases are named by index, from Case0 to Case7.
                             return "Case" + std::to_string(info.index);
                         });

}  // namespace
