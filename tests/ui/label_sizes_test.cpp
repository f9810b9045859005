/*
 * Compares the size answers of two label classes with those of a plain selectable QLabel that has
 * the same text, font and margins, so the expected heights come from Qt on the running platform
 * and not from fixed numbers. Both tests run over one table of texts. The path label goes through
 * changes of font and window width, the wrapped label through a font, margins and a style sheet,
 * each applied on top of the last.
 */
#include "ui/elided_path_label.h"
#include "ui/selectable_wrapped_label.h"

#include <QFontMetrics>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char *name;
    QString text;
};

const TextCase kTexts[] = {
    {"LatinPath", QStringLiteral("/srv/ark/ShooterGame/Saved/Config/WindowsServer/GameUserSettings.ini")},
    // Japanese characters come from a fallback font with lines of their own height.
    {"JapanesePath", QStringLiteral("C:\\Users\\ゲーム管理者\\ARK\\ShooterGame\\Saved\\Config\\GameUserSettings.ini")},
    {"Sentence",
     QStringLiteral("No server is installed here: D:\\ARK\\ShooterGame\\Binaries\\Win64\\ArkAscendedServer.exe "
                    "does not exist. This file takes effect only once the server is installed.")},
};

// GoogleTest finds this overload by the argument's type and names the row in a failure; without it
// the struct would be printed as raw bytes.
void PrintTo(const TextCase &row, std::ostream *out) { *out << row.name; }

// What a selectable QLabel itself answers, laid out as the labels under test are.
QLabel &selectableLabel(QWidget &window, const QString &text, bool wordWrap)
{
    auto *label = new QLabel(text, &window);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(wordWrap);
    return *label;
}

void setPixelSize(QWidget &widget, int pixels)
{
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
}

class LabelSizesTest : public ::testing::TestWithParam<TextCase> {};

// The path label measures its text once, and must still give the height a
// selectable label gives, cut or whole, in any font it is given later.
TEST_P(LabelSizesTest, PathLabelIsAsHighAsASelectableLabelOfItsText)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *path = new ElidedPathLabel(&window);
    path->setContentsMargins(16, 0, 16, 4);
    path->setPath(GetParam().text);
    layout->addWidget(path);
    window.resize(200, 100);
    window.show();
    // 0 keeps the font the label started with; the later sizes go to the same label, so a
    // measurement kept from an earlier font fails.
    for (const int pixels : {0, 11, 16, 25}) {
        if (pixels > 0)
            setPixelSize(*path, pixels);
        // Sizes 0 and 16 get 200 px, 11 and 25 get 2000, so narrow and wide alternate.
        window.resize(pixels % 2 == 0 ? 200 : 2000, 100);
        // Made anew in each pass, because it must hold the text as shown now, cut or whole.
        QLabel &reference = selectableLabel(window, path->text(), false);
        reference.setFont(path->font());
        reference.setContentsMargins(16, 0, 16, 4);
        const bool cut = path->text() != GetParam().text;
        // A text exactly as wide as the room inside the margins counts as fitting.
        EXPECT_EQ(cut, QFontMetrics(path->font()).horizontalAdvance(GetParam().text) > path->contentsRect().width())
            << "font " << pixels << ", shown " << path->text().toStdString();
        EXPECT_EQ(path->sizeHint().height(), reference.sizeHint().height()) << "font " << pixels;
        EXPECT_EQ(path->minimumSizeHint(), QSize(0, reference.sizeHint().height())) << "font " << pixels;
        // The hint is the whole text's width even when it is cut, without the 32 px of side
        // margins.
        EXPECT_EQ(path->sizeHint().width(), QFontMetrics(path->font()).horizontalAdvance(GetParam().text))
            << "font " << pixels;
    }
}

// The wrapped label keeps its answers, and must give them afresh when what
// they depend on changes.
TEST_P(LabelSizesTest, WrappedLabelAnswersAsASelectableWrappedLabel)
{
    QWidget window;
    auto *wrapped = new SelectableWrappedLabel(GetParam().text, &window);
    QLabel &reference = selectableLabel(window, GetParam().text, true);
    window.show();
    const auto expectSameAnswers = [&](const char *after) {
        EXPECT_EQ(wrapped->sizeHint(), reference.sizeHint()) << after;
        EXPECT_EQ(wrapped->minimumSizeHint(), reference.minimumSizeHint()) << after;
        // 120 comes again after 300, so an answer kept for one width and given for another fails.
        for (const int width : {120, 300, 120, 900})
            EXPECT_EQ(wrapped->heightForWidth(width), reference.heightForWidth(width)) << after << ", width " << width;
    };
    expectSameAnswers("made");
    for (QLabel *label : {static_cast<QLabel *>(wrapped), &reference})
        setPixelSize(*label, 22);
    expectSameAnswers("a larger font");
    for (QLabel *label : {static_cast<QLabel *>(wrapped), &reference})
        label->setContentsMargins(10, 6, 30, 6);
    expectSameAnswers("wider margins");
    // The sheet's 9 px wins over the 22 px set above, while the margins stay.
    for (QLabel *label : {static_cast<QLabel *>(wrapped), &reference})
        label->setStyleSheet(QStringLiteral("font-size: 9px"));
    expectSameAnswers("a style sheet");
}

// The row's name ends the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, LabelSizesTest, ::testing::ValuesIn(kTexts),
                         [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

}  // namespace
