// Opening and saving files from the source editor, including the failures
// that must leave both the pane and the file on disk as they were.
#include "tests/TestFiles.h"
#include "tests/design/editor/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace QV::Tests {
namespace {

using namespace Platform;

// Every test gets a new temporary folder, which is deleted with the fixture. Errors, from the base
// fixture, collects the reported failures.
class EditorFilesTest : public EditorTest {
protected:
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    // The file name is queued before the click, because the file dialog asks for it while the
    // click is being handled. Save works the same way.
    void Open(const QString& File) {
        TestSeam::QueueFileAnswer(File);
        Dialog->OpenBtn->Click();
    }
    void Save(const QString& File) {
        TestSeam::QueueFileAnswer(File);
        Dialog->SaveBtn->Click();
    }
    QTemporaryDir Dir;
};

TEST_F(EditorFilesTest, OpenReplacesAllTextAndACancelledOpenKeepsIt) {
    // The line ends are mixed on purpose: the pane gives back "\r\n" for both kinds, and the break
    // that ends the file does not become an empty last line.
    Write(Path("a.htm"), "<p>one</p>\r\n<p>two</p>\n");
    Dialog->HtmlEdit->SetText(QStringLiteral("old text"));
    Open(Path("a.htm"));
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("<p>one</p>\r\n<p>two</p>"));
    TestSeam::QueueFileAnswer(std::nullopt);
    Dialog->OpenBtn->Click();
    EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("<p>one</p>\r\n<p>two</p>"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(EditorFilesTest, OpenDecodesByteOrderMarksAndUtf8) {
    // The marks of UTF-8 and of both UTF-16 byte orders are recognised and dropped; without one
    // the bytes are read as UTF-8. Arrays holding zero bytes give their length, since a plain
    // literal would stop at the first zero. A zero character inside the text must survive.
    const struct {
        QByteArray Bytes;
        QString Text;
    } Cases[] = {
        {"\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", QStringLiteral(u"été")},
        {QByteArray("\xFF\xFE<\0b\0>\0", 8), QStringLiteral("<b>")},
        {QByteArray("\xFE\xFF\0<\0b\0>", 8), QStringLiteral("<b>")},
        {"caf\xC3\xA9", QStringLiteral(u"café")},
        {QByteArray("a\0b", 3), QStringView(u"a\0b", 3).toString()},
    };
    for (const auto& C : Cases) {
        Write(Path("c.txt"), C.Bytes);
        Open(Path("c.txt"));
        EXPECT_EQ(Dialog->HtmlEdit->Text(), C.Text) << C.Bytes.toHex().constData();
    }
}

TEST_F(EditorFilesTest, UnreadableFilesAreReportedAndChangeNothing) {
    QDir(Dir.path()).mkdir(QStringLiteral("folder"));
    Dialog->HtmlEdit->SetText(QStringLiteral("kept"));
    // One name does not exist, the other does but is a folder. The errors are cleared on each
    // pass, so exactly one message is expected per name.
    for (const char* Name : {"missing.htm", "folder"}) {
        Errors.clear();
        const TModalResult R = RunModal([&](TfrmQVHTMLEditor& D) {
            Open(Path(Name));
            EXPECT_TRUE(D.Showing());
            EXPECT_EQ(D.ModalResult(), mrNone);
            D.CancelButton->Click();
        });
        EXPECT_EQ(R, mrCancel);
        ASSERT_EQ(Errors.size(), 1u) << Name;
        EXPECT_TRUE(Errors[0].contains(Path(Name))) << Errors[0].toStdString();
        EXPECT_EQ(Dialog->HtmlEdit->Text(), QStringLiteral("kept"));
    }
}

TEST_F(EditorFilesTest, SavedFilesEndEveryLineWithCrLf) {
    // The pane's last line has no break of its own, yet the file gets one. Opening drops it again,
    // so a text keeps its lines on the way out and back.
    Dialog->HtmlEdit->SetText(QStringLiteral(u"<p>é</p>\n<b>x</b>"));
    Save(Path("out.htm"));
    EXPECT_EQ(Read(Path("out.htm")), QByteArray("<p>\xC3\xA9</p>\r\n<b>x</b>\r\n"));
    Dialog->HtmlEdit->SetText(QString());
    Save(Path("empty.htm"));
    // An empty pane still creates a file, with no line break in it.
    EXPECT_TRUE(QFile::exists(Path("empty.htm")));
    EXPECT_EQ(Read(Path("empty.htm")), QByteArray());
}

TEST_F(EditorFilesTest, SaveAddsTheDefaultExtensionAndACancelledSaveWritesNothing) {
    Dialog->HtmlEdit->SetText(QStringLiteral("x"));
    Save(Path("plain"));
    EXPECT_EQ(Read(Path("plain.htm")), QByteArray("x\r\n"));
    TestSeam::QueueFileAnswer(std::nullopt);
    Dialog->SaveBtn->Click();
    // The listing shows both that the cancelled save made no file and that nothing was written
    // under the bare name "plain".
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plain.htm")});
}

TEST_F(EditorFilesTest, SaveThroughALinkReplacesTheTargetAndKeepsItsPermissions) {
    Write(Path("target.htm"), "old");
    // Access for the owner alone is narrower than what new files usually get, so a replacement
    // that did not copy the permissions would show.
    QFile::setPermissions(Path("target.htm"), QFile::ReadOwner | QFile::WriteOwner);
    const auto Permissions = QFile::permissions(Path("target.htm"));
    ASSERT_TRUE(QFile::link(Path("target.htm"), Path("link.htm")));
    Dialog->HtmlEdit->SetText(QStringLiteral("new"));
    Save(Path("link.htm"));
    // The link must still be a link: the save goes to the file it points to and does not put a new
    // file in the link's place.
    EXPECT_TRUE(QFileInfo(Path("link.htm")).isSymLink());
    EXPECT_EQ(Read(Path("target.htm")), QByteArray("new\r\n"));
    EXPECT_EQ(QFile::permissions(Path("target.htm")), Permissions);
}

// A disk that fills up while the file is written, for real: the process may
// not write files larger than the limit. Contents below Qt's 16 KB write
// buffer fail only when the buffer is flushed, larger ones while writing.
TEST_F(EditorFilesTest, AFailedSaveKeepsTheOldFileByteForByte) {
    const QByteArray Old = "old content\r\n";
    Write(Path("keep.htm"), Old);
    // The limit below is 8 KB. 9 KB exceeds it but fits in the buffer, so the failure comes at the
    // flush; 40 KB fails while writing. The letter x takes one byte, so the sizes are also bytes.
    for (const int Size : {9 * 1024, 40 * 1024}) {
        Errors.clear();
        Dialog->HtmlEdit->SetText(QString(Size, QLatin1Char('x')));
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // the editor can report.
        auto* PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit Saved{};
        getrlimit(RLIMIT_FSIZE, &Saved);
        rlimit Small = Saved;
        // Only the soft limit is lowered, so the process may raise it again without special
        // rights.
        Small.rlim_cur = 8 * 1024;
        setrlimit(RLIMIT_FSIZE, &Small);
        Save(Path("keep.htm"));
        // Limit and handler are restored before the first ASSERT, which leaves the test when it
        // fails; both apply to the whole process.
        setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, PreviousHandler);
        ASSERT_EQ(Errors.size(), 1u) << Size;
        EXPECT_TRUE(Errors[0].contains(Path("keep.htm")));
        EXPECT_EQ(Read(Path("keep.htm")), Old) << Size;
        // Nothing but the old file may remain, so a partly written helper file has to be removed
        // too.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.htm")});
    }
}

TEST_F(EditorFilesTest, SaveIntoAMissingFolderIsReported) {
    Dialog->HtmlEdit->SetText(QStringLiteral("x"));
    Save(Path("no/such/folder.htm"));
    ASSERT_EQ(Errors.size(), 1u);
    // The missing folders are not created on the way.
    EXPECT_FALSE(QFile::exists(Path("no/such/folder.htm")));
}

TEST_F(EditorFilesTest, LargeFilesOpenWhole) {
    QByteArray Big;
    const QByteArray Line = "<p align=\"center\">Some <b>bold</b> text &amp; more</p>\r\n";
    // Whole lines are added until 4 MB are reached, so the size divides evenly by the length of a
    // line.
    while (Big.size() < 4 * 1024 * 1024)
        Big += Line;
    Write(Path("big.htm"), Big);
    Open(Path("big.htm"));
    EXPECT_EQ(Dialog->HtmlEdit->Lines()->Count(), Big.size() / Line.size());
    // The 2 is the final "\r\n", which the pane does not give back.
    EXPECT_EQ(Dialog->HtmlEdit->Text().size() + 2, Big.size());
}

} // namespace
} // namespace QV::Tests
