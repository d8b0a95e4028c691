// The source editor in the light and the dark theme: which control gets which
// colour in what order, the token colours as the source pane shows them, and
// their legibility on the pane's background.
#include "design/editor/QV.Design.HTML.Editor.h"
#include "library/QVIdeTheming.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::TfrmQVHTMLEditor;
using Design::HTML::THtmlHighlighter;
using Library::TQVIdeTheming;

// The service's own answers, handed to the dialog's callback directly.
class TCurrentTheming : public TQVIdeTheming {};

// Writes down every call and answers with colours that tell the calls apart.
class TRecordingTheming : public TQVIdeTheming {
public:
    // The theme is fixed for the recorder's lifetime, so one recorder stands for one theme and
    // both can be tried without touching the real setting.
    explicit TRecordingTheming(bool Dark) : FDark(Dark) {}
    bool IsDarkTheme() const override {
        Calls.push_back(QStringLiteral("IsDarkTheme"));
        return FDark;
    }
    // The answer keeps the low byte of the request in red and marks itself with 1 in green and
    // blue: ff000005 becomes RGB(5, 1, 1), which a later call that passes it on logs as 10105. A
    // raw system colour and an answered one therefore look different in the log.
    TColor GetSystemColor(TColor Color) const override {
        Calls.push_back(QStringLiteral("GetSystemColor %1").arg(quint32(Color), 0, 16));
        return RGB(quint32(Color) & 0xFF, 1, 1);
    }
    TColor Blend(TColor A, TColor B, int Percent) const override {
        Calls.push_back(QStringLiteral("Blend %1 %2 %3")
                            .arg(quint32(A), 0, 16)
                            .arg(quint32(B), 0, 16)
                            .arg(Percent));
        // The call is logged before its size is taken, so blue holds the call's place counted from
        // 1. The twelfth call with 50 percent answers RGB(50, 2, 12).
        return RGB(Percent, 2, int(Calls.size()));
    }
    // The handler returned does nothing but is not empty, so a test can see in OnPaint that it was
    // assigned.
    TNotifyEvent GetDialogSplitterPaint() const override {
        Calls.push_back(QStringLiteral("GetDialogSplitterPaint"));
        return [](TObject*) {};
    }
    // The overrides are const, so the log has to be mutable for them to append to it.
    mutable QStringList Calls;

private:
    bool FDark;
};

// Every token class in one line: tag pieces before and between values, both
// kinds of quoted value, text, a comment, a variable and a whole tag.
const QString Sample = QStringLiteral("<p a='v' b=\"w\">x<!-- c --><~~V></p>");
const std::string SampleClasses = "NNNNNMMMNNNMMMNTGGGGGGGGGGVVVVVNNNN";

class EditorThemeTest : public testing::Test {
protected:
    // The theme is static state shared by the tests, so it is set before the dialog is built.
    // Settling at the end leaves no pending repaint that a test could mistake for its own.
    void SetUp() override {
        TQVIdeTheming::SetDarkTheme(false);
        Dialog = std::make_unique<TfrmQVHTMLEditor>(nullptr);
        Dialog->HtmlEdit->SetText(Sample);
        Dialog->Show();
        Settle();
    }
    // The dialog goes first, so switching back to light recolours no dialog that is about to die.
    void TearDown() override {
        Dialog.reset();
        TQVIdeTheming::SetDarkTheme(false);
        ResetSysColors();
    }

