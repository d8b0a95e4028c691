// The library's own constructs (variables, its tags) through the engine:
// protected on the way in, given back byte for byte on the way out.
#include "WysiwygFixture.h"

#include "library/QVHTMLRender.h"
#include "platform/richedit/RichEdit.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::EditorX::ProtectDialect;
using Design::HTML::EditorX::RestoreDialect;

struct DialectText {
    const char* Name;
    const char* Text;
    int Chips; // constructs the engine must not see as they stand
};

void PrintTo(const DialectText& Case, std::ostream* Os) {
    *Os << Case.Name;
}

const DialectText DialectTexts[] = {
    {"PlainHtml", "<p>a <b>b</b> <font color=red>c</font><br>d &amp; &copy;</p>", 0},
    {"Mixed", "<b>Hello</b> <~~Name> <ind width=20>x", 2},
    {"Variables", "<~~First><~~Second> and <~~Name With Space>", 3},
    {"LibraryTags",
     "<ind width=\"\" pos=\"abs\"><control type=\"TEdit\" name=\"MyEdit\" valign=\"middle\">"
     "</ind><shad>s</shad>",
     5},
    {"UpperCase", "<IND WIDTH=5>x<B>y</B>", 1},
    {"QuotedGreaterThan", "<control name=\"a>b\" caption='c\"d'>e", 1},
    {"LineBreakInTag", "<control\r\ntype=\"TEdit\"\nname=x>y", 1},
    {"AmpersandsAndQuotes", "<ind title=\"&amp; &quot;\" x=&lt;>&nbsp;", 1},
    {"Comment", "<!-- <ind width=3> <~~X> --><ind width=4>", 1},
    {"Script", "<script>if (a <ind) b = '<~~X>';</script><~~Y>", 1},
    {"StrayLessThan", "a < b <1 <~~X", 0},
    {"Unterminated", "<p>x</p><ind width=3", 0},
};

class DialectTextTest : public testing::TestWithParam<DialectText> {};

TEST_P(DialectTextTest, ProtectionMarksTheDialectAndRestoresItExactly) {
    const QString Text = QString::fromUtf8(GetParam().Text);
    const QString Protected = ProtectDialect(Text);
    EXPECT_EQ(Protected.count(QStringLiteral("contenteditable=\"false\" data-qv-dialect=")),
              GetParam().Chips)
        << Protected.toStdString();
    if (GetParam().Chips == 0) {
        EXPECT_EQ(Protected, Text);
    }
    EXPECT_EQ(RestoreDialect(Protected), Text);
}

