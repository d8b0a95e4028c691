// Reading a text file's form off its bytes and writing a text back in it:
// stray bytes in UTF-8, sequences that only look like UTF-8, and encodings
// that cannot hold a character.
#include "platform/core/TextFile.h"
#include "tests/QStringPrinter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Platform;

// Checks that DecodeTextFile recognises a file's encoding, line breaks and byte order mark, and
// that EncodeTextFile turns the text and form back into the same bytes. A table of byte strings
// covers the choice between UTF-8 and Windows-1252, and further tests cover whole files and
// characters an encoding lacks. The form returned by decoding is what ties the two calls together,
// since it carries everything the text alone does not.
struct DecodeCase {
    const char* Name;
    QByteArray Bytes;
    QString Text;
    TTextFileForm::TEncoding Encoding;
    bool Repaired;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes.
void PrintTo(const DecodeCase& Case, std::ostream* Os) {
    *Os << Case.Name;
}

// One valid multi-byte sequence is enough to make a file UTF-8: in C3 A9 E9 the last byte is then
// read as a Windows-1252 é and the form is marked as repaired. In 61 C3 no sequence is complete,
// so all of it is Windows-1252.
const DecodeCase DecodeCases[] = {
    {"Ascii", "a\nb", QStringLiteral("a\nb"), TTextFileForm::teUtf8, false},
    {"Utf8", "Caf\xC3\xA9", QStringLiteral("Café"), TTextFileForm::teUtf8, false},
    {"Utf8FourBytes", "\xF0\x9F\x98\x80", QStringLiteral("😀"), TTextFileForm::teUtf8, false},
    {"Windows1252", "Caf\xE9 \x80", QStringLiteral("Café €"), TTextFileForm::teWindows1252, false},
    {"StrayByteInUtf8", "\xC3\xA9\xE9", QStringLiteral("éé"), TTextFileForm::teUtf8, true},
    {"OverlongIsNoUtf8", "\xC0\xAF", QStringLiteral("À¯"), TTextFileForm::teWindows1252, false},
    {"SurrogateIsNoUtf8", "\xED\xA0\x80", QStringLiteral("í\u00A0€"), TTextFileForm::teWindows1252,
     false},
    {"BeyondUnicodeIsNoUtf8", "\xF4\x90\x80\x80", QString::fromUtf16(u"ô\u0090€€"),
     TTextFileForm::teWindows1252, false},
    {"CutShortAtTheEnd", "a\xC3", QStringLiteral("aÃ"), TTextFileForm::teWindows1252, false},
    {"UndefinedBytesKeepTheirCodes", "\x81\x8D\x8F\x90\x9D",
     QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D"), TTextFileForm::teWindows1252, false},
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, ValidSequencesAreUtf8AndOtherBytesWindows1252) {
    const TDecodedText Decoded = DecodeTextFile(GetParam().Bytes);
    EXPECT_EQ(Decoded.Text, GetParam().Text);
    EXPECT_EQ(Decoded.Form.Encoding, GetParam().Encoding);
    EXPECT_EQ(Decoded.Form.Repaired, GetParam().Repaired);
    // What is not repaired goes back to the same bytes.
    if (!GetParam().Repaired) {
        // The text goes in as one line, with no break added at its end. A repaired text is left
        // out because its stray E9 would come back as C3 A9.
        EXPECT_EQ(EncodeTextFile({Decoded.Text}, {Decoded.Form.Encoding, false, "\n", false}),
                  GetParam().Bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeTest, testing::ValuesIn(DecodeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TextFileTest, LineBreaksAndByteOrderMarksAreReadAndWrittenBack) {
    // The UTF-16 entries need QByteArrayLiteral, as a plain literal would end at its first zero
    // byte. Some literals are split so that the letter a is not taken as a further hex digit.
    const QByteArray Files[] = {"a\r\nb\r\n",
                                "a\nb",
                                "a\rb\r",
                                "\xEF\xBB\xBF"
                                "a\nb\n",
                                QByteArrayLiteral("\xFF\xFE"
                                                  "a\0\n\0"),
                                QByteArrayLiteral("\xFE\xFF\0a\0\r\0\n"),
                                "",
                                "one line"};
    for (const QByteArray& Bytes : Files) {
        const TDecodedText Decoded = DecodeTextFile(Bytes);
        // The pair comes first in the pattern, or each \r\n would count as two breaks.
        QStringList Lines = Decoded.Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        // Splitting "a\nb\n" leaves an empty piece after the last break. It is dropped, since the
        // form already tells the encoder to end with a break.
        if (Decoded.Form.FinalLineBreak && !Lines.isEmpty())
            Lines.removeLast();
        EXPECT_EQ(EncodeTextFile(Lines, Decoded.Form), Bytes) << Bytes.toHex().constData();
    }
    EXPECT_EQ(DecodeTextFile("no break").Form.LineBreak, QStringLiteral("\r\n"));
}

TEST(TextFileTest, AnEncodingThatCannotHoldACharacterWritesNothing) {
    TTextFileForm Form;
    Form.Encoding = TTextFileForm::teWindows1252;
    EXPECT_EQ(EncodeTextFile({QStringLiteral("€ and é")}, Form), QByteArray("\x80 and \xE9\r\n"));
    EXPECT_FALSE(EncodeTextFile({QStringLiteral("日本")}, Form));
    // Byte 80 stands for € in Windows-1252, so U+0080 has no byte of its own and would be read
    // back as €.
    EXPECT_FALSE(EncodeTextFile({QString(QChar(0x0080))}, Form));
}

} // namespace
} // namespace QV::Tests
