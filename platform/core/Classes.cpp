#include "platform/core/Classes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace Platform {

TComponent::TComponent(TComponent* AOwner) : QObject(AOwner) {}

TComponent::~TComponent() = default;

TComponent* TComponent::Owner() const {
    return qobject_cast<TComponent*>(parent());
}

QStringList SplitLines(const String& Text) {
    QStringList Lines;
    qsizetype Start = 0;
    const qsizetype N = Text.size();
    const QChar* P = Text.constData();
    for (qsizetype I = 0; I < N; ++I) {
        const QChar C = P[I];
        if (!IsLineBreak(C))
            continue;
        Lines.append(Text.mid(Start, I - Start));
        if (C == QLatin1Char('\r') && I + 1 < N && P[I + 1] == QLatin1Char('\n'))
            ++I;
        Start = I + 1;
    }
    if (Start < N)
        Lines.append(Text.mid(Start));
    return Lines;
}

String TStrings::Text() const {
    String Result;
    const int N = Count();
    for (int I = 0; I < N; ++I) {
        Result += Get(I);
        Result += sLineBreak;
    }
    return Result;
}

void TStrings::SetText(const String& Value) {
    Clear();
    for (const String& Line : SplitLines(Value))
        Add(Line);
}

void TStrings::Assign(const TStrings& Source) {
    Clear();
    for (int I = 0; I < Source.Count(); ++I)
        Add(Source.Get(I));
}

namespace {

// Windows-1252 where it differs from Latin-1 (bytes 0x80 to 0x9F). The five
// bytes it leaves undefined keep their C1 control characters, so that every
// byte of a file survives the round trip.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

String DecodeCp1252(QByteArrayView Bytes) {
    String Text(Bytes.size(), Qt::Uninitialized);
    QChar* Out = Text.data();
    for (const char C : Bytes) {
        const auto B = static_cast<unsigned char>(C);
        *Out++ = QChar(B >= 0x80 && B < 0xA0 ? Cp1252High[B - 0x80] : char16_t(B));
    }
    return Text;
}

} // namespace

String DecodeText(const QByteArray& Bytes) {
    auto Decode = [&](QStringConverter::Encoding Encoding, qsizetype Skip) {
        QStringDecoder Decoder(Encoding, QStringConverter::Flag::Stateless);
        return String(Decoder(QByteArrayView(Bytes).sliced(Skip)));
    };
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        return Decode(QStringConverter::Utf8, 3);
    if (Bytes.startsWith("\xFF\xFE"))
        return Decode(QStringConverter::Utf16LE, 2);
    if (Bytes.startsWith("\xFE\xFF"))
        return Decode(QStringConverter::Utf16BE, 2);
    // Without a byte-order mark only valid UTF-8 is read as UTF-8; anything
    // else is an 8-bit file, whose bytes must not turn into replacement
    // characters.
    QStringDecoder Utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    String Text = Utf8(Bytes);
    if (!Utf8.hasError())
        return Text;
    return DecodeCp1252(Bytes);
}

void TStrings::LoadFromFile(const String& FileName) {
    QFile File(FileName);
    if (QFileInfo(FileName).isDir())
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". It is a directory").arg(FileName));
    if (!File.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, File.errorString()));
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        throw EFOpenError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, File.errorString()));
    SetText(DecodeText(Bytes));
}

void WriteFileAtomically(const String& FileName, const QByteArray& Bytes) {
    QString Target = FileName;
    const QFileInfo Info(FileName);
    if (Info.isSymLink())
        Target = Info.symLinkTarget();
    auto Fail = [&](const QString& Reason) {
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, Reason));
    };
    QSaveFile File(Target);
    if (!File.open(QIODevice::WriteOnly))
        Fail(File.errorString());
    if (File.write(Bytes) != Bytes.size() || !File.flush()) {
        const QString Reason = File.errorString();
        File.cancelWriting();
        Fail(Reason);
    }
    if (!File.commit())
        Fail(File.errorString());
}

void TStrings::SaveToFile(const String& FileName) const {
    WriteFileAtomically(FileName, Text().toUtf8());
}

} // namespace Platform
