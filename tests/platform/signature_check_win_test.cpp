// Windows' own check of a program's signature (WinVerifyTrust), on programs that
// the build signed with certificates of its own making.
#include "platform/signature_check.h"

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct RefusalCase {
    const char *name;
    const char *program;
};

void PrintTo(const RefusalCase &row, std::ostream *out) { *out << row.name; }

class SignatureCheckRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SignatureCheckRefusalTest, RefusesTheProgramAndSaysWhich)
{
    const QString program =
        QFileInfo(QStringLiteral(HARBRIX_SIGNED_PROGRAMS_DIR "/") + QString::fromUtf8(GetParam().program))
            .absoluteFilePath();

    const Result<Done> checked = checkValveSignature(program);

    ASSERT_FALSE(checked);
    EXPECT_TRUE(checked.failure().reason.startsWith(program)) << checked.failure().reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, SignatureCheckRefusalTest,
                         ::testing::Values(RefusalCase{"Missing", "missing.exe"},
                                           RefusalCase{"Unsigned", "unsigned.exe"},
                                           RefusalCase{"SignedBySomeoneElse", "someone-else.exe"},
                                           // Self-made, and so trusted by no one, under Valve's name.
                                           RefusalCase{"ForgedValveSignature", "forged-valve.exe"}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
