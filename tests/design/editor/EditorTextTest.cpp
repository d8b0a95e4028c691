// Nothing a person opens, types or pastes in the source editor is lost or
// changed on its way back: files round-trip byte for byte, every line break
// the pane shows is a line break in the text, and Open can be undone.
#include "tests/TestFiles.h"
#include "tests/design/editor/EditorFixture.h"

#include "platform/controls/Clipbrd.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>

namespace QV::Tests {
namespace {

using namespace Platform;

class EditorTextTest : public EditorTest {
protected:
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    // Opens Bytes from a file and saves the pane to another one.
    QByteArray OpenAndSave(const QByteArray& Bytes) {
        Write(Path("in.htm"), Bytes);
        TestSeam::QueueFileAnswer(Path("in.htm"));
        Dialog->OpenBtn->Click();
        TestSeam::QueueFileAnswer(Path("out.htm"));
        Dialog->SaveBtn->Click();
        return Read(Path("out.htm"));
    }
    QTextEdit* Pane() const { return Dialog->HtmlEdit->Editor(); }
    QTemporaryDir Dir;
};

// What a saved file must hold for a text: every line break of any kind is
// CR LF, and the last line has one.
QString ExpectedSave(const QString& Text) {
    QString Out;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (C == u'\r' || C == u'\n' || C == QChar::LineSeparator ||
            C == QChar::ParagraphSeparator) {
            Out += QStringLiteral("\r\n");
            if (C == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n')
                ++I;
        } else {
            Out += C;
        }
    }
    if (!Out.isEmpty() && !Out.endsWith(QStringLiteral("\r\n")))
        Out += QStringLiteral("\r\n");
    return Out;
}

TEST_F(EditorTextTest, FilesWhoseLinesEndInCrLfRoundTripByteForByte) {
    const QByteArray Cases[] = {
        "",
        "\r\n",
        "\r\n\r\n",
        "a\r\n",
        "a\r\n\r\n\r\n",
        "\r\nlast\r\n",
        "<p>one</p>\r\n\r\n<p>two</p>\r\n\r\n",
        QByteArray("nul \0 inside\r\n\r\n", 16),
        "caf\xC3\xA9 \xF0\x9F\x98\x80\r\n",
    };
    for (const QByteArray& Bytes : Cases) {
        EXPECT_EQ(OpenAndSave(Bytes), Bytes) << Bytes.toHex().constData();
        // A second round changes nothing either.
        EXPECT_EQ(OpenAndSave(OpenAndSave(Bytes)), Bytes) << Bytes.toHex().constData();
    }
}

TEST_F(EditorTextTest, OtherLineBreaksBecomeCrLfAndNothingElseChanges) {
    const struct {
        const char16_t* Text;
        QByteArray Saved;
    } Cases[] = {
        {u"a", "a\r\n"},
        {u"a\rb\nc", "a\r\nb\r\nc\r\n"},
        {u"a\n\n", "a\r\n\r\n"},
        {u"a\r\r", "a\r\n\r\n"},
        {u"a\u2028b", "a\r\nb\r\n"},
        {u"a\u2029", "a\r\n"},
        {u"\u2028\u2028", "\r\n\r\n"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(OpenAndSave(QString::fromUtf16(C.Text).toUtf8()), C.Saved)
            << QString::fromUtf16(C.Text).toUtf8().toHex().constData();
}

// Random texts of the characters that have gone wrong before: line breaks of
// every kind (at the end too), NUL, characters outside the first plane.
TEST_F(EditorTextTest, RandomTextsKeepEveryCharacterThroughOpenAndSave) {
    const QString Pieces[] = {QStringLiteral("a"),
                              QStringLiteral("<b>"),
                              QStringLiteral("\r\n"),
                              QStringLiteral("\r"),
                              QStringLiteral("\n"),
                              QString(QChar(0)),
                              QString(QChar::LineSeparator),
                              QString(QChar::ParagraphSeparator),
                              QString::fromUtf16(u"\U0001F600"),
                              QString::fromUtf16(u"\u00E9")};
    QRandomGenerator Random(20261214);
    for (int Round = 0; Round < 150; ++Round) {
        QString Text;
        const int Length = int(Random.bounded(12));
        for (int I = 0; I < Length; ++I)
            Text += Pieces[Random.bounded(int(std::size(Pieces)))];
        const QByteArray Bytes = Text.toUtf8();
        ASSERT_EQ(OpenAndSave(Bytes), ExpectedSave(Text).toUtf8()) << Bytes.toHex().constData();
    }
}

TEST_F(EditorTextTest, EightBitFilesKeepEveryByte) {
    const struct {
        QByteArray Bytes;
        const char16_t* Text;
    } Cases[] = {
        {"caf\xE9", u"caf\u00E9"},
        {"\x80 \x93quoted\x94 \x9F", u"\u20AC \u201Cquoted\u201D \u0178"},
        {"undefined \x81\x8D\x8F\x90\x9D", u"undefined \u0081\u008D\u008F\u0090\u009D"},
        {"truncated \xC3", u"truncated \u00C3"},
        {"bad \xFF\xFE\xC3 utf", u"bad \u00FF\u00FE\u00C3 utf"},
    };
    for (const auto& C : Cases) {
        Write(Path("c.txt"), C.Bytes);
        TestSeam::QueueFileAnswer(Path("c.txt"));
        Dialog->OpenBtn->Click();
        EXPECT_EQ(Dialog->HtmlEdit->Text(), QString::fromUtf16(C.Text))
            << C.Bytes.toHex().constData();
    }
}

TEST_F(EditorTextTest, ShiftEnterAndPastedSeparatorsAreLineBreaks) {
    Dialog->HtmlEdit->SetText(QStringLiteral("ab"));
    Dialog->HtmlEdit->SetSelStart(1);
    Key(Dialog->HtmlEdit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(Dialog->HtmlEdit->Lines()->Count(), 2);

    Clipboard()->SetAsText(QString::fromUtf16(u"x\u2028y\u2029z"));
    Dialog->HtmlEdit->SetSelStart(0);
    Dialog->PasteBtn->Click();
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("x\r\ny\r\nza\r\nb"));

    Dialog->HtmlEdit->SetText(QString::fromUtf16(u"1\u20282"));
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("1\r\n2"));
}

TEST_F(EditorTextTest, OpenIsOneStepThatUndoTakesBackAndCtrlYRedoes) {
    Dialog->HtmlEdit->SetText(QStringLiteral("unsaved"));
    Dialog->HtmlEdit->SetSelStart(7);
    Key(Dialog->HtmlEdit, Qt::Key_X);
    Write(Path("a.htm"), "line 1\r\nline 2\r\n");
    TestSeam::QueueFileAnswer(Path("a.htm"));
    Dialog->OpenBtn->Click();
    ASSERT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("line 1\r\nline 2"));

    Key(Dialog->HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("unsavedx"));
    Key(Dialog->HtmlEdit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("line 1\r\nline 2"));
    Key(Dialog->HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
    Key(Dialog->HtmlEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("line 1\r\nline 2"));
}

// The text the dialog opens with is no step of undo: Ctrl+Z as many times as
// a person likes never empties it, and a dialog shown again (after a failed
// save) keeps its steps.
TEST_F(EditorTextTest, TheTextTheDialogOpensWithIsNoStepOfUndo) {
    Dialog->HtmlEdit->Lines()->SetText(QStringLiteral("given"));
    RunModal([](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->SetSelStart(5);
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("!"));
        for (int I = 0; I < 3; ++I)
            Key(D.HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("given"));
        TypeAsAPerson(D.HtmlEdit, QStringLiteral("?"));
        D.SetModalResult(mrOk);
    });
    RunModal([](TfrmQVHTMLEditor& D) {
        Key(D.HtmlEdit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("given"));
        D.SetModalResult(mrCancel);
    });
}

// Seen on short and on large files: the first line was scrolled out of view,
// both for a text put into the pane before the dialog opens (as EditHTML and
// qvhtml edit do) and for a file opened in it.
TEST_F(EditorTextTest, TextsShowTheirFirstLineWithTheCaretAtTheStart) {
    QByteArray Short;
    for (int I = 1; I <= 30; ++I)
        Short += "<p>line " + QByteArray::number(I) + "</p>\r\n";
    QByteArray Large;
    while (Large.size() < 2 * 1024 * 1024)
        Large += Short;
    auto ExpectTop = [this](TfrmQVHTMLEditor& D, qsizetype Size) {
        QTest::qWait(100);
        EXPECT_EQ(D.HtmlEdit->SelStart(), 0) << Size;
        EXPECT_EQ(Pane()->verticalScrollBar()->value(), 0) << Size;
    };
    for (const QByteArray* Bytes : {&Short, &Large}) {
        Write(Path("f.htm"), *Bytes);
        TStringList Lines;
        Lines.LoadFromFile(Path("f.htm"));
        Dialog->HtmlEdit->Lines()->Assign(Lines);
        EXPECT_EQ(RunModal([&](TfrmQVHTMLEditor& D) {
                      ExpectTop(D, Bytes->size());
                      D.CancelButton->Click();
                  }),
                  mrCancel);
        Dialog->HtmlEdit->Lines()->SetText(QString::fromUtf8(*Bytes));
        EXPECT_EQ(RunModal([&](TfrmQVHTMLEditor& D) {
                      ExpectTop(D, Bytes->size());
                      D.HtmlEdit->SetSelStart(D.HtmlEdit->Text().size());
                      QTest::qWait(50);
                      TestSeam::QueueFileAnswer(Path("f.htm"));
                      D.OpenBtn->Click();
                      ExpectTop(D, Bytes->size());
                      D.CancelButton->Click();
                  }),
                  mrCancel);
    }
}

} // namespace
} // namespace QV::Tests
