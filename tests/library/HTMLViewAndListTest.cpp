// The view's HTML lines and text, and the list box's items, kept in step; how
// the list box draws a selected row.
#include "library/QVHTMLListBox.h"
#include "library/QVHTMLView.h"
#include "library/QVIdeTheming.h"
#include "platform/controls/Forms.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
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

// The strongest contrast of any pixel of the view's picture with Background.
double StrongestContrast(Platform::TControl& View, Platform::TColor Background) {
    const QImage Picture = View.Widget()->grab().toImage();
    double Best = 1;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Best = std::max(Best, Platform::ContrastRatio(
                                      Platform::FromQColor(Picture.pixelColor(X, Y)), Background));
    return Best;
}

// Text the page gives no colour reads on the page's own background: light
// text (a dark theme's) gives way to black on a white page, and keeps its
// colour where the page sets no background or one it reads on.
// A new text opens at its top, however it came: before the view is shown or
// while it is, and after the view was scrolled down.
TEST(HTMLViewTest, ANewTextOpensAtItsTop) {
    QStringList Lines;
    for (int I = 1; I <= 50; ++I)
        Lines << QStringLiteral("line %1<br>").arg(I);
    TQVHTMLView View(nullptr);
    View.Widget()->resize(300, 200);
    View.SetHTMLText(Lines.join(QLatin1Char('\n')));
    View.Widget()->show();
    QApplication::processEvents();
    QScrollBar* Scroll = static_cast<QTextEdit*>(View.Widget())->verticalScrollBar();
    ASSERT_GT(Scroll->maximum(), 0);
    EXPECT_EQ(Scroll->value(), 0);
    Scroll->setValue(Scroll->maximum());
    View.SetHTMLText(Lines.mid(10).join(QLatin1Char('\n')));
    QApplication::processEvents();
    EXPECT_EQ(Scroll->value(), 0);
}

TEST(HTMLViewTest, TextWithoutAColourReadsOnThePagesBackground) {
    const struct {
        const char* Html;
        Platform::TColor Page;
        Platform::TColor Text;
    } Cases[] = {
        {"<body bgColor=\"#FFFFFF\" bgColorTo=\"#E8F0FF\">MMMM", Platform::clWhite,
         Platform::clBlack},
        {"<body bgcolor=\"#202020\">MMMM", 0x202020, 0xDCDCDC},
        {"MMMM", 0x1E1E1E, 0xDCDCDC},
    };
    for (const auto& C : Cases) {
        TQVHTMLView View(nullptr);
        View.SetColor(0x1E1E1E);
        View.SetFontColor(0xDCDCDC);
        View.Widget()->resize(200, 80);
        View.SetHTMLText(QString::fromLatin1(C.Html));
        EXPECT_EQ(Platform::FromQColor(View.Widget()->palette().color(QPalette::Text)), C.Text)
            << C.Html;
        EXPECT_GE(StrongestContrast(View, C.Page), 4.5) << C.Html;
    }
}

// The view's own colours are system colours: a switch to the dark theme
// gives it a dark page with light text, and back.
TEST(HTMLViewTest, TheThemeSwitchResolvesTheViewsColoursAnew) {
    Platform::TForm Form(nullptr);
    TQVHTMLView View(&Form);
    View.SetParent(&Form);
    View.SetBounds(0, 0, 200, 80);
    View.SetHTMLText(QStringLiteral("MMMM"));
    for (const bool Dark : {true, false}) {
        TQVIdeTheming::SetDarkTheme(Dark);
        Form.SysColorsChanged();
        const Platform::TColor Page =
            Platform::FromQColor(View.Widget()->palette().color(QPalette::Base));
        const Platform::TColor Text =
            Platform::FromQColor(View.Widget()->palette().color(QPalette::Text));
        EXPECT_EQ(Page, Platform::ColorToRGB(View.Color())) << Dark;
        EXPECT_GE(Platform::ContrastRatio(Text, Page), 4.5) << Dark;
    }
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

// Pixels of about the grey of "gray" (#808080) inside Rect.
int GreyPixels(const QImage& Image, const QRect& Rect) {
    int Count = 0;
    for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y)
        for (int X = Rect.left(); X <= Rect.right(); ++X) {
            const QColor C = Image.pixelColor(X, Y);
            const int Low = std::min({C.red(), C.green(), C.blue()});
            const int High = std::max({C.red(), C.green(), C.blue()});
            if (High - Low <= 16 && Low >= 96 && High <= 160)
                ++Count;
        }
    return Count;
}

TEST(HTMLListBoxTest, ASelectedRowDrawsGreyQualifiersInTheHighlightedTextColour) {
    TQVHTMLListBox Box(nullptr);
    Box.SetBounds(0, 0, 240, 120);
    QListWidget* L = Box.List();
    // Neither the plain text nor the highlight are greys, so every grey pixel
    // comes from the qualifier.
    QPalette P = L->palette();
    P.setColor(QPalette::Base, Qt::white);
    P.setColor(QPalette::Text, Qt::red);
    P.setColor(QPalette::Highlight, Qt::blue);
    P.setColor(QPalette::HighlightedText, Qt::white);
    L->setPalette(P);
    QFont F = L->font();
    F.setPixelSize(20);
    L->setFont(F);
    const QString Item = QStringLiteral(R"(Font <FONT color="gray">(color) IIII</FONT>)");
    Box.SetHTMLText(Item + "\r\n" + Item);
    Box.SetItemIndex(0);
    const QImage Shown = L->grab().toImage();
    const QPoint Viewport = L->viewport()->pos();
    EXPECT_EQ(GreyPixels(Shown, L->visualItemRect(L->item(0)).translated(Viewport)), 0);
    EXPECT_GT(GreyPixels(Shown, L->visualItemRect(L->item(1)).translated(Viewport)), 0);
}

} // namespace
} // namespace QV::Tests
