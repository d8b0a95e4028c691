/*
 * Turns a file's bytes into text plus a record of their form, and lines plus such a record into
 * bytes again. Decoding settles the encoding first, from a mark or by walking the bytes, and reads
 * the line breaks off the finished text, since they can only be told once it is decoded. Both
 * directions share one table for the bytes 0x80 to 0x9F, so a character decoded through it is
 * found again when encoding.
 */
#include "platform/core/TextFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Platform {
namespace {

// Windows-1252 where it differs from Latin-1 (bytes 0x80 to 0x9F). The five
// bytes it leaves undefined keep their C1 control characters, so that every
// byte of a file survives the round trip.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80 to 0x9F the byte is its own character code; 0x80 itself gives U+20AC, the euro
// sign.
QChar Cp1252Char(unsigned char B) {
    return QChar(B >= 0x80 && B < 0xA0 ? Cp1252High[B - 0x80] : char16_t(B));
}

// The length of the valid UTF-8 sequence at Bytes[At] that is longer than
// one byte; 0 when none starts there (overlong forms, surrogates and code
// points beyond U+10FFFF are not valid).
int Utf8SequenceAt(QByteArrayView Bytes, qsizetype At) {
    const auto Byte = [&](qsizetype I) { return static_cast<unsigned char>(Bytes[I]); };
    const unsigned char Lead = Byte(At);
    int Length = 0;
    char32_t Code = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards only codes beyond U+10FFFF;
    // these and a lone continuation byte get 0.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
        Length = 2;
        Code = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
        Length = 3;
        Code = Lead & 0x0F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
        Length = 4;
        Code = Lead & 0x07;
    } else {
        return 0;
    }
    if (At + Length > Bytes.size())
        return 0;
    for (int I = 1; I < Length; ++I) {
        const unsigned char Next = Byte(At + I);
        if ((Next & 0xC0) != 0x80)
            return 0;
        Code = (Code << 6) | (Next & 0x3F);
    }
    // Indexed by Length: the smallest code that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    const char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (Code < Least[Length] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return 0;
    return Length;
}

String LineBreakOf(QStringView Text) {
    for (qsizetype I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'\n')
            return QStringLiteral("\n");
        if (Text[I] == u'\r')
            return I + 1 < Text.size() && Text[I + 1] == u'\n' ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

} // namespace

TDecodedText DecodeTextFile(const QByteArray& Bytes) {
    TDecodedText Result;
    TTextFileForm& Form = Result.Form;
    auto Decode = [&](QStringConverter::Encoding Encoding, qsizetype Skip) {
        QStringDecoder Decoder(Encoding, QStringConverter::Flag::Stateless);
        Form.ByteOrderMark = Skip > 0;
        // The decoder yields a proxy that refers back to it, so the String is built here, before
        // Decoder goes out of scope.
        return String(Decoder(QByteArrayView(Bytes).sliced(Skip)));
    };
    if (Bytes.startsWith("\xEF\xBB\xBF")) {
        Result.Text = Decode(QStringConverter::Utf8, 3);
    } else if (Bytes.startsWith("\xFF\xFE")) {
        Form.Encoding = TTextFileForm::teUtf16LE;
        Result.Text = Decode(QStringConverter::Utf16LE, 2);
    } else if (Bytes.startsWith("\xFE\xFF")) {
        Form.Encoding = TTextFileForm::teUtf16BE;
        Result.Text = Decode(QStringConverter::Utf16BE, 2);
    } else {
        // Each valid sequence is read as UTF-8 and each stray byte as
        // Windows-1252, so that neither kind turns into replacement characters.
        bool Stray = false;
        bool MultiByte = false;
        String& Text = Result.Text;
        Text.reserve(Bytes.size());
        // Start of the ASCII run not yet copied; a run is appended whole when a high byte or the
        // end is reached.
        qsizetype Plain = 0;
        for (qsizetype I = 0; I < Bytes.size();) {
            const auto B = static_cast<unsigned char>(Bytes[I]);
            if (B < 0x80) {
                ++I;
                continue;
            }
            Text += QString::fromLatin1(Bytes.constData() + Plain, I - Plain);
            if (const int Length = Utf8SequenceAt(Bytes, I)) {
                Text += QString::fromUtf8(Bytes.constData() + I, Length);
                MultiByte = true;
                I += Length;
            } else {
                Text += Cp1252Char(B);
                Stray = true;
                ++I;
            }
            Plain = I;
        }
        Text += QString::fromLatin1(Bytes.constData() + Plain, Bytes.size() - Plain);
        // A lone E9 gives Windows-1252; C3 A9 and a lone E9 in one file stay UTF-8, marked
        // repaired; pure ASCII stays UTF-8, unrepaired.
        if (Stray && !MultiByte)
            Form.Encoding = TTextFileForm::teWindows1252;
        Form.Repaired = Stray && MultiByte;
    }
    Form.LineBreak = LineBreakOf(Result.Text);
    // Empty text counts as ended, so lines later put into an empty file get a final break. U+2028
    // and U+2029 count here although LineBreakOf passes over them.
    Form.FinalLineBreak = Result.Text.isEmpty() || Result.Text.endsWith(u'\n') ||
                          Result.Text.endsWith(u'\r') ||
                          Result.Text.endsWith(QChar::LineSeparator) ||
                          Result.Text.endsWith(QChar::ParagraphSeparator);
    return Result;
}

std::optional<QByteArray> EncodeTextFile(const QStringList& Lines, const TTextFileForm& Form) {
    String Text = Lines.join(Form.LineBreak);
    // No lines give no break, so an empty file stays empty, while one empty line is written as a
    // single break.
    if (Form.FinalLineBreak && !Lines.isEmpty())
        Text += Form.LineBreak;
    QByteArray Bytes;
    switch (Form.Encoding) {
    case TTextFileForm::teWindows1252: {
        Bytes.reserve(Text.size());
        for (const QChar C : Text) {
            const char16_t U = C.unicode();
            if (U < 0x80 || (U >= 0xA0 && U <= 0xFF)) {
                Bytes += char(U);
                continue;
            }
            // The position in the table gives the byte: U+2019 stands at 18 and becomes 0x92.
            // U+0080 is not in the table, so it makes the whole encoding fail.
            const char16_t* Found = std::find(std::begin(Cp1252High), std::end(Cp1252High), U);
            if (Found == std::end(Cp1252High))
                return std::nullopt;
            Bytes += char(0x80 + (Found - std::begin(Cp1252High)));
        }
        return Bytes;
    }
    case TTextFileForm::teUtf16LE:
    case TTextFileForm::teUtf16BE: {
        const bool Little = Form.Encoding == TTextFileForm::teUtf16LE;
        QStringEncoder Encoder(Little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        // Encoder is not asked to write a mark, so it goes in front by hand.
        if (Form.ByteOrderMark)
            Bytes = Little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        Bytes += QByteArray(Encoder(Text));
        return Bytes;
    }
    case TTextFileForm::teUtf8:
        break;
    }
    if (Form.ByteOrderMark)
        Bytes = QByteArray("\xEF\xBB\xBF", 3);
    Bytes += Text.toUtf8();
    return Bytes;
}

} // namespace Platform
