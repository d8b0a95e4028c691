// String lists: line splitting, whole-text round trips and the file format.
#include "platform/core/Classes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

// CR LF counts as one break, while CR, LF, U+2028 and U+2029 each count alone. A break ends a line
// instead of starting a new one, so "a\r\n" is one line and "\n\n" is two empty ones. In
// "a\r\r\nb" the first CR stands alone and the next pairs with the LF, which leaves one empty line
// between a and b. A null text has no lines.
TEST(SplitLinesTest, SplitsAtEveryKindOfLineBreak) {
    const struct {
        QString Text;
        QStringList Lines;
    } Cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\rc\nd"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("\n\n"), {QString(), QString()}},
        {QStringLiteral("a\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\r\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QString::fromUtf16(u"a\u2028b\u2029"), {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(SplitLines(C.Text), C.Lines) << C.Text.toStdString();
}

// Setting a null text empties the list, and an empty list gives an empty text, not a lone CR LF.
TEST(StringListTest, TextEndsEveryLineWithCrLf) {
    TStringList L;
    L.SetText(QStringLiteral("a\nb"));
    EXPECT_EQ(L.Text(), QStringLiteral("a\r\nb\r\n"));
    L.SetText(QString());
    EXPECT_EQ(L.Count(), 0);
    EXPECT_EQ(L.Text(), QString());
}

TEST(StringListTest, SaveAndLoadRoundTripWithoutByteOrderMark) {
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("f.txt"));
    TStringList L;
    L.SetText(QStringLiteral(u"日本\n<b>é</b>"));
    L.SaveToFile(Path);
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    // The bytes are compared directly because a load could hide a byte order mark. The file is
    // UTF-8, begins with the first character's own bytes and has CR LF after both lines.
    EXPECT_EQ(F.readAll(), QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\r\n<b>\xC3\xA9</b>\r\n"));
    TStringList Back;
    Back.LoadFromFile(Path);
    EXPECT_EQ(Back.Items(), L.Items());
}

TEST(StringListTest, LoadFailuresRaiseTheFileOpenError) {
    QTemporaryDir Dir;
    TStringList L;
    // A line present before the failed loads shows that an error leaves the list as it was.
    L.Add(QStringLiteral("kept"));
    EXPECT_THROW(L.LoadFromFile(Dir.filePath(QStringLiteral("missing"))), EFOpenError);
    // A folder exists but cannot be read as a file, and has to raise the same error as a missing
    // path.
    EXPECT_THROW(L.LoadFromFile(Dir.path()), EFOpenError);
    EXPECT_EQ(L.Items(), QStringList{QStringLiteral("kept")});
}

// Supports answers null for an interface the object lacks, where InterfaceCast and ObjectCast
// throw, each with its own error. The casts that throw can therefore return a reference, and a
// successful one refers to the same object.
TEST(CastTest, FailedCastsRaiseThePlatformErrors) {
    struct IThing {
        virtual ~IThing() = default;
    };
    TStringList L;
    EXPECT_EQ(Supports<IThing>(&L), nullptr);
    EXPECT_THROW(InterfaceCast<IThing>(&L), EIntfCastError);
    EXPECT_THROW(ObjectCast<TComponent>(&L), EInvalidCast);
    EXPECT_EQ(&ObjectCast<TStrings>(&L), &L);
}

} // namespace
