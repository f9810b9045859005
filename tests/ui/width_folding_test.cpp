// What a Japanese input method commits by default, in the fields that take
// numbers, ports and times.
#include "ui/width_folding.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// As an input method hands over what the host typed and confirmed.
void commitTyped(QWidget *field, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    // Delivered directly, so the field has handled the text when this returns, and no platform
    // input method is needed.
    QApplication::sendEvent(field, &event);
}

struct NumberCase {
    const char *typed;
    int value;
};

class FullWidthNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(FullWidthNumber, IsTakenByASpinBoxAsTheNumberItStandsFor)
{
    NumberSpinBox box;
    box.setRange(0, 70000);
    box.setValue(0);
    // The commit replaces the selected 0; otherwise "３" would land beside it.
    box.selectAll();
    commitTyped(&box, QString::fromUtf8(GetParam().typed));
    // Has the box read its text now, as no Enter or loss of focus does it here.
    box.interpretText();
    EXPECT_EQ(box.value(), GetParam().value) << GetParam().typed;
}

// The third row mixes both widths in one number, and the last is plain ASCII that must come
// through unchanged.
INSTANTIATE_TEST_SUITE_P(Typed, FullWidthNumber,
                         testing::Values(NumberCase{"３", 3}, NumberCase{"２７０１５", 27015},
                                         NumberCase{"7７7７", 7777}, NumberCase{"12", 12}),
                         [](const testing::TestParamInfo<NumberCase> &info) {
                             // Numbered, since the typed texts hold characters that test names do
                             // not allow.
                             return "Case" + std::to_string(info.index);
                         });

struct TextCase {
    const char *typed;
    const char *folded;
};

class FullWidthTime : public testing::TestWithParam<TextCase> {};

TEST_P(FullWidthTime, IsFoldedInALineEditAsItIsTyped)
{
    QLineEdit field;
    field.setValidator(new WidthFoldingValidator(&field));
    commitTyped(&field, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(field.text(), QString::fromUtf8(GetParam().folded));
    // Replacing the text must leave the cursor behind it, or the next typed character would go in
    // the wrong place.
    EXPECT_EQ(field.cursorPosition(), field.text().size());
}

// Colons and commas fold as well as digits: "０４：００， １６：３０" becomes "04:00, 16:30", its plain space
// kept.
INSTANTIATE_TEST_SUITE_P(Typed, FullWidthTime,
                         testing::Values(TextCase{"４：００", "4:00"},
                                         TextCase{"０４：００， １６：３０", "04:00, 16:30"},
                                         TextCase{"928102，929420", "928102,929420"}, TextCase{"4:00", "4:00"}),
                         [](const testing::TestParamInfo<TextCase> &info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(WidthFolding, AFieldThatAlsoTakesWordsKeepsAFullWidthWordAsTyped)
{
    QLineEdit field;
    // Judges the folded text: "ＡＲＫ" folds to no number, so the field keeps what was typed, while
    // "１．５" folds to "1.5", which reads as a number and is taken.
    field.setValidator(new WidthFoldingValidator(&field, [](const QString &folded) {
        bool number = false;
        folded.toDouble(&number);
        return number;
    }));
    commitTyped(&field, QStringLiteral("ＡＲＫ"));
    EXPECT_EQ(field.text(), QStringLiteral("ＡＲＫ"));
    // Emptied first, or the number would be joined to the word and no longer read as one.
    field.clear();
    commitTyped(&field, QStringLiteral("１．５"));
    EXPECT_EQ(field.text(), QStringLiteral("1.5"));
}

}  // namespace
