// What the renderer shows of markup it does not know: void and unknown tags
// never hide what follows, script and style contents are never shown.
#include "library/QVHTMLRender.h"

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