    // Handling one round of events can post further ones, such as a repaint after a colour change,
    // so a single round might leave the pane half done.
    static void Settle() {
        for (int I = 0; I < 3; ++I)
            QApplication::processEvents();
    }
    // The cast is unchecked. It holds as long as the highlighter is the outermost window procedure
    // of the source pane; a handler put on top of it would make this the wrong object.
    THtmlHighlighter& Syntax() const {
        // The dialog's highlighter is the source pane's message handler.
        return *static_cast<THtmlHighlighter*>(Dialog->HtmlEdit->WindowProc().Object);
    }
    QTextEdit* Pane() const { return Dialog->HtmlEdit->Editor(); }
    TColor PaneBackground() const {
        return FromQColor(Pane()->viewport()->palette().color(QPalette::Base));
    }
    // The colour shown at each character of the source pane.
    std::vector<TColor> Shown() const {
        // The colours are read from the layout's format ranges, which count from the start of
        // their own paragraph. Paragraph ends add no entry, so in a one-line text an index here is
        // also an index into the text.
        std::vector<TColor> Result;
        for (QTextBlock B = Pane()->document()->begin(); B.isValid(); B = B.next()) {
            // A block's length includes its paragraph separator, hence the minus one; an empty
            // paragraph gives an empty line. Characters that no range covers stay clNone.
            std::vector<TColor> Line(std::size_t(B.length() - 1), clNone);
            for (const QTextLayout::FormatRange& R : B.layout()->formats())
                for (int I = R.start; I < R.start + R.length; ++I)
                    Line[std::size_t(I)] = FromQColor(R.format.foreground().color());
            Result.insert(Result.end(), Line.begin(), Line.end());
        }
        return Result;
    }
    // The shown colours as token letters, by the highlighter's colours now.
    std::string ShownClasses() const {
        // One token stands for each pair: tTagInside also for tTagEnded, tStringS also for
        // tStringD, since each pair shares a colour.
        const std::pair<THtmlHighlighter::TToken, char> Letters[] = {
            {THtmlHighlighter::tTagInside, 'N'}, {THtmlHighlighter::tStringS, 'M'},
            {THtmlHighlighter::tComment, 'G'},   {THtmlHighlighter::tVariable, 'V'},
            {THtmlHighlighter::tOther, 'T'},
        };
        std::string Result;
        for (TColor C : Shown()) {
            // The question mark stays if no token's colour matches. There is no early exit, so if
            // two tokens had the same colour the later entry would win. Token colours can be
            // system colours, so they are resolved to RGB before the comparison.
            char L = '?';
            for (const auto& [Token, Letter] : Letters)
                if (ColorToRGB(Syntax().GetColor(Token)) == C)
                    L = Letter;
            Result += L;
        }
        return Result;
    }

    // Every colour the theme gives the dialog.
    struct TLook {
        std::vector<TColor> Controls;
        std::vector<TColor> Tokens;
        std::vector<TColor> Text;
        // The defaulted comparison covers all three lists, sizes included, so one differing colour
        // makes two looks unequal.
        bool operator==(const TLook&) const = default;
    };
    TLook Look() const {
        TLook L;
        const TfrmQVHTMLEditor& D = *Dialog;
        // The order matters only for reading a failure, which names a control colour by its index
        // in this list.
        L.Controls = {D.TagList->Color(),
                      D.TagList->Font().Color,
                      D.Preview->Color(),
                      FromQColor(D.Preview->Widget()->palette().color(QPalette::Text)),
                      D.PreviewPanel->Color(),
                      D.Splitter->Color(),
                      D.MemoMarginShape->BrushColor(),
                      D.MemoMarginShape->PenColor(),
                      PaneBackground(),
                      D.LineNumbers->Color(),
                      D.LineNumbers->NumberColor(),
                      D.LineNumbers->CurrentNumberColor(),
                      D.LivePreview->Color(),
                      FromQColor(D.LivePreview->Widget()->palette().color(QPalette::Text)),
                      D.LiveSplitter->Color()};
        // The colours are stored from tOther upwards, and a later test indexes them by token
        // value. That works only while tOther is the enumeration's zero.
        for (int T = THtmlHighlighter::tOther; T < int(THtmlHighlighter::tEOf); ++T)
            L.Tokens.push_back(Syntax().GetColor(THtmlHighlighter::TToken(T)));
        L.Text = Shown();
        return L;
    }

    // Held by pointer so that TearDown can destroy the dialog before it resets the theme.
    std::unique_ptr<TfrmQVHTMLEditor> Dialog;
};

