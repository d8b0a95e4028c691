// File streams: a file opened or created as a sequence of bytes. With
// fmExclusive, fmCreate makes a new file and fails on any existing name, a
// symbolic link included, instead of opening or truncating it.
#pragma once

#include "platform/Classes.h"

#include <memory>

class QFile;

namespace Platform {

constexpr quint16 fmOpenRead = 0x0000;
constexpr quint16 fmOpenWrite = 0x0001;
constexpr quint16 fmOpenReadWrite = 0x0002;
constexpr quint16 fmExclusive = 0x0004;
constexpr quint16 fmCreate = 0xFF00;

class TFileStream : public TObject {
public:
    // Rights are the permission bits (0600: owner only) of a created file.
    // Raises EFCreateError or EFOpenError.
    TFileStream(const String& AFileName, quint16 Mode, quint32 Rights = 0666);
    ~TFileStream() override;

    // Writes all of Buffer; raises EWriteError.
    void WriteBuffer(const QByteArray& Buffer);
    qint64 Size() const;
    const String& FileName() const { return FFileName; }

private:
    String FFileName;
    std::unique_ptr<QFile> FFile;
};

// Writes the lines in the string lists' file format (every line followed by
// CR LF) in UTF-8, after a byte-order mark when WriteBOM is set.
void SaveToStream(const TStrings& Strings, TFileStream& Stream, bool WriteBOM);

} // namespace Platform