INSTANTIATE_TEST_SUITE_P(Texts, DialectTextTest, testing::ValuesIn(DialectTexts),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// What the engine may write around a chip: other attributes, formatting
// around it, references in the value, a '>' left unescaped.
TEST(DialectRestoreTest, ChipsComeBackWhateverTheEngineWroteAroundThem) {
    const struct {
        const char* Serialised;
        const char* Restored;
    } Cases[] = {
        {"<span contenteditable=\"false\" data-qv-dialect=\"&lt;~~A&gt;\" style=\"x\">A</span>",
         "<~~A>"},
        {"<b>x<span style=\"color: red;\" data-qv-dialect=\"<ind w=&quot;1&quot;>\">ind</span></b>",
         "<b>x<ind w=\"1\"></b>"},
        {"<span data-qv-dialect=\"<c a=&amp;b&nbsp;&#10;>\">c</span><span>kept</span>",
         "<c a=&b\u00A0\n><span>kept</span>"},
        {"<span title=\"a>b\">t</span> <span", "<span title=\"a>b\">t</span> <span"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(RestoreDialect(QString::fromUtf8(Case.Serialised)),
                  QString::fromUtf8(Case.Restored));
}

// The library's constructs in order: variables and the tags the engine does
// not know.
QStringList Constructs(const QString& Html) {
    static const QRegularExpression Construct(
        QStringLiteral("<~~[^>]*>|</?(?:ind|control|shad)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList Found;
    for (const auto& M : Construct.globalMatch(Html))
        Found << M.captured();
    return Found;
}

// What the library's renderer shows for the text.
QString Rendered(const QString& Html) {
    QTextDocument Doc;
    Library::QVHTMLRenderInto(Doc, Html);
    return Doc.toHtml();
}

const DialectText RoundTrips[] = {
    {"Mixed", "<b>Hello</b> <~~Name> <ind width=20>x", 2},
    {"Variables", "Dear <~~Title> <~~Name>,<br>your order <~~Order> is ready.", 3},
    {"IndAndControl",
     "<ind width=20 pos=\"abs\">Name:<ind width=\"100\"><control type=\"TEdit\" name=\"MyEdit\" "
     "valign=\"middle\"><br><ind width=20>Next",
     4},
    {"NestedFonts",
     "<font color=\"clRed\">red <font color=blue face=\"Arial\">blue <b>bold</b></font> "
     "back</font> <font color=#00FF00 size=3>green</font>",
     0},
    {"Entities", "a &amp; b &lt;c&gt; &copy; &#169; &nbsp; &quot;q&quot; <~~V>", 1},
    {"LineBreaks", "one<br>two\r\nthree<br/>four\rfive\n<ind width=5>six", 1},
};

class DialectRoundTripTest : public WysiwygTest, public testing::WithParamInterface<DialectText> {};

TEST_P(DialectRoundTripTest, UntouchedTextKeepsItsDialectAndLooksTheSame) {
    const QString Text = QString::fromUtf8(GetParam().Text);
    Dialog->EditText(Text);
    const QString Back = Dialog->GetText();
    EXPECT_EQ(Constructs(Back), Constructs(Text)) << Back.toStdString();
    EXPECT_EQ(Constructs(Text).size(), GetParam().Chips);
    EXPECT_EQ(Rendered(Back.trimmed()), Rendered(Text.trimmed())) << Back.toStdString();
    // A second round trip changes nothing more.
    Dialog->EditText(Back);
    EXPECT_EQ(Dialog->GetText(), Back);
}

INSTANTIATE_TEST_SUITE_P(Texts, DialectRoundTripTest, testing::ValuesIn(RoundTrips),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(WysiwygTest, VariableShowsAsAChipOfItsName) {
    Dialog->EditText(QStringLiteral("<b>Hello</b> <~~Name> <ind width=20>x"));
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("<b>Hello</b> <~~Name> <ind width=20>x\n"));
    EXPECT_EQ(Probe(Dialog->wbBrowser, QStringLiteral("document.body.innerText")).toString(),
              QStringLiteral("Hello Name ind width=20x"));
    EXPECT_FALSE(
        Probe(Dialog->wbBrowser,
              QStringLiteral("document.querySelector('[data-qv-dialect]').isContentEditable"))
            .toBool());
}

// Selects the first occurrence of Word in the document's text.
void Select(TWebBrowser* Browser, const QString& Word) {
    Probe(Browser, QStringLiteral(R"(
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        while (walker.nextNode() && !walker.currentNode.data.includes('%1')) {}
        const node = walker.currentNode, at = node.data.indexOf('%1');
        getSelection().setBaseAndExtent(node, at, node, at + %2);)")
                       .arg(Word)
                       .arg(Word.size()));
}

TEST_F(WysiwygTest, OneBoldEditChangesOnlyThatWord) {
    const QString Text = QStringLiteral(
        "<p><font color=clRed>Dear <~~Name>,</font> <ind width=20>your order ships today.</p>");
    Dialog->EditText(Text);
    const QString Untouched = Dialog->GetText();
    Select(Dialog->wbBrowser, QStringLiteral("your"));
    Dialog->btnBold->Click();
    const QString Edited = Dialog->GetText();
    QString Expected = Untouched;
    Expected.replace(QStringLiteral(">your order"), QStringLiteral("><b>your</b> order"));
    EXPECT_EQ(Edited, Expected);
    EXPECT_EQ(Constructs(Edited), Constructs(Text));
}

// OK gives the source back as it was written, tags the browser adds or
// rewrites included, with only the edited word changed; the Changes window
// shows that one change before OK.
TEST_F(WysiwygTest, OkKeepsTheSourceAsWrittenAroundTheEdit) {
    const QString Text = QStringLiteral(
        "<TABLE border=1><tr><td>&copy; 2026 <a href=x.htm>Home</a></td></tr></TABLE>\n"
        "<p class='intro'>Dear <~~Name>, your order ships today.</p>");
    Dialog->EditText(Text);
    EXPECT_EQ(Dialog->MergedText(), Text);
    EXPECT_NE(Dialog->GetText(), Text);
    Select(Dialog->wbBrowser, QStringLiteral("order"));
    Dialog->btnBold->Click();
    EXPECT_EQ(Dialog->MergedText(), QString(Text).replace("your order", "your <b>order</b>"));

    QString Report;
    Platform::TestSeam::QueueModalScript([&Report](Platform::TForm& F) {
        if (auto* View = F.findChild<Platform::TRichEdit*>(QStringLiteral("ChangesView")))
            Report = View->Text();
        F.SetModalResult(Platform::mrOk);
    });
    Dialog->btnChanges->Click();
    EXPECT_EQ(Dialog->ChangesReport().count(QStringLiteral("Line ")), 1);
    EXPECT_TRUE(Dialog->ChangesReport().contains(
        QStringLiteral("+ <p class='intro'>Dear <~~Name>, your <b>order</b>")))
        << Dialog->ChangesReport().toStdString();
    EXPECT_EQ(Report.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(),
              Dialog->ChangesReport().trimmed());
}

// The chip goes as a whole: one delete after it removes the variable.
TEST_F(WysiwygTest, ChipIsDeletedAsAWhole) {
    Dialog->EditText(QStringLiteral("<p>a <~~Name> b</p>"));
    Probe(Dialog->wbBrowser, QStringLiteral(R"(
        const after = document.querySelector('[data-qv-dialect]').nextSibling;
        getSelection().collapse(after, 0);)"));
    Supports<IHTMLDocument2>(Dialog->wbBrowser->Document())
        ->execCommand(QStringLiteral("delete"), false, OleVariant());
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("<p>a &nbsp;b</p>\n"));
}

// Cut and paste through the tool bar moves the chip with its variable.
TEST_F(WysiwygTest, ChipMovesThroughTheClipboardAsAWhole) {
    Dialog->EditText(QStringLiteral("<p>a <~~Name> b</p><p>c</p>"));
    QString Moved;
    RunModal([&](TQVHTMLWysiwygEditDlg& D) {
        FocusDocument(D, QStringLiteral(R"(
            const range = document.createRange();
            range.selectNode(document.querySelector('[data-qv-dialect]'));
            getSelection().removeAllRanges();
            getSelection().addRange(range);)"));
        // The engine runs clipboard commands when their message arrives.
        D.btnCut->Click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !D.GetText().contains(QStringLiteral("<~~Name>")); }, 5000));
        Probe(D.wbBrowser, QStringLiteral("getSelection().collapse(document.querySelectorAll('p')"
                                          "[1].firstChild, 1)"));
        D.btnPaste->Click();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return D.GetText().contains(QStringLiteral("<~~Name>")); }, 5000));
        Moved = D.GetText();
        D.OKButton->Click();
    });
    // Where the engine puts a pasted chip at the end of a paragraph is its
    // own affair; the variable arrives there whole, and only there.
    EXPECT_TRUE(Moved.startsWith(QStringLiteral("<p>a &nbsp;b</p><p>c"))) << Moved.toStdString();
    EXPECT_EQ(Moved.count(QStringLiteral("<~~Name>")), 1) << Moved.toStdString();
}

} // namespace
} // namespace QV::Tests
