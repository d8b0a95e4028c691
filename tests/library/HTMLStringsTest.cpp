// The HTML string list's text in and out, its change notification, and the
// caption type's conversions.
#include "library/QVHTMLCaption.h"
#include "library/QVHTMLStrings.h"
#include "platform/core/ObjectMetaType.h"

#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using Library::TQVHTMLCaption;
using Library::TQVHTMLStrings;

// Six characters, among them a NUL, a tab and U+0001. They must stay one line unchanged: only CR
// and LF break lines, and a NUL must not cut the text short.
const QString WithControls = QStringLiteral("a") + QChar(0) + QStringLiteral("b\tc") + QChar(1);

// Out may differ from In, because the list stores lines and not the breaks that separated them.
struct TextCase {
    const char* Name;
    QString In;
    QStringList Lines;
    QString Out;
};

// Test listings name a case by its name.
void PrintTo(const TextCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

class HTMLStringsTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(HTMLStringsTextTest, SplitsAtEveryLineBreakAndJoinsWithCrLf) {
    TQVHTMLStrings List;
    List.SetText(GetParam().In);
    EXPECT_EQ(List.Items(), GetParam().Lines);
    EXPECT_EQ(List.Text(), GetParam().Out);
}

// A CR directly followed by LF is one break, and any other CR or LF is one by itself. So "a\n\rb"
// gives "a", an empty line and "b". A break at the very end closes the last line without starting
// another, and on output each line gets CR LF, the last one included. Empty text has no lines and
// gives empty text back.
INSTANTIATE_TEST_SUITE_P(
    Texts, HTMLStringsTextTest,
    testing::Values(
        TextCase{"Empty", "", {}, ""},
        TextCase{"OneLine", "<b>a</b>", {"<b>a</b>"}, "<b>a</b>\r\n"},
        TextCase{"CrLf", "a\r\nb", {"a", "b"}, "a\r\nb\r\n"},
        TextCase{"LoneCrAndLf", "a\rb\nc", {"a", "b", "c"}, "a\r\nb\r\nc\r\n"},
        TextCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        TextCase{"FinalBreakEndsTheLastLine", "a\r\n", {"a"}, "a\r\n"},
        TextCase{"EmptyLinesKept", "\r\n\r\nx", {"", "", "x"}, "\r\n\r\nx\r\n"},
        TextCase{"ControlCharactersAndNul", WithControls, {WithControls}, WithControls + "\r\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(HTMLStringsTest, ReportsEachWholeChangeOnce) {
    TQVHTMLStrings List;
    int Changes = 0;
    List.OnChange = [&](Platform::TObject* Sender) {
        EXPECT_EQ(Sender, &List);
        ++Changes;
    };
    List.SetText("a\r\nb\r\nc");
    EXPECT_EQ(Changes, 1);
    Platform::TStringList Source;
    Source.SetText("x\ny");
    // Assign replaces the old lines with two new ones but reports a single change, so a listener
    // never sees a half-filled list.
    List.Assign(Source);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(List.Text(), "x\r\ny\r\n");
    List.Add("z");
    List.Clear();
    EXPECT_EQ(Changes, 4);
    // Between BeginUpdate and EndUpdate the changes are held back: two additions leave the count
    // at 4, and EndUpdate reports them together as the fifth.
    List.BeginUpdate();
    List.Add("1");
    List.Add("2");
    EXPECT_EQ(Changes, 4);
    List.EndUpdate();
    EXPECT_EQ(Changes, 5);
}

// The variant holds a pointer to the derived list type, yet the object is found without naming
// that type. A variant that holds no object gives null instead of an error.
TEST(HTMLStringsTest, AVariantOfTheListIsReadAsThePlatformObject) {
    TQVHTMLStrings List;
    const QVariant V = QVariant::fromValue(&List);
    EXPECT_EQ(Platform::ObjectOfVariant(V), &List);
    EXPECT_EQ(Platform::ObjectOfVariant(QVariant(42)), nullptr);
}

// The separate type lets a property editor be bound to captions without touching ordinary strings.
// Conversion both ways keeps string-based reading and writing of such properties working, with the
// markup unchanged.
TEST(HTMLCaptionTest, IsAMetaTypeOfItsOwnThatConvertsToAndFromStrings) {
    EXPECT_NE(QMetaType::fromType<TQVHTMLCaption>(), QMetaType::fromType<QString>());
    QVariant V = QVariant::fromValue(TQVHTMLCaption(QStringLiteral("<b>x</b>")));
    EXPECT_EQ(V.toString(), "<b>x</b>");
    QVariant S(QStringLiteral("<i>y</i>"));
    ASSERT_TRUE(S.convert(QMetaType::fromType<TQVHTMLCaption>()));
    EXPECT_EQ(S.value<TQVHTMLCaption>(), QStringLiteral("<i>y</i>"));
}

} // namespace
} // namespace QV::Tests
