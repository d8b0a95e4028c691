// A collection's items as one HTML document and back: the round trip keeps
// every item as it was, separators keep, delete, add and reorder items, and
// a damaged text is refused with its line.
#include "design/QV.Design.HTML.ItemsDocument.h"
#include "tests/QStringPrinter.h"

#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Design::HTML;
using Parts = std::vector<TItemsDocumentPart>;

TEST(ItemsDocumentTest, JoinedItemsSplitBackAsTheyWere) {
    // The lists include none at all, a single empty item, items that end in line breaks, and
    // comments that resemble separators without being any.
    const QStringList Cases[] = {
        {},
        {QStringLiteral("")},
        {QStringLiteral("<b>one</b>"), QStringLiteral("")},
        {QStringLiteral("two\r\nlines\r\n"), QStringLiteral("ends\n\n"), QStringLiteral("x")},
        {QStringLiteral("<!-- a comment -->"), QStringLiteral("<!--items-->x")},
    };
    for (const QStringList& Items : Cases) {
        SCOPED_TRACE(Items.join(QLatin1Char('|')).toStdString());
        const String Text = JoinItems(Items);
        for (const String& Ends : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
            // The source editor may hand the text back with other line ends.
            const auto WithEnds = [&Ends](String T) {
                // Every CRLF is reduced to LF first. Replacing LF directly in a text that already
                // holds CRLF would turn "\r\n" into "\r\r\n".
                return T.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .replace(QLatin1Char('\n'), Ends);
            };
            const String Edited = WithEnds(Text);
            const TItemsDocumentSplit Split = SplitItems(Edited, int(Items.size()));
            // ErrorLine 0 means success, since real lines count from 1. Both checks are ASSERTs
            // because the loop below indexes Parts by item.
            ASSERT_EQ(Split.ErrorLine, 0) << Split.Error.toStdString();
            ASSERT_EQ(Split.Parts.size(), std::size_t(Items.size()));
            for (int I = 0; I < Items.size(); ++I) {
                // The expected text gets the same line ends as the edited one. The split removes
                // only the one break that the join added, so "ends\n\n" keeps both of its own.
                EXPECT_EQ(Split.Parts[std::size_t(I)], (TItemsDocumentPart{I, WithEnds(Items[I])}));
            }
        }
    }
    EXPECT_EQ(JoinItems({QStringLiteral("a"), QStringLiteral("b")}),
              "<!-- item: 0 -->\na\n<!-- item: 1 -->\nb\n");
}

TEST(ItemsDocumentTest, SeparatorsKeepDeleteAddAndOrderItems) {
    const struct {
        const char* What;
        QString Text;
        // The number in a part is the item's old index, or -1 for an item that has to be created.
        Parts Expected;
    } Cases[] = {
        {"a removed separator deletes its item",
         "<!-- item: 0 -->\na\n<!-- item: 2 -->\nc\n",
         {{0, "a"}, {2, "c"}}},
        {"blocks moved reorder the items",
         "<!-- item: 2 -->\nc\n<!-- item: 0 -->\na\n<!-- item: 1 -->\nb",
         {{2, "c"}, {0, "a"}, {1, "b"}}},
        {"a copied separator adds an item after the first",
         "<!-- item: 1 -->\nb\n<!-- item: 1 -->\nb2\n",
         {{1, "b"}, {-1, "b2"}}},
        {"new, no label and numbers past the end add items",
         "<!-- item: new -->\nn\n<!--item-->\nm\n<!-- ITEM: 9 -->\no\n",
         {{-1, "n"}, {-1, "m"}, {-1, "o"}}},
        {"blank lines before the first separator are not an item",
         "\n  \n<!-- item: 0 -->\na\n",
         {{0, "a"}}},
        {"an empty text deletes every item", "", {}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        // With three old items the numbers 0 to 2 are known, so 9 gives -1. A second "item: 1"
        // also gives -1, because the first one has already taken the old item.
        const TItemsDocumentSplit Split = SplitItems(C.Text, 3);
        EXPECT_EQ(Split.ErrorLine, 0) << Split.Error.toStdString();
        EXPECT_EQ(Split.Parts, C.Expected);
    }
}

TEST(ItemsDocumentTest, ADamagedTextIsRefusedWithItsLine) {
    const struct {
        QString Text;
        int Line;
        const char* Says;
    } Cases[] = {
        {"<!-- item: 0 -->\na\n<!-- item: 1\nb\n", 3, "damaged item separator"},
        {"<!-- item: 0 -->\na\n<!-- item: one -->\n", 3, "\"one\" is not an item number"},
        {"<!-- item: -1 -->\n", 1, "\"-1\" is not an item number"},
        {"a\n<!-- item: 0 -->\n", 1, "text before the first item separator"},
        {"<!-- item 0 -->\n", 1, "damaged item separator"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        const TItemsDocumentSplit Split = SplitItems(C.Text, 2);
        EXPECT_EQ(Split.ErrorLine, C.Line);
        EXPECT_TRUE(Split.Error.contains(QLatin1String(C.Says))) << Split.Error.toStdString();
        // A refusal hands out nothing, not even the intact item "a" that precedes the damage in
        // the first two cases.
        EXPECT_TRUE(Split.Parts.empty());
    }
}

TEST(ItemsDocumentTest, AnItemHoldingASeparatorLineIsNamed) {
    // The result is the index of the item, here 1. The space before the separator does not hide
    // it.
    EXPECT_EQ(ItemWithSeparatorLine({QStringLiteral("a"), QStringLiteral("x\n <!-- item: 0 -->")}),
              1);
    // "itemize" merely starts with the separator's word, so the line counts as ordinary text.
    EXPECT_EQ(ItemWithSeparatorLine({QStringLiteral("<!-- itemize -->"), QStringLiteral("b")}),
              std::nullopt);
}

} // namespace
} // namespace QV::Tests
