// Loading HTML into the browser and reading the body back: what comes out,
// and the temporary file that carries the text in.
#include "WysiwygFixture.h"

#include "platform/core/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::EditorX::SetTempNameRandom;

struct RoundTrip {
    const char* Name;
    const char* Text;
    const char* Body;
};

void PrintTo(const RoundTrip& Case, std::ostream* Os) {
    *Os << Case.Name;
}

// What stood outside the body comes back around the body's HTML as it was
// given, and the file is read as UTF-8 even when the text declares another
// encoding.
const RoundTrip RoundTrips[] = {
    {"Empty", "", ""},
    {"Fragment", "<b>bold</b> text", "<b>bold</b> text\n"},
    {"FullDocument",
     "<!DOCTYPE html>\n<html><head><title>Title</title><style>p{color:red}</style></head>\n"
     "<body class=\"page\" bgcolor=\"#ffffff\"><p>Hello</p></body></html>",
     "<!DOCTYPE html>\n<html><head><title>Title</title><style>p{color:red}</style></head>\n"
     "<body class=\"page\" bgcolor=\"#ffffff\"><p>Hello</p>\n</body></html>"},
    {"LibraryBodyTag", "<body bgColor=\"#FFFFFF\" bgColorTo=\"#C0C0C0\"><b>x</b>",
     "<body bgColor=\"#FFFFFF\" bgColorTo=\"#C0C0C0\"><b>x</b>\n"},
    {"LeadingHeadParts",
     "<!-- page -->\n<style>b{color:red}</style>\n<meta name=\"a\"><base href=\"x/\">\n<b>x</b>",
     "<!-- page -->\n<style>b{color:red}</style>\n<meta name=\"a\"><base href=\"x/\">\n<b>x</b>\n"},
    {"BodyTagAfterContentComesBack", "a<body bgColor=\"red\">b</body>c",
     "a<body bgColor=\"red\">b</body>c\n"},
    {"LineBreaks", "a\rb\nc\r\nd", "a\nb\nc\nd\n"},
    {"NonAscii", "<p>é 日本 😀</p>", "<p>é 日本 😀</p>\n"},
    {"DeclaredLatin1", "<meta charset=\"windows-1252\"><p>é 日本 😀</p>",
     "<meta charset=\"windows-1252\"><p>é 日本 😀</p>\n"},
};

class RoundTripTest : public WysiwygTest, public testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTripTest, GetTextIsTheBodyOfTheEditableDocument) {
    Dialog->EditText(QString::fromUtf8(GetParam().Text));
    EXPECT_TRUE(
        Probe(Dialog->wbBrowser, QStringLiteral("document.body.isContentEditable")).toBool());
    EXPECT_EQ(Dialog->GetText(), QString::fromUtf8(GetParam().Body));
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundTripTest, testing::ValuesIn(RoundTrips),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Draws the given numbers; one draw more fails the load.
Design::HTML::EditorX::TRandomFunction Draws(std::deque<qint32> Numbers) {
    return [Numbers](qint32 Range) mutable {
        EXPECT_EQ(Range, 0x7FFFFFFF);
        if (Numbers.empty())
            throw Exception(QStringLiteral("more names drawn than expected"));
        const qint32 N = Numbers.front();
        Numbers.pop_front();
        return N;
    };
}

TEST_F(WysiwygTest, TemporaryFileIsPrivateWhileLoadingAndGoneAfterwards) {
    // A temporary directory with a space and non-ASCII letters in its path.
    const QString Odd = TempDir.filePath(QStringLiteral("tmp dir é"));
    ASSERT_TRUE(QDir().mkpath(Odd));
    qputenv("TMPDIR", Odd.toUtf8());
    SetTempNameRandom(Draws({0x1234ABCD}));
    const QString Expected = Odd + QStringLiteral("/~1234ABCD.html");

    bool SeenWhileLoading = false;
    QFile::Permissions Seen;
    // Runs inside the wait of EditText, after the file has been written.
    QTimer::singleShot(0, [&] {
        SeenWhileLoading = QFileInfo::exists(Expected);
        Seen = QFileInfo(Expected).permissions();
    });
    Dialog->EditText(QStringLiteral("<p>x</p>"));

    EXPECT_TRUE(SeenWhileLoading);
    EXPECT_EQ(Seen & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(Expected));
    EXPECT_EQ(Dialog->GetText(), QStringLiteral("<p>x</p>\n"));
    EXPECT_TRUE(Dialog->wbBrowser->LocationURL().endsWith(QStringLiteral("/~1234ABCD.html")));
}

// Whatever already carries a drawn name is left exactly as it was.
TEST_F(WysiwygTest, TakenNamesAreDrawnAgainAndLeftAlone) {
    const QString Taken = GetTempPath() + QStringLiteral("~0000000A.html");
    const QString LinkTarget = GetTempPath() + QStringLiteral("link-target");
    struct Occupant {
        const char* Kind;
        std::function<void()> Make;
        std::function<void()> Check;
    };
    const Occupant Occupants[] = {
        {"file",
         [&] {
             QFile F(Taken);
             ASSERT_TRUE(F.open(QIODevice::WriteOnly));
             F.write("keep");
         },
         [&] {
             QFile F(Taken);
             ASSERT_TRUE(F.open(QIODevice::ReadOnly));
             EXPECT_EQ(F.readAll(), QByteArray("keep"));
         }},
        {"dangling link", [&] { ASSERT_TRUE(QFile::link(LinkTarget, Taken)); },
         [&] {
             EXPECT_TRUE(QFileInfo(Taken).isSymLink());
             EXPECT_FALSE(QFileInfo::exists(LinkTarget));
         }},
        {"directory", [&] { ASSERT_TRUE(QDir().mkdir(Taken)); },
         [&] { EXPECT_TRUE(QFileInfo(Taken).isDir()); }},
    };
    for (const Occupant& O : Occupants) {
        SCOPED_TRACE(O.Kind);
        O.Make();
        SetTempNameRandom(Draws({0xA, 0xA, 0xB}));
        Dialog->EditText(QStringLiteral("<p>new</p>"));
        O.Check();
        EXPECT_FALSE(QFileInfo::exists(GetTempPath() + QStringLiteral("~0000000B.html")));
        EXPECT_EQ(Dialog->GetText(), QStringLiteral("<p>new</p>\n"));
        QFile::remove(Taken);
        QDir().rmdir(Taken);
    }
}

} // namespace
} // namespace QV::Tests
