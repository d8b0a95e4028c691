// The dialog as a person uses it: its tool bar, a new page, an opened file,
// and the ways it closes.
#include "WysiwygFixture.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

namespace QV::Tests {
namespace {

using namespace Platform;

struct ToolBarEntry {
    const char* Name; // nullptr for a divider or gap
    TToolButtonStyle Style;
    const char* Hint;
    int Image;
};

constexpr auto Plain = TToolButtonStyle::tbsButton;
constexpr auto Check = TToolButtonStyle::tbsCheck;
constexpr auto Divider = TToolButtonStyle::tbsDivider;
constexpr auto Gap = TToolButtonStyle::tbsSeparator;

const ToolBarEntry ToolBar[] = {
    {"ToolButton5", Plain, "", 0},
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
};

TEST_F(WysiwygTest, ToolBarHasItsButtonsGapsHintsAndImagesInOrder) {
    const std::vector<TToolButton*> Buttons = Dialog->tlb_Edit->Buttons();
    ASSERT_EQ(Buttons.size(), std::size(ToolBar));
    int X = 0;
    for (std::size_t I = 0; I < Buttons.size(); ++I) {
        const ToolBarEntry& Entry = ToolBar[I];
        TToolButton* B = Buttons[I];
        SCOPED_TRACE(Entry.Name ? Entry.Name : "gap");
        EXPECT_EQ(B->Style(), Entry.Style);
        EXPECT_EQ(B->Left(), X) << "buttons follow each other without overlap";
        X += B->Width();
        if (!Entry.Name) {
            EXPECT_EQ(B->Width(), 8);
            continue;
        }
        EXPECT_EQ(B->Name(), QString::fromLatin1(Entry.Name));
        EXPECT_EQ(B->Widget()->toolTip(), QString::fromUtf8(Entry.Hint));
        EXPECT_EQ(B->ImageIndex(), Entry.Image);
        EXPECT_FALSE(Dialog->ImageList1->Icon(Entry.Image).pixmap(16, 16).isNull());
        EXPECT_EQ(B->Grouped(), QString::fromLatin1(Entry.Name).startsWith("btnAlign"));
    }
    EXPECT_EQ(Dialog->ImageList1->Count(), 29);
    for (int I = 0; I < Dialog->ImageList1->Count(); ++I)
        EXPECT_FALSE(Dialog->ImageList1->Icon(I).pixmap(16, 16).isNull()) << "image " << I;
}

TEST_F(WysiwygTest, ActionsCarryTheirTexts) {
    EXPECT_EQ(Dialog->FileOpen1->Category(), QStringLiteral("Datei"));
    EXPECT_EQ(Dialog->FileOpen1->Caption(), QStringLiteral("Ö&ffnen..."));
    EXPECT_EQ(Dialog->FileOpen1->Hint(), QStringLiteral("Öffnen|Vorhandene Datei öffnen"));
    EXPECT_EQ(Dialog->FileOpen1->ShortCut(), 16463); // Ctrl+O
    EXPECT_EQ(Dialog->FileOpen1->Dialog()->Filter,
              QStringLiteral("HTML-Dateien|*.html|HTML-Dateien|*.htm"));
    EXPECT_EQ(Dialog->FileOpen1->Dialog()->FileName, QStringLiteral("*.html"));
    EXPECT_EQ(Dialog->Action1->Caption(), QStringLiteral("Action1"));
    EXPECT_EQ(Dialog->Action1->Hint(), QString());
}

// Puts the caret at the end of the body and types Text through the engine.
void Type(TQVHTMLWysiwygEditDlg& D, const QString& Text) {
    Probe(D.wbBrowser, QStringLiteral("getSelection().collapse(document.body, "
                                      "document.body.childNodes.length)"));
    const auto Document = Supports<IHTMLDocument2>(D.wbBrowser->Document());
    ASSERT_TRUE(Document);
    EXPECT_TRUE(Document->execCommand(QStringLiteral("insertText"), false, Text));
}

TEST_F(WysiwygTest, NewPageDropsTheContentAndOkReturnsWhatWasTypedThere) {
    Dialog->EditText(QStringLiteral("<p>old</p>"));
    QString BodyAfterNew;
    const TModalResult Result = RunModal([&](TQVHTMLWysiwygEditDlg& D) {
        D.ToolButton5->Click();
        ASSERT_TRUE(WaitForEditable(D.wbBrowser, QStringLiteral("about:blank")));
        BodyAfterNew = Probe(D.wbBrowser, QStringLiteral("document.body.innerHTML")).toString();
        Type(D, QStringLiteral("typed"));
        D.OKButton->Click();
    });
    EXPECT_EQ(Result, mrOk);
    EXPECT_EQ(BodyAfterNew, QString());
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("typed"));
    EXPECT_TRUE(Errors.empty()) << Errors.front().toStdString();
}

TEST_F(WysiwygTest, CtrlOOpensAFileWhoseBodyIsWhatOkReturns) {
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("opened.html"));
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("<html><head><title>T</title></head><body><p>opened</p></body></html>");
    File.close();
    Dialog->EditText(QStringLiteral("<p>old</p>"));
    TestSeam::QueueFileAnswer(FileName);
    const TModalResult Result = RunModal([&](TQVHTMLWysiwygEditDlg& D) {
        D.Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(D.Window()));
        QTest::keyClick(D.Window(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(WaitForEditable(D.wbBrowser, QStringLiteral("/opened.html")));
        Type(D, QStringLiteral(" and edited"));
        D.OKButton->Click();
    });
    EXPECT_EQ(Result, mrOk);
    EXPECT_FALSE(TestSeam::HasFileAnswer());
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("<p>opened and edited</p>"));
}

// A file the engine does not show as HTML: the document-complete handler's
// cast error goes to the error report, and there is no body to hand back.
TEST_F(WysiwygTest, OpenedTextFileGivesACastErrorAndAnEmptyText) {
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("notes.txt"));
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("<p>plain text</p>");
    File.close();
    Dialog->EditText(QStringLiteral("<p>old</p>"));
    TestSeam::QueueFileAnswer(FileName);
    Dialog->ToolButton2->Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CastErrors > 0; }, 20000));
    EXPECT_EQ(Dialog->GetText(), QString());
}

TEST_F(WysiwygTest, CancelAndCloseBoxCloseWithCancel) {
    Dialog->EditText(QStringLiteral("<p>old</p>"));
    EXPECT_EQ(RunModal([](TQVHTMLWysiwygEditDlg& D) { D.CancelButton->Click(); }), mrCancel);
    EXPECT_EQ(RunModal([](TQVHTMLWysiwygEditDlg& D) { D.Window()->close(); }), mrCancel);
    EXPECT_EQ(RunModal([](TQVHTMLWysiwygEditDlg& D) { D.OKButton->Click(); }), mrOk);
}

} // namespace
} // namespace QV::Tests
