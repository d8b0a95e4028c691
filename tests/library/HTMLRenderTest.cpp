// What the renderer shows of markup it does not know: void and unknown tags
// never hide what follows, script and style contents are never shown.
#include "library/QVHTMLRender.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Library;

struct RenderCase {
    const char* Name;
    QString Html;
    // The rendered document's text and the text of QVHTMLToText, whitespace simplified.
    QString Shown;
    QString Text;
};

// Test listings name a case by its name.
void PrintTo(const RenderCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

class HTMLRenderTest : public testing::TestWithParam<RenderCase> {};

TEST_P(HTMLRenderTest, ShowsTheTextAroundTheMarkupAndNothingOfScripts) {
    QTextDocument Doc;
    QVHTMLRenderInto(Doc, GetParam().Html, {{QStringLiteral("Who"), QStringLiteral("world")}});
    EXPECT_EQ(Doc.toPlainText().simplified().toStdString(), GetParam().Shown.toStdString());
    EXPECT_EQ(QVHTMLToText(GetParam().Html).simplified().toStdString(),
              GetParam().Text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Tags, HTMLRenderTest,
    testing::Values(
        RenderCase{"Link", R"(a <link rel="stylesheet" href="x.css">b <i>c</i>)", "a b c", "a b c"},
        RenderCase{"Meta", R"(a <meta charset="utf-8">b)", "a b", "a b"},
        RenderCase{"Base", R"(a <base href="x/">b)", "a b", "a b"},
        RenderCase{"Input", R"(a <input type="text" value="v">b)", "a b", "a b"},
        RenderCase{"OtherVoids", R"(a<area><col><embed src="x"><param><source><track><wbr>b)", "ab",
                   "ab"},
        RenderCase{"Unknown", "a<foo>b</foo>c", "abc", "abc"},
        RenderCase{"UnknownWithAttribute", "a<x-y a=1>b</x-y>c", "abc", "abc"},
        RenderCase{"SelfClosing", "a<link/>b<meta />c<foo/>d<br/>e", "abcd e", "abcd e"},
        RenderCase{"Head", "<html><head><title>T</title><link rel=x></head><body>b</body></html>",
                   "b", "b"},
        RenderCase{"Script", R"(a<script>if (x < 1 && y > 2) f("<b>");</script>b)", "ab", "ab"},
        RenderCase{"ScriptClosedInCapitals", "a<SCRIPT type=x>y</Script >b", "ab", "ab"},
        RenderCase{"ScriptWithTagsInStrings", R"(a<script>w("</b><i>")</script>b)", "ab", "ab"},
        RenderCase{"Style", R"(a<style type="text/css">p > b { color: red }</style>b)", "ab", "ab"},
        RenderCase{"UnclosedScript", R"(a<script>var s = "<b>"; b)", "a", "a"},
        RenderCase{"UnclosedStyle", "a<style>p { color: red } <b>b", "a", "a"},
        RenderCase{"Comment", "a<!-- <link> -->b", "ab", "ab"},
        RenderCase{"Variables", "<b>Hello</b> <~~Who> <~~Missing>", "Hello world Missing", "Hello"},
        RenderCase{"Control", R"(<control type="TEdit" name="MyEdit">)", "[TEdit MyEdit]", ""},
        RenderCase{"UnclosedTagIsText", "<b>a</b> <i", "a <i", "a <i"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
} // namespace QV::Tests

namespace QV::Tests {
namespace {

// The depth of the elements that reach Qt: opening tags less closing ones,
// at the deepest.
int DeepestNesting(const QString& RichText) {
    static const QRegularExpression Tag(QStringLiteral("<(/?)(table|b|i|font|div|span)\\b"));
    int Depth = 0, Deepest = 0;
    for (auto It = Tag.globalMatch(RichText); It.hasNext();) {
        Depth += It.next().captured(1).isEmpty() ? 1 : -1;
        Deepest = std::max(Deepest, Depth);
    }
    return Deepest;
}

// HTML nested deeper than any caption needs reaches Qt's layout flattened,
// with all its text, so that it costs time in proportion to its length.
TEST(HTMLRenderTest, DeepNestingIsFlattenedAndKeepsItsText) {
    const struct {
        const char* Open;
        const char* Close;
        int Bound;
    } Cases[] = {{"<b>", "</b>", Library::QVHTMLMaxNesting},
                 {"<font color=red>", "</font>", Library::QVHTMLMaxNesting},
                 {"<div>", "</div>", Library::QVHTMLMaxNesting},
                 {"<table><tr><td>", "</td></tr></table>", Library::QVHTMLMaxTableNesting}};
    for (const auto& C : Cases) {
        const QString Html = QString::fromLatin1(C.Open).repeated(20000) + QStringLiteral("deep") +
                             QString::fromLatin1(C.Close).repeated(20000) + QStringLiteral(" end");
        const QString Rich = Library::QVHTMLToRichText(Html);
        EXPECT_EQ(DeepestNesting(Rich), C.Bound) << C.Open;
        QTextDocument Doc;
        Library::QVHTMLRenderInto(Doc, Html);
        EXPECT_EQ(Doc.toPlainText().simplified(), QStringLiteral("deep end")) << C.Open;
    }
    // Paragraphs and list items close themselves and never count.
    const QString Paragraphs = QStringLiteral("<p>x").repeated(100);
    EXPECT_EQ(Library::QVHTMLToRichText(Paragraphs), Paragraphs);
}

} // namespace
} // namespace QV::Tests
