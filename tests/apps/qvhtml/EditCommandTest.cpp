// qvhtml edit as a person uses it: a file edited in place, a new file made on
// OK, and a failed write that gives the edits back instead of losing them.
#include "apps/qvhtml/Commands.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "library/QVIdeTheming.h"
#include "platform/controls/TestSeam.h"
#include "tests/QStringPrinter.h"
#include "tests/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::TfrmQVHTMLEditor;

// Runs the edit command on files in a temporary folder, with queued scripts acting as the person
// at the editor. RunEdit blocks while an editor is open, so a test queues one script for each
// editor it expects, in the order they open, before making the call. Results are read from the
// return code, the bytes on disk, the captured output streams and Errors. The code is 0 after a
// successful OK, 1 after Cancel, and 2 when a failed write is followed by Cancel.
class EditCommandTest : public testing::Test {
protected:
    void SetUp() override {
        TestSeam::Reset();
        // Collects the messages the application would report, so that a test can check them, or
        // check that there were none.
        Application()->OnException = [this](TObject*, const Exception& E) {
            Errors.push_back(E.Message());
        };
    }
    void TearDown() override {
        // The handler captures this fixture, which is destroyed after the test, so it must not
        // stay installed.
        Application()->OnException = nullptr;
        TestSeam::Reset();
    }
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    // The next editor runs Script inside its modal loop.
    static void Then(std::function<void(TfrmQVHTMLEditor&)> Script) {
        // Script runs inside RunEdit, so whatever it captures by reference has to live until that
        // call returns.
        TestSeam::QueueModalScript(
            [Script](TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
    }
    static void Type(TfrmQVHTMLEditor& D, const char* Text) {
        QTest::keyClicks(D.HtmlEdit->Widget(), QString::fromLatin1(Text));
    }
    static void Press(TfrmQVHTMLEditor& D, Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(D.HtmlEdit->Widget(), K, M);
    }

    QTemporaryDir Dir;
    std::vector<QString> Errors;
};

// Builds UTF-16 bytes by hand, with the byte-order mark first. The letter é, U+00E9, becomes E9 00
// in little-endian order and 00 E9 in big-endian order.
QByteArray Utf16(const QString& Text, bool Little) {
    QByteArray Bytes = Little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar C : Text) {
        const char High = char(C.unicode() >> 8);
        const char Low = char(C.unicode() & 0xFF);
        Bytes.append(Little ? Low : High);
        Bytes.append(Little ? High : Low);
    }
    return Bytes;
}

TEST_F(EditCommandTest, ConfirmedWithoutEditsTheFileIsByteIdentical) {
    // These are contents that a round trip through a line-based editor could easily alter: no
    // text, nothing but a line break, several breaks at the end, no break at the end, and bytes
    // that are not valid UTF-8.
    for (const QByteArray& Bytes :
         {QByteArray(""), QByteArray("\r\n"), QByteArray("a\r\n\r\n\r\n"),
          QByteArray("<b>x</b>\r\n"), QByteArray("a\nb"),
          QByteArray("\xEF\xBB\xBF<p>\xC3\xA9</p>\n"), QByteArray("Caf\xE9\r\n"),
          QByteArray("Caf\xC3\xA9 \x80\n"), Utf16(QStringLiteral("<p>é</p>\r\n"), true),
          Utf16(QStringLiteral("<p>é</p>\r\n"), false)}) {
        Write(Path("page.htm"), Bytes);
        Then([](TfrmQVHTMLEditor& D) { D.OKButton->Click(); });
        EXPECT_EQ(Apps::RunEdit({Path("page.htm")}), 0);
        EXPECT_EQ(Read(Path("page.htm")), Bytes) << Bytes.toHex().constData();
    }
}

// A changed text is written back in the form the file came in: encoding,
// byte-order mark, line breaks and a last line break or none. UTF-8 with a
// stray byte is read without double-encoding the rest, and saved as UTF-8.
TEST_F(EditCommandTest, EditsKeepTheFilesForm) {
    // Repaired marks the row where the caption has to mention Windows-1252. There the stray byte
    // 80 is read as the euro sign and saved as E2 82 AC. In the last row the typed character has
    // no place in Windows-1252, so the whole text moves to UTF-8 and é turns from E9 into C3 A9.
    const struct {
        const char* Name;
        QByteArray Before;
        QString Typed;
        QByteArray After;
        bool Repaired;
    } Cases[] = {
        {"Utf8Lf", "a\nb\n", "!", "a!\nb\n", false},
        {"Utf8BomCrLfNoLastBreak",
         "\xEF\xBB\xBF"
         "a\r\nb",
         "!",
         "\xEF\xBB\xBF"
         "a!\r\nb",
         false},
        {"Utf16Le", Utf16(QStringLiteral("Café\r\n"), true), "!",
         Utf16(QStringLiteral("Café!\r\n"), true), false},
        {"Utf16Be", Utf16(QStringLiteral("Café\n"), false), QStringLiteral("€"),
         Utf16(QStringLiteral("Café€\n"), false), false},
        {"Windows1252", "Caf\xE9\n", QStringLiteral("€"), "Caf\xE9\x80\n", false},
        {"StrayByteInUtf8", "Caf\xC3\xA9 \x80\n", "!", "Caf\xC3\xA9 \xE2\x82\xAC!\n", true},
        {"Windows1252CannotHoldIt", "Caf\xE9\n", QStringLiteral("日"), "Caf\xC3\xA9\xE6\x97\xA5\n",
         false},
    };
    for (const auto& C : Cases) {
        Write(Path("page.htm"), C.Before);
        QString Caption;
        Then([&](TfrmQVHTMLEditor& D) {
            Caption = D.Caption();
            // End goes to the end of the first line, so the typed text lands before its line
            // break: "a\nb\n" becomes "a!\nb\n".
            Press(D, Qt::Key_End);
            // Characters beyond ASCII arrive as a key event's text.
            for (const QChar Char : C.Typed) {
                // The key code is 0, so only the event's text carries the character. One event is
                // sent per QChar, which suits the characters in the table, as each fits in one.
                QKeyEvent Typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(Char));
                QApplication::sendEvent(D.HtmlEdit->Widget(), &Typed);
            }
            D.OKButton->Click();
        });
        testing::internal::CaptureStderr();
        EXPECT_EQ(Apps::RunEdit({Path("page.htm")}), 0) << C.Name;
        const std::string Said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Read(Path("page.htm")), C.After) << C.Name;
        EXPECT_EQ(Caption.contains(QStringLiteral("Windows-1252")), C.Repaired) << C.Name;
        // The notice is tied to a change of encoding forced by the typed text. The repaired row is
        // saved as UTF-8 as well but must not print it.
        EXPECT_EQ(Said.find("saved as UTF-8") != std::string::npos,
                  std::string(C.Name) == "Windows1252CannotHoldIt")
            << C.Name;
    }
}

