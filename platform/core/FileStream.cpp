/*
 * Creates a file with chosen permission bits and writes bytes to it, raising an exception when
 * either step fails. SaveToStream builds the whole text in memory and writes it with one
 * WriteBuffer call.
 */
#include "platform/core/FileStream.h"

#include <QFile>

namespace Platform {
namespace {

// Maps Unix bits to Qt's flags: 0640 gives owner read and write and group read, plus the matching
// user flags.
QFile::Permissions PermissionsOf(quint32 Rights) {
    constexpr std::pair<quint32, QFile::Permission> Bits[] = {
        {0400, QFile::ReadOwner}, {0200, QFile::WriteOwner}, {0100, QFile::ExeOwner},
        {040, QFile::ReadGroup},  {020, QFile::WriteGroup},  {010, QFile::ExeGroup},
        {04, QFile::ReadOther},   {02, QFile::WriteOther},   {01, QFile::ExeOther},
    };
    QFile::Permissions Result;
    for (const auto& [Bit, Permission] : Bits)
        if (Rights & Bit)
            Result |= Permission;
    // Qt keeps the owner's and the user's bits apart; on this platform they are one.
    if (Result & QFile::ReadOwner)
        Result |= QFile::ReadUser;
    if (Result & QFile::WriteOwner)
        Result |= QFile::WriteUser;
    if (Result & QFile::ExeOwner)
        Result |= QFile::ExeUser;
    return Result;
}

} // namespace

TFileStream::TFileStream(const String& AFileName, quint16 Mode, quint32 Rights)
    : FFileName(AFileName), FFile(std::make_unique<QFile>(AFileName)) {
    QIODevice::OpenMode Open = QIODevice::WriteOnly;
    // NewOnly checks for the name and creates the file in one step, so no other process can create
    // it in between.
    Open |= (Mode & fmExclusive) ? QIODevice::NewOnly : QIODevice::Truncate;
    // fmCreate spans eight bits, so the whole mask is compared; a mode with just some of them is
    // refused.
    if ((Mode & fmCreate) != fmCreate || !FFile->open(Open, PermissionsOf(Rights)))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, FFile->errorString()));
}

TFileStream::~TFileStream() = default;

void TFileStream::WriteBuffer(const QByteArray& Buffer) {
    // Flushing here lets a failed write raise an error; left to the destructor, it would go
    // unreported.
    if (FFile->write(Buffer) != Buffer.size() || !FFile->flush())
        throw EWriteError(QStringLiteral("Stream write error on \"%1\". %2")
                              .arg(FFileName, FFile->errorString()));
}

void SaveToStream(const TStrings& Strings, TFileStream& Stream, bool WriteBOM) {
    QByteArray Bytes = WriteBOM ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    Bytes += Strings.Text().toUtf8();
    Stream.WriteBuffer(Bytes);
}

} // namespace Platform