TEST_F(EditorThemeTest, TheHandlerAsksTheServiceInItsOrderAndPutsEachAnswerInItsPlace) {
    // Both values are taken before the handler runs and compared after the last case, to show that
    // it changes neither the pane's background nor its font colour.
    const TColor PaneBefore = PaneBackground();
    const TFont PaneFont = Dialog->HtmlEdit->Font();
    // These are the log lines of the recorder: the system colour's full value in hexadecimal,
    // before it is resolved.
    const QString Window = QStringLiteral("GetSystemColor ff000005");
    const QString Text = QStringLiteral("GetSystemColor ff000008");
    const QString Face = QStringLiteral("GetSystemColor ff00000f");
    const QString Highlight = QStringLiteral("GetSystemColor ff00000d");
    const QString HighlightText = QStringLiteral("GetSystemColor ff00000e");
    // These eleven calls are the same in both themes. Their number fixes the places checked below:
    // the first blend is call 12.
    const QStringList Head = {Window,
                              Text,
                              Window,
                              Window,
                              Text,
                              Face,
                              QStringLiteral("GetDialogSplitterPaint"),
                              Window,
                              Window,
                              QStringLiteral("IsDarkTheme"),
                              Text};
    struct TCase {
        bool Dark;
        QStringList Blends;
        QStringList Find;
    };
    // Colours are logged with blue in the highest byte, so 944c00 is red 0, green 76, blue 148.
    // Blending 10105 with 10108 proves that the variable colour is mixed from the service's
    // answers, while the blends that start with ff000005 take the system colours unresolved.
    const TCase Cases[] = {
        {false,
         {QStringLiteral("Blend 944c00 703a00 50"), QStringLiteral("Blend 4959d7 14a8 100"), Text,
          Window, QStringLiteral("Blend 10105 10108 60"), QStringLiteral("Blend 759e4c 358000 100"),
          Window, Highlight, HighlightText, QStringLiteral("Blend ff000005 ff00000d 25"),
          QStringLiteral("Blend ff000005 ff 30")},
         {QStringLiteral("Blend ff000005 ffff 70"), Text}},
        {true,
         {QStringLiteral("Blend dfb68c ffbc6c 50"), QStringLiteral("Blend 4959d7 5366ff 100"), Text,
          Window, QStringLiteral("Blend 10105 10108 60"), QStringLiteral("Blend 759e4c beff7d 40"),
          Window, Highlight, HighlightText, QStringLiteral("Blend ff000005 ff00000d 45"),
          QStringLiteral("Blend ff000005 ff 45")},
         {QStringLiteral("Blend ff000005 a5ff 35"), Text}},
    };
    // The calls after the theme's own block are again the same in both themes; the two calls in
    // Find come after them and differ by theme.
    const QStringList Tail = {
        Window, QStringLiteral("Blend ff000005 ff000008 50"), Text, Window, Text,
        Face,   QStringLiteral("GetDialogSplitterPaint")};
    for (const TCase& C : Cases) {
        // A new recorder for each case starts with an empty log, so the places in the blend
        // answers count from 1 again.
        TRecordingTheming Theming(C.Dark);
        // The dialog's callback is run directly with this service, so the application's theme
        // stays as it is.
        TQVIdeTheming::RunCallback(Dialog.get(), Theming);
        EXPECT_EQ(Theming.Calls, Head + C.Blends + Tail + C.Find) << "dark " << C.Dark;

        // The low bytes of the window, text and face requests are 5, 8 and 15.
        const TColor W = RGB(5, 1, 1), T = RGB(8, 1, 1), F = RGB(15, 1, 1);
        EXPECT_EQ(Dialog->TagList->Color(), W);
        EXPECT_EQ(Dialog->TagList->Font().Color, T);
        EXPECT_EQ(Dialog->Preview->Color(), W);
        EXPECT_EQ(FromQColor(Dialog->Preview->Widget()->palette().color(QPalette::Text)), T);
        EXPECT_EQ(Dialog->PreviewPanel->Color(), W);
        EXPECT_EQ(Dialog->Splitter->Color(), F);
        EXPECT_TRUE(Dialog->Splitter->OnPaint);
        EXPECT_EQ(Dialog->MemoMarginShape->BrushColor(), W);
        EXPECT_EQ(Dialog->MemoMarginShape->PenColor(), W);
        EXPECT_EQ(Syntax().TextColor(), T);
        // Each Blend answers with its percentage and its place among the calls.
        EXPECT_EQ(Syntax().TagColor(), RGB(50, 2, 12));
        // The handler's one tag colour has to reach both tag tokens; the value colour is checked
        // in the same way.
        EXPECT_EQ(Syntax().GetColor(THtmlHighlighter::tTagEnded), RGB(50, 2, 12));
        EXPECT_EQ(Syntax().ValueColor(), RGB(100, 2, 13));
        EXPECT_EQ(Syntax().GetColor(THtmlHighlighter::tStringD), RGB(100, 2, 13));
        EXPECT_EQ(Syntax().VariableColor(), RGB(60, 2, 16));
        EXPECT_EQ(Syntax().CommentColor(), RGB(C.Dark ? 40 : 100, 2, 17));
        EXPECT_EQ(Dialog->LineNumbers->Color(), W);
        // Eleven calls in Head, eleven in Blends and the second in Tail make this call 24.
        EXPECT_EQ(Dialog->LineNumbers->NumberColor(), RGB(50, 2, 24));
        EXPECT_EQ(Dialog->LineNumbers->CurrentNumberColor(), T);
        EXPECT_EQ(Dialog->LivePreview->Color(), W);
        EXPECT_EQ(FromQColor(Dialog->LivePreview->Widget()->palette().color(QPalette::Text)), T);
        EXPECT_EQ(Dialog->LiveSplitter->Color(), F);
        EXPECT_TRUE(Dialog->LiveSplitter->OnPaint);
    }
    EXPECT_EQ(PaneBackground(), PaneBefore) << "the source pane itself is not the handler's";
    EXPECT_EQ(Dialog->HtmlEdit->Font().Color, PaneFont.Color);
}

