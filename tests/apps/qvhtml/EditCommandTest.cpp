// qvhtml edit as a person uses it: a file edited in place, a new file made on
// OK, and a failed write that gives the edits back instead of losing them.
#include "apps/qvhtml/Commands.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "library/QVIdeTheming.h"
#include "platform/controls/TestSeam.h"
#include "tests/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::TfrmQVHTMLEditor;

class EditCommandTest : public testing::Test {
protected:
    void SetUp() override {
        TestSeam::Reset();
        Application()->OnException = [this](TObject*, const Exception& E) {
            Errors.push_back(E.Message());
        };
    }
    void TearDown() override {
        Application()->OnException = nullptr;
        TestSeam::Reset();
    }
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    // The next editor runs Script inside its modal loop.
    static void Then(std::function<void(TfrmQVHTMLEditor&)> Script) {
        TestSeam::QueueModalScript(
            [Script](TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
    }
    static void Type(TfrmQVHTMLEditor& D, const char* Text) {
        QTest::keyClicks(D.HtmlEdit->Widget(), QString::fromLatin1(Text));
    }

    QTemporaryDir Dir;
    std::vector<QString> Errors;
};

TEST_F(EditCommandTest, ConfirmedWithoutEditsTheFileIsByteIdentical) {
    for (const QByteArray& Bytes : {QByteArray(""), QByteArray("\r\n"), QByteArray("a\r\n\r\n\r\n"),
                                    QByteArray("<b>x</b>\r\n")}) {
        Write(Path("page.htm"), Bytes);
        Then([](TfrmQVHTMLEditor& D) { D.OKButton->Click(); });
        EXPECT_EQ(Apps::RunEdit({Path("page.htm")}), 0);
        EXPECT_EQ(Read(Path("page.htm")), Bytes) << Bytes.toHex().constData();
    }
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
    const TCase Cases[] = {{{QStringLiteral("--theme=dark")}, true},
                           {{QStringLiteral("--theme"), QStringLiteral("light")}, false},
                           {{}, false}};
    for (const TCase& C : Cases) {
        bool ShownDark = false;
        TColor Pane = clNone;
        Then([&](TfrmQVHTMLEditor& D) {
            ShownDark = Library::TQVIdeTheming::DarkTheme();
            Pane = FromQColor(D.HtmlEdit->Editor()->viewport()->palette().color(QPalette::Base));
            D.CancelButton->Click();
        });
        EXPECT_EQ(Apps::RunEdit(C.Args), 1);
        EXPECT_EQ(ShownDark, C.Dark) << C.Args.join(u' ').toStdString();
        EXPECT_EQ(Pane == clWhite, !C.Dark) << C.Args.join(u' ').toStdString();
    }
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
        D.HtmlEdit->SetSelStart(3);
        Type(D, " and edited");
        QDir(Path("gone")).removeRecursively();
        D.OKButton->Click();
    });
    Then([this](TfrmQVHTMLEditor& D) {
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_TRUE(Errors[0].contains(Path("gone/page.htm"))) << Errors[0].toStdString();
        EXPECT_EQ(D.HtmlEdit->Text(), QStringLiteral("old and edited"));
        TestSeam::QueueFileAnswer(Path("saved.htm"));
        D.SaveBtn->Click();
        D.CancelButton->Click();
    });
    testing::internal::CaptureStdout();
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
        QDir(Dir.path()).mkdir(QStringLiteral("back"));
        D.OKButton->Click();
    });
    EXPECT_EQ(Apps::RunEdit({Path("back/page.htm")}), 0);
    EXPECT_EQ(Read(Path("back/page.htm")), QByteArray("x\r\n"));
}

} // namespace
} // namespace QV::Tests
