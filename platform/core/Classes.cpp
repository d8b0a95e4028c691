/*
 * Builds component ownership on QObject parents and moves string lists to and from text and files.
 * Loading decodes the bytes and splits the text into lines; saving joins the lines, encodes them
 * as UTF-8 and hands them to WriteFileAtomically. A list whose lines contain no breaks survives
 * Text followed by SetText unchanged, because SplitLines drops just the final break that Text
 * adds.
 */
#include "platform/core/Classes.h"

#include "platform/core/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Platform {

TComponent::TComponent(TComponent* AOwner) : QObject(AOwner) {}

TComponent::~TComponent() = default;

// Gives nullptr for a parent that is no component, as for no parent at all.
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
        // In "a\r\nb" the LF is skipped here, or it would add an empty line between a and b.
        if (C == QLatin1Char('\r') && I + 1 < N && P[I + 1] == QLatin1Char('\n'))
            ++I;
        Start = I + 1;
    }
    // "a\n" leaves Start equal to N, so nothing is added; "a\n\n" gives "a" and one empty line.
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

String DecodeText(const QByteArray& Bytes) {
    return DecodeTextFile(Bytes).Text;
}

QByteArray ReadFileBytes(const String& FileName) {
    QFile File(FileName);
    if (QFileInfo(FileName).isDir())
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". It is a directory").arg(FileName));
    if (!File.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, File.errorString()));
    // readAll returns what it got before a failure, so only the error state tells a short read
    // from a complete one.
    QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        throw EFOpenError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, File.errorString()));
    return Bytes;
}

void TStrings::LoadFromFile(const String& FileName) {
    SetText(DecodeText(ReadFileBytes(FileName)));
}

void WriteFileAtomically(const String& FileName, const QByteArray& Bytes) {
    QString Target = FileName;
    const QFileInfo Info(FileName);
    // The content goes to the file the link names, even when that file does not exist yet.
    if (Info.isSymLink())
        Target = Info.symLinkTarget();
    auto Fail = [&](const QString& Reason) {
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, Reason));
    };
    QSaveFile File(Target);
    if (!File.open(QIODevice::WriteOnly))
        Fail(File.errorString());
    if (File.write(Bytes) != Bytes.size() || !File.flush()) {
        // Read first, since cancelWriting puts its own error text in place of this one.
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