TEST_F(EditorThemeTest, AnotherCallWithTheSameColoursLeavesTheSourcePaneAlone) {
    // Returning false from the filter passes the event on, so counting does not keep the pane from
    // painting.
    struct TPaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* Event) override {
            Paints += Event->type() == QEvent::Paint;
            return false;
        }
    } Counter;
    Pane()->viewport()->installEventFilter(&Counter);
    // This service gives the light theme's answers, which the dialog already has from its
    // construction, so each colour set is equal to the current one.
    TCurrentTheming Theming;
    TQVIdeTheming::RunCallback(Dialog.get(), Theming);
    Settle();
    EXPECT_EQ(Counter.Paints, 0);

    // The same call in the other theme does recolour the pane.
    TQVIdeTheming::SetDarkTheme(true);
    Settle();
    EXPECT_GT(Counter.Paints, 0);
    // The counter is a local object, while the pane lives on until TearDown.
    Pane()->viewport()->removeEventFilter(&Counter);
}

TEST_F(EditorThemeTest, LightThenDarkThenLightEndsInTheFirstLightColours) {
    const TLook Light = Look();
    TQVIdeTheming::SetDarkTheme(true);
    Settle();
    const TLook Dark = Look();
    TQVIdeTheming::SetDarkTheme(false);
    Settle();
    // Equality over the whole look catches a colour that the dark theme sets and the light theme
    // fails to put back.
    EXPECT_EQ(Look(), Light);

    for (std::size_t I = 0; I < Light.Controls.size(); ++I)
        EXPECT_NE(Dark.Controls[I], Light.Controls[I]) << "control colour " << I;
    for (int T :
         {THtmlHighlighter::tTagInside, THtmlHighlighter::tTagEnded, THtmlHighlighter::tStringS,
          THtmlHighlighter::tStringD, THtmlHighlighter::tComment, THtmlHighlighter::tOther,
          THtmlHighlighter::tVariable})
        EXPECT_NE(Dark.Tokens[std::size_t(T)], Light.Tokens[std::size_t(T)]) << "token " << T;
}

// The letters are worked out from the token colours of the moment, so the same letters in both
// themes mean that the shown colours followed the properties. They would also match if nothing had
// changed, which the character by character comparison rules out.
TEST_F(EditorThemeTest, EveryTagPieceAndBothKindsOfValueChangeWithTheTheme) {
    EXPECT_EQ(ShownClasses(), SampleClasses);
    const std::vector<TColor> Light = Shown();
    TQVIdeTheming::SetDarkTheme(true);
    Settle();
    EXPECT_EQ(ShownClasses(), SampleClasses) << "each run in its class's dark colour";
    const std::vector<TColor> Dark = Shown();
    // A different size ends the test here, before the loop indexes both lists.
    ASSERT_EQ(Dark.size(), Light.size());
    for (std::size_t I = 0; I < Dark.size(); ++I)
        EXPECT_NE(Dark[I], Light[I]) << "character " << I << " of " << Sample.toStdString();
}

TEST_F(EditorThemeTest, EveryTokenColourIsLegibleOnTheSourcePaneInBothThemes) {
    // Sample positions of a tag piece, a value, text, a comment and a variable.
    const std::pair<const char*, std::size_t> Runs[] = {
        {"tag", 0}, {"value", 5}, {"text", 15}, {"comment", 16}, {"variable", 26}};
    for (bool Dark : {false, true}) {
        TQVIdeTheming::SetDarkTheme(Dark);
        // The pass that recolours the text runs with the repaint, so the shown colours are read
        // after it.
        Settle();
        const std::vector<TColor> Colours = Shown();
        const TColor Background = PaneBackground();
        for (const auto& [Name, At] : Runs) {
            const double Ratio = ContrastRatio(Colours[At], Background);
            // The measured ratio goes into the test report even when the check passes, so a
            // shrinking margin can be noticed. The minimums of 4.5 and 3.0 are the WCAG AA ratios
            // for normal and for large text.
            RecordProperty(std::string(Dark ? "dark " : "light ") + Name, std::to_string(Ratio));
            EXPECT_GE(Ratio, 4.5) << (Dark ? "dark " : "light ") << Name;
        }
        // This is the pane's own text colour from its palette, apart from the colours the
        // highlighter lays over the text.
        const TColor PaneText = FromQColor(Pane()->palette().color(QPalette::Text));
        EXPECT_GE(ContrastRatio(PaneText, Background), 4.5) << "pane text, dark " << Dark;
        // Line numbers are quieter than the text, yet still read as text does at large sizes.
        const Platform::TLineNumbers& Numbers = *Dialog->LineNumbers;
        EXPECT_GE(ContrastRatio(Numbers.NumberColor(), Numbers.Color()), 3.0)
            << "numbers, dark " << Dark;
        EXPECT_GE(ContrastRatio(Numbers.CurrentNumberColor(), Numbers.Color()), 4.5)
            << "caret's number, dark " << Dark;
    }
}

} // namespace
} // namespace QV::Tests
