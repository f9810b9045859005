#include "game_config/config_merge.h"

#include "document_printing.h"

#include <gtest/gtest.h>

namespace {

TEST(MergeBaseConfig, AddsWhatTheUserFileLacksAndReplacesNothing)
{
    const IniDocument base = IniDocument::parse("BaseDefault=1\n"
                                                "[BaseOnly]\n"
                                                "Alpha=1\n"
                                                "Beta=2\n"
                                                "[ServerSettings]\n"
                                                "NewKey=base\n"
                                                "DifficultyOffset=5.0\n"
                                                "Repeated=x\n"
                                                "Repeated=y\n"
                                                "[Empty]\n");
    IniDocument user = IniDocument::parse("[ServerSettings]\n"
                                          "DifficultyOffset=1.0\n"
                                          "UserOnly=u\n"
                                          "[SessionSettings]\n"
                                          "SessionName=Mine\n");
    const IniDocument baseBefore = base;

    mergeBaseConfigWithUserConfig(base, user);

    EXPECT_EQ(user, IniDocument::parse("[ServerSettings]\n"
                                       "DifficultyOffset=1.0\n"
                                       "UserOnly=u\n"
                                       "NewKey=base\n"
                                       "Repeated=x\n"
                                       "Repeated=y\n"
                                       "[SessionSettings]\n"
                                       "SessionName=Mine\n"
                                       "[BaseOnly]\n"
                                       "Alpha=1\n"
                                       "Beta=2\n"
                                       "[Empty]\n"));
    EXPECT_EQ(base, baseBefore);
}

TEST(MergeBaseConfig, FillsAnEmptyUserFileWithTheBaseFilesSections)
{
    const IniDocument base = IniDocument::parse("Default=1\n[A]\nk=v\n[B]\nk=w\n");
    IniDocument user;
    mergeBaseConfigWithUserConfig(base, user);
    EXPECT_EQ(user, IniDocument::parse("[A]\nk=v\n[B]\nk=w\n"));
}

TEST(MergeBaseConfig, KeepsEveryValueOfAUserKeyTheBaseFileAlsoHas)
{
    const IniDocument base = IniDocument::parse("[S]\nk=base\n");
    IniDocument user = IniDocument::parse("[S]\nk=1\nk=2\n");
    const IniDocument before = user;
    mergeBaseConfigWithUserConfig(base, user);
    EXPECT_EQ(user, before);
}

}  // namespace
