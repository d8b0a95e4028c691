// File streams for writing a new file as a sequence of bytes. With
// fmExclusive, fmCreate fails on any existing name, a symbolic link
// included, instead of truncating what is there.
#pragma once

#include "platform/core/Classes.h"

#include <memory>

class QFile;

namespace Platform {

constexpr quint16 fmExclusive = 0x0004;
constexpr quint16 fmCreate = 0xFF00;

class TFileStream : public TObject {
public:
    // Mode is fmCreate, optionally with fmExclusive; Rights are the
    // permission bits (0600: owner only) of the new file. Raises EFCreateError.
    TFileStream(const String& AFileName, quint16 Mode, quint32 Rights = 0666);
    ~TFileStream() override;

    // Writes all of Buffer; raises EWriteError.
    void WriteBuffer(const QByteArray& Buffer);

private:
    String FFileName;
    std::unique_ptr<QFile> FFile;
};

// Writes the lines in the string lists' file format (every line followed by
// CR LF) in UTF-8, after a byte-order mark when WriteBOM is set.
void SaveToStream(const TStrings& Strings, TFileStream& Stream, bool WriteBOM);

} // namespace Platform
