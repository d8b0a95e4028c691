// The WYSIWYG editor's edits carried onto the source as given: what the
// engine rewrites on its own (tbody, entities, quotes, case) stays as the
// source has it, and only the stretch the person changed is new.
#include "design/wysiwyg/QV.Design.HTML.EditorX.Merge.h"
#include "tests/QStringPrinter.h"

#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Design::HTML::EditorX;

// A source as a person writes it, and the engine's text of it untouched.
const QString Source =
    QStringLiteral("<TABLE border=1><tr><td>&copy; 2026 <a href=x.htm>Home</a></td></tr></TABLE>\n"
                   "<p class='intro'>Hello world, &amp; welcome</p>\n<p>Bye</p>");
const QString Base = QStringLiteral(
    "<table border=\"1\"><tbody><tr><td>\u00A9 2026 <a href=\"x.htm\">Home</a></td></tr>"
    "</tbody></table>\n<p class=\"intro\">Hello world, &amp; welcome</p>\n<p>Bye</p>\n");

TEST(MergeTest, OnlyWhatWasEditedChangesInTheSource) {
    const struct {
        const char* What;
        QString From, To; // the edit, in the engine's text
        QString Expected;
        int Widened;
    } Cases[] = {
        {"a word made bold", "Hello world,", "Hello <b>world</b>,",
         QString(Source).replace("Hello world,", "Hello <b>world</b>,"), 0},
        {"a link's text inside rewritten markup", ">Home<", ">Start<",
         QString(Source).replace(">Home<", ">Start<"), 0},
        {"a paragraph removed", "\n<p>Bye</p>", "", QString(Source).remove("<p>Bye</p>"), 0},
        {"text typed at the end", "<p>Bye</p>\n", "<p>Bye now</p>\n",
         QString(Source).replace("<p>Bye</p>", "<p>Bye now</p>"), 0},
        {"a row added inside the engine's own tbody", "<tbody><tr>",
         "<tbody><tr><td>new</td></tr><tr>",
         QString(Source).replace("<tr><td>&copy;", "<tr><td>new</td></tr><tr><td>&copy;"), 0},
        {"text after a tag only the engine wrote, which comes along", "</tbody></table>",
         "</tbody><caption>x</caption></table>",
         QString(Source).replace("</tr></TABLE>", "</tr></tbody><caption>x</caption></TABLE>"), 1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        const QString Edited = QString(Base).replace(C.From, C.To);
        ASSERT_NE(Edited, Base);
        const TMergeResult R = MergeEdits(Source, Base, Edited);
        EXPECT_EQ(R.Text, C.Expected);
        EXPECT_EQ(R.Widened, C.Widened);
        EXPECT_FALSE(R.WholeText);
    }
    EXPECT_EQ(MergeEdits(Source, Base, Base).Text, Source);
}

TEST(MergeTest, ChangesAreListedOneBlockEach) {
    const std::vector<TTextChange> Changes =
        TextChanges(QStringLiteral("a\nb\nc\nd\ne"), QStringLiteral("a\nB\nc\ne\nf"));
    ASSERT_EQ(Changes.size(), 3u);
    EXPECT_EQ(Changes[0].FirstLine, 2);
    EXPECT_EQ(Changes[0].Removed, QStringList{"b"});
    EXPECT_EQ(Changes[0].Added, QStringList{"B"});
    EXPECT_EQ(Changes[1].FirstLine, 4);
    EXPECT_EQ(Changes[1].Removed, QStringList{"d"});
    EXPECT_TRUE(Changes[1].Added.isEmpty());
    EXPECT_EQ(Changes[2].FirstLine, 6);
    EXPECT_TRUE(Changes[2].Removed.isEmpty());
    EXPECT_EQ(Changes[2].Added, QStringList{"f"});
    EXPECT_TRUE(TextChanges(QStringLiteral("same"), QStringLiteral("same")).empty());
}

} // namespace
} // namespace QV::Tests
