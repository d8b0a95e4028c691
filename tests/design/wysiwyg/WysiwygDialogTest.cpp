// The dialog as a person uses it: its tool bar, a new page, an opened file,
// and the ways it closes.
#include "WysiwygFixture.h"

#include "library/QVIdeTheming.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

namespace QV::Tests {
namespace {

using namespace Platform;

// One expected tool button. A null Name marks a divider or gap, for which the test compares style,
// position and width but not Hint or Image.
struct ToolBarEntry {
    const char* Name; // nullptr for a divider or gap
    TToolButtonStyle Style;
    const char* Hint;
    // Index into the dialog's ImageList1; the -1 of the nameless rows is not compared.
    int Image;
};

constexpr auto Plain = TToolButtonStyle::tbsButton;
constexpr auto Check = TToolButtonStyle::tbsCheck;
constexpr auto Divider = TToolButtonStyle::tbsDivider;
constexpr auto Gap = TToolButtonStyle::tbsSeparator;

const ToolBarEntry ToolBar[] = {
    {"ToolButton5", Plain, "New document", 0},
    {"ToolButton2", Plain, "Öffnen", 1},
    {nullptr, Divider, "", -1},
    {"btnIndentRight", Plain, "Indent", 27},
    {"btnIndentLeft", Plain, "Outdent", 26},
    {nullptr, Gap, "", -1},
    {"btnBulletedList", Check, "Bulleted List", 25},
    {"btnNumberedList", Check, "Numbered List", 24},
    {nullptr, Divider, "", -1},
    {"btnAlignLeft", Check, "Left Justify", 21},
    {"btnAlignCenter", Check, "Center", 22},
    {"btnAlignRight", Check, "Right Justify", 23},
    {nullptr, Divider, "", -1},
    {"btnBold", Check, "Bold", 18},
    {"btnItalic", Check, "Italic", 19},
    {"btnUnderline", Check, "Underscore", 20},
    {nullptr, Divider, "", -1},
    {"btnBGColor", Plain, "Select Background Color", 17},
    {"btnFGColor", Plain, "Select Foreground Color", 16},
    {nullptr, Gap, "", -1},
    {"btnCut", Plain, "Cut", 4},
    {"btnCopy", Plain, "Copy", 5},
    {"btnPaste", Plain, "Paste", 6},
    {nullptr, Divider, "", -1},
    {"btnFind", Plain, "Find", 9},
    {nullptr, Gap, "", -1},
    {"btnUndo", Plain, "Undo", 7},
    {"btnRedo", Plain, "Redo", 8},
    {nullptr, Gap, "", -1},
    {"btnInsertLink", Plain, "Insert Hyperlink", 11},
    {nullptr, Gap, "", -1},
    {"btnInsertImage", Plain, "Insert Image", 12},
    {nullptr, Gap, "", -1},
    {"btnChanges", Plain, "Changes: what OK changes in the source", 28},
};

TEST_F(WysiwygTest, ToolBarHasItsButtonsGapsHintsAndImagesInOrder) {
    const std::vector<TToolButton*> Buttons = Dialog->tlb_Edit->Buttons();
    // This has to stop the test on a mismatch, because the loop below uses the button's index to
    // read ToolBar and would run past its end on a longer bar.
    ASSERT_EQ(Buttons.size(), std::size(ToolBar));
    int X = 0;
    for (std::size_t I = 0; I < Buttons.size(); ++I) {
        const ToolBarEntry& Entry = ToolBar[I];
        TToolButton* B = Buttons[I];
        SCOPED_TRACE(Entry.Name ? Entry.Name : "gap");
        EXPECT_EQ(B->Style(), Entry.Style);
        // X is the sum of the widths so far, starting at 0, so a hole between two buttons fails
        // here just as an overlap does.
        EXPECT_EQ(B->Left(), X) << "buttons follow each other without overlap";
        // Added before the nameless entries are skipped, since dividers and gaps take up room too.
        X += B->Width();
        if (!Entry.Name) {
            EXPECT_EQ(B->Width(), 8);
            continue;
        }
        EXPECT_EQ(B->Name(), QString::fromLatin1(Entry.Name));
        EXPECT_EQ(B->Widget()->toolTip(), QString::fromUtf8(Entry.Hint));
        EXPECT_EQ(B->ImageIndex(), Entry.Image);
        EXPECT_FALSE(Dialog->ImageList1->Icon(Entry.Image).pixmap(16, 16).isNull());
        // The three alignment buttons form the one group; the other check buttons, such as bold
        // and the two lists, switch independently.
        EXPECT_EQ(B->Grouped(), QString::fromLatin1(Entry.Name).startsWith("btnAlign"));
    }
    // The highest index in the table is 28, for btnChanges, hence 29 images. The loop then also
    // covers images that no row uses, such as 2 and 10.
    EXPECT_EQ(Dialog->ImageList1->Count(), 29);
    for (int I = 0; I < Dialog->ImageList1->Count(); ++I)
        EXPECT_FALSE(Dialog->ImageList1->Icon(I).pixmap(16, 16).isNull()) << "image " << I;
}

// In the dark theme every line of every tool bar glyph stands out from the
// bar's face by 3:1 at least; the light theme draws them as they are.
TEST_F(WysiwygTest, ToolBarGlyphsReadOnTheFaceInBothThemes) {
    // The theme is set through a static call and not on the dialog, so it outlasts the pass; with
    // false last, the test ends in the light theme.
    for (const bool Dark : {true, false}) {
        Library::TQVIdeTheming::SetDarkTheme(Dark);
        // Read after the theme switch, so that the glyphs are measured against the face of the
        // theme under test.
        const TColor Face = ColorToRGB(clBtnFace);
        for (TToolButton* B : Dialog->tlb_Edit->Buttons()) {
            if (B->ImageIndex() < 0)
                continue;
            // The icon comes from the widget and not from ImageList1, because the dark theme may
            // give the button a recoloured copy.
            const QImage Glyph = static_cast<QToolButton*>(B->Widget())
                                     ->icon()
                                     .pixmap(16, 16)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            // 21:1, black on white, is the highest contrast there is, so the first solid pixel can
            // lower it. Pixels of 7.0 and 3.4 leave 3.4, which passes the limit of 3.0.
            double Weakest = 21;
            // Pixels with an alpha below 200 of 255 are left out: soft edges blend into the face
            // and would drag the minimum down.
            for (int Y = 0; Y < Glyph.height(); ++Y)
                for (int X = 0; X < Glyph.width(); ++X)
                    if (qAlpha(Glyph.pixel(X, Y)) >= 200)
                        Weakest = std::min(
                            Weakest,
                            ContrastRatio(FromQColor(QColor::fromRgb(Glyph.pixel(X, Y))), Face));
            // An equal cache key means that the button holds the list's very icon, which is
            // stricter than comparing pixels.
            if (Dark)
                EXPECT_GE(Weakest, 3.0) << B->Name().toStdString();
            else
                EXPECT_EQ(static_cast<QToolButton*>(B->Widget())->icon().cacheKey(),
                          Dialog->ImageList1->Icon(B->ImageIndex()).cacheKey());
        }
    }
}

TEST_F(WysiwygTest, ActionsCarryTheirTexts) {
    EXPECT_EQ(Dialog->FileOpen1->Category(), QStringLiteral("Datei"));
    EXPECT_EQ(Dialog->FileOpen1->Caption(), QStringLiteral("Ö&ffnen..."));
    // The part before the bar is the short hint, which the tool bar table expects as the tip of
    // ToolButton2; the rest is the long one.
    EXPECT_EQ(Dialog->FileOpen1->Hint(), QStringLiteral("Öffnen|Vorhandene Datei öffnen"));
    // 16463 is 16384 for Ctrl plus 79, the code of the letter O.
    EXPECT_EQ(Dialog->FileOpen1->ShortCut(), 16463); // Ctrl+O
    EXPECT_EQ(Dialog->FileOpen1->Dialog()->Filter,
              QStringLiteral("HTML-Dateien|*.html|HTML-Dateien|*.htm"));
    EXPECT_EQ(Dialog->FileOpen1->Dialog()->FileName, QStringLiteral("*.html"));
    EXPECT_EQ(Dialog->Action1->Caption(), QStringLiteral("Action1"));
    EXPECT_EQ(Dialog->Action1->Hint(), QStringLiteral("New document"));
}

// Puts the caret at the end of the body and types Text through the engine.
void Type(TQVHTMLWysiwygEditDlg& D, const QString& Text) {
    // An offset equal to the number of child nodes lies behind the last child; in an empty body it
    // is 0, which is valid too.
    Probe(D.wbBrowser, QStringLiteral("getSelection().collapse(document.body, "
                                      "document.body.childNodes.length)"));
    const auto Document = Supports<IHTMLDocument2>(D.wbBrowser->Document());
    // A failure here leaves this helper but not its caller, which carries on with its next line.
    ASSERT_TRUE(Document);
    EXPECT_TRUE(Document->execCommand(QStringLiteral("insertText"), false, Text));
}

// New asks before it drops a document with content; a "No" keeps it.
TEST_F(WysiwygTest, NewPageAsksBeforeDroppingTheContentAndOkReturnsWhatWasTypedThere) {
    Dialog->EditText(QStringLiteral("<body bgColor=\"red\"><p>old</p>"));
    QString BodyAfterNew;
    const TModalResult Result = RunModal([&](TQVHTMLWysiwygEditDlg& D) {
        // The answer must be queued before the click, as the question is asked while Click runs.
        // That no answer is left afterwards proves that the question came up.
        TestSeam::QueueMessageAnswer(TMsgDlgBtn::mbNo);
        D.ToolButton5->Click();
        EXPECT_FALSE(TestSeam::HasMessageAnswer());
        EXPECT_EQ(D.GetText(), QStringLiteral("<body bgColor=\"red\"><p>old</p>\n"));

        TestSeam::QueueMessageAnswer(TMsgDlgBtn::mbYes);
        D.ToolButton5->Click();
        EXPECT_FALSE(TestSeam::HasMessageAnswer());
        ASSERT_TRUE(WaitForEditable(D.wbBrowser, QStringLiteral("about:blank")));
        BodyAfterNew = Probe(D.wbBrowser, QStringLiteral("document.body.innerHTML")).toString();
        // An empty document is dropped without a question.
        D.ToolButton5->Click();
        ASSERT_TRUE(WaitForEditable(D.wbBrowser, QStringLiteral("about:blank")));
        Type(D, QStringLiteral("typed"));
        D.OKButton->Click();
    });
    // A failed assertion inside the script would have ended the dialog with ScriptStopped instead,
    // so mrOk also shows that the script reached its last line.
    EXPECT_EQ(Result, mrOk);
    EXPECT_EQ(TestSeam::LastMessage(),
              QStringLiteral("Discard the current document and start a new one?"));
    EXPECT_EQ(BodyAfterNew, QString());
    // The red body tag went with the discarded document, and typed text gets no line break at its
    // end, unlike the loaded text above.
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("typed"));
    EXPECT_EQ(Dialog->ToolButton5->Hint(), QStringLiteral("New document"));
    EXPECT_TRUE(Errors.empty()) << Errors.front().toStdString();
}

// An opened file goes in as a given text does: the dialect protected, what
// stands outside its body kept, and its relative references pointing into its
// own folder.
TEST_F(WysiwygTest, CtrlOOpensAFileWhoseBodyIsWhatOkReturns) {
    // The opened file gets a folder of its own, apart from the one for temporary files, so that a
    // reference resolved against the wrong folder shows up as a different address.
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("opened.html"));
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("<html><head><title>T</title></head><body><p>opened <~~Var> "
               "<control type=\"TEdit\">x <img src=\"pic.png\"></p></body></html>");
    // Closing writes out the buffered text before the dialog reads the file.
    File.close();
    Dialog->EditText(QStringLiteral("<p>old</p>"));
    TestSeam::QueueFileAnswer(FileName);
    QString Image;
    const TModalResult Result = RunModal([&](TQVHTMLWysiwygEditDlg& D) {
        // Qt delivers shortcuts to the active window, so the key press has to wait for the
        // activation.
        D.Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(D.Window()));
        QTest::keyClick(D.Window(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(WaitForEditable(D.wbBrowser, QStringLiteral(".html")));
        // The src property gives the resolved address, while the attribute stays relative, as the
        // text below shows. The picture need not exist for that.
        Image = Probe(D.wbBrowser, QStringLiteral("document.images[0].src")).toString();
        D.OKButton->Click();
    });
    EXPECT_EQ(Result, mrOk);
    EXPECT_FALSE(TestSeam::HasFileAnswer());
    EXPECT_EQ(Image, QUrl::fromLocalFile(Dir.filePath(QStringLiteral("pic.png"))).toString());
    // Two line breaks are new compared with the file: one behind the body's content and a CR LF at
    // the very end.
    EXPECT_EQ(Dialog->GetText(),
              QStringLiteral("<html><head><title>T</title></head><body><p>opened <~~Var> "
                             "<control type=\"TEdit\">x <img src=\"pic.png\"></p>\n"
                             "</body></html>\r\n"));
    EXPECT_TRUE(Errors.empty()) << Errors.front().toStdString();
}

// A text file goes in as HTML too: no error, and its text is what OK returns.
TEST_F(WysiwygTest, OpenedTextFileIsReadAsHtml) {
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("notes.txt"));
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("<p>plain <~~V> text</p>");
    File.close();
    Dialog->EditText(QStringLiteral("<p>old</p>"));
    TestSeam::QueueFileAnswer(FileName);
    // Click runs without a modal loop here, and GetText follows without a wait, so the load must
    // be finished when Click returns.
    Dialog->ToolButton2->Click();
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("<p>plain <~~V> text</p>\n"));
    EXPECT_TRUE(Errors.empty()) << Errors.front().toStdString();
}

TEST_F(WysiwygTest, CancelAndCloseBoxCloseWithCancel) {
    Dialog->EditText(QStringLiteral("<p>old</p>"));
    // The same dialog is shown three times. Each action must set the modal result before its
    // script returns, or RunModal sets ScriptStopped; OK comes last to show that an earlier cancel
    // does not stick.
    EXPECT_EQ(RunModal([](TQVHTMLWysiwygEditDlg& D) { D.CancelButton->Click(); }), mrCancel);
    EXPECT_EQ(RunModal([](TQVHTMLWysiwygEditDlg& D) { D.Window()->close(); }), mrCancel);
    EXPECT_EQ(RunModal([](TQVHTMLWysiwygEditDlg& D) { D.OKButton->Click(); }), mrOk);
}

} // namespace
} // namespace QV::Tests
