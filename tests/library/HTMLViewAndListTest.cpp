// The view's HTML lines and text, and the list box's items, kept in step.
#include "library/QVHTMLListBox.h"
#include "library/QVHTMLView.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Library;

TEST(HTMLViewTest, TextIsKeptAsGivenAndTheLinesFollowIt) {
    TQVHTMLView View(nullptr);
    View.SetHTMLText(QStringLiteral("<b>a</b>\rb"));
    EXPECT_EQ(View.GetHTMLText(), "<b>a</b>\rb");
    EXPECT_EQ(View.HTML()->Items(), QStringList({"<b>a</b>", "b"}));
    EXPECT_EQ(View.RenderedText().simplified(), "a b");
}

TEST(HTMLViewTest, ChangingTheLinesChangesTextAndDisplay) {
    TQVHTMLView View(nullptr);
    View.SetHTMLText(QStringLiteral("old"));
    View.HTML()->SetText(QStringLiteral("<i>x</i>\r\ny"));
    EXPECT_EQ(View.GetHTMLText(), "<i>x</i>\r\ny\r\n");
    EXPECT_EQ(View.RenderedText().simplified(), "x y");
}

TEST(HTMLListBoxTest, RowsFollowTheItemsThroughEveryKindOfChange) {
    TQVHTMLListBox Box(nullptr);
    auto Rows = [&] {
        QStringList R;
        for (int I = 0; I < Box.List()->count(); ++I)
            R << Box.List()->item(I)->data(Qt::AccessibleTextRole).toString();
        return R;
    };
    Box.GetItems().Add(QStringLiteral("<b>one</b>"));
    Box.GetItems().Add(QStringLiteral("two"));
    EXPECT_EQ(Rows(), QStringList({"one", "two"}));
    Box.Items()->SetText(QStringLiteral("<i>three</i>"));
    EXPECT_EQ(Rows(), QStringList({"three"}));
    Box.SetHTMLText(QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(Rows(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(Box.GetHTMLText(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(&Box.GetItems(), Box.Items());
    Box.GetItems().Clear();
    EXPECT_EQ(Box.List()->count(), 0);
    EXPECT_EQ(Box.ItemIndex(), -1);
}

} // namespace
} // namespace QV::Tests