// Ctrl+S writes the file and the editor stays open; a later Cancel leaves
// what was saved.
TEST_F(EditCommandTest, CtrlSSavesAndTheEditorStaysOpen) {
    Write(Path("page.htm"), "old\n");
    Then([this](TfrmQVHTMLEditor& D) {
        Press(D, Qt::Key_End);
        Type(D, " and saved");
        Press(D, Qt::Key_S, Qt::ControlModifier);
        // mrNone means the modal loop has not been ended. The file is read right here, while the
        // editor is still open, to show that the save did not wait for it to close.
        EXPECT_EQ(D.ModalResult(), mrNone);
        EXPECT_EQ(Read(Path("page.htm")), QByteArray("old and saved\n"));
        Type(D, " but not this");
        D.CancelButton->Click();
    });
    // Cancel decides the return code, even though the file was saved along the way.
    EXPECT_EQ(Apps::RunEdit({Path("page.htm")}), 1);
    EXPECT_EQ(Read(Path("page.htm")), QByteArray("old and saved\n"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EditCommandTest, CancelLeavesTheFileAlone) {
    Write(Path("page.htm"), "old");
    Then([](TfrmQVHTMLEditor& D) {
        Type(D, "new");
        D.CancelButton->Click();
    });
    EXPECT_EQ(Apps::RunEdit({Path("page.htm")}), 1);
    EXPECT_EQ(Read(Path("page.htm")), QByteArray("old"));
}

TEST_F(EditCommandTest, ANewFileOpensEmptyAndIsMadeOnOk) {
    Then([](TfrmQVHTMLEditor& D) {
        EXPECT_TRUE(D.HtmlEdit->Text().isEmpty());
        Type(D, "<p>new</p>");
        D.OKButton->Click();
    });
    EXPECT_EQ(Apps::RunEdit({Path("new.htm")}), 0);
    // A new file has no form to preserve: it gets a CR LF at the end, though none was typed.
    EXPECT_EQ(Read(Path("new.htm")), QByteArray("<p>new</p>\r\n"));
    EXPECT_TRUE(Errors.empty());

    // Cancelled, nothing is made.
    Then([](TfrmQVHTMLEditor& D) { D.CancelButton->Click(); });
    EXPECT_EQ(Apps::RunEdit({Path("other.htm")}), 1);
    EXPECT_FALSE(QFile::exists(Path("other.htm")));
}

TEST_F(EditCommandTest, TheThemeOptionChoosesTheEditorsTheme) {
    struct TCase {
        QStringList Args;
        bool Dark;
    };
    // Covers both spellings of the option and its absence. Dark comes first, so the light case
    // also shows that the earlier theme does not stick.
    const TCase Cases[] = {{{QStringLiteral("--theme=dark")}, true},
                           {{QStringLiteral("--theme"), QStringLiteral("light")}, false},
                           {{}, false}};
    for (const TCase& C : Cases) {
        bool ShownDark = false;
        TColor Pane = clNone;
        Then([&](TfrmQVHTMLEditor& D) {
            ShownDark = Library::TQVIdeTheming::DarkTheme();
            // The flag alone would not show that the theme reached the editor, so the background
            // of its text area is read too, while the editor exists.
            Pane = FromQColor(D.HtmlEdit->Editor()->viewport()->palette().color(QPalette::Base));
            D.CancelButton->Click();
        });
        EXPECT_EQ(Apps::RunEdit(C.Args), 1);
        EXPECT_EQ(ShownDark, C.Dark) << C.Args.join(u' ').toStdString();
        EXPECT_EQ(Pane == clWhite, !C.Dark) << C.Args.join(u' ').toStdString();
    }
    // The theme and the palette belong to the whole process and outlast this test, so both are set
    // back to light for the tests that follow.
    Library::TQVIdeTheming::SetDarkTheme(false);
    QApplication::setPalette(Library::TQVIdeTheming::Palette());
}

// The folder goes away while the file is edited, so writing it back fails:
// the error is shown and the same editor opens again on the edited text,
// which the person then saves elsewhere.
TEST_F(EditCommandTest, AFailedWriteShowsTheErrorAndReopensTheEditor) {
    QDir(Dir.path()).mkdir(QStringLiteral("gone"));
    Write(Path("gone/page.htm"), "old\r\n");
    Then([this](TfrmQVHTMLEditor& D) {
        // Puts the caret after the three letters of "old", so the text becomes "old and edited".
        D.HtmlEdit->SetSelStart(3);
        Type(D, " and edited");
        // By now the command has read the file, so it is the writing on OK that fails.
        QDir(Path("gone")).removeRecursively();
        D.OKButton->Click();
    });
    // Takes the second editor, which opens only because the first write failed; by then the error
    // has been recorded.
    Then([this](TfrmQVHTMLEditor& D) {
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_TRUE(Errors[0].contains(Path("gone/page.htm"))) << Errors[0].toStdString();
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("old and edited"));
        // The answer has to be queued before the button is pressed, because the file dialog takes
        // it during the click.
        TestSeam::QueueFileAnswer(Path("saved.htm"));
        D.SaveBtn->Click();
        D.CancelButton->Click();
    });
    testing::internal::CaptureStdout();
    // Saving elsewhere and then cancelling still counts as a failed edit of the named file. The
    // command returns 2 and prints the edited text, with the line break the file came with.
    EXPECT_EQ(Apps::RunEdit({Path("gone/page.htm")}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "old and edited\r\n");
    EXPECT_EQ(Read(Path("saved.htm")), QByteArray("old and edited\r\n"));

    // A second try that works ends the command normally.
    QDir(Dir.path()).mkdir(QStringLiteral("back"));
    Write(Path("back/page.htm"), "x\r\n");
    Then([this](TfrmQVHTMLEditor& D) {
        QDir(Path("back")).removeRecursively();
        D.OKButton->Click();
    });
    Then([this](TfrmQVHTMLEditor& D) {
        // The folder comes back empty, so the content checked at the end can only come from the
        // second OK.
        QDir(Dir.path()).mkdir(QStringLiteral("back"));
        D.OKButton->Click();
    });
    EXPECT_EQ(Apps::RunEdit({Path("back/page.htm")}), 0);
    EXPECT_EQ(Read(Path("back/page.htm")), QByteArray("x\r\n"));
}

} // namespace
} // namespace QV::Tests
