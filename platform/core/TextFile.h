// How a text file's bytes hold its text: the encoding, the byte-order mark
// and the line breaks, read off a file so that the text can be written back
// in the form it came in.
#pragma once

#include "platform/core/SysUtils.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace Platform {

struct TTextFileForm {
    enum TEncoding { teUtf8, teUtf16LE, teUtf16BE, teWindows1252 };
    TEncoding Encoding = teUtf8;
    bool ByteOrderMark = false;
    // The file's first line break; CR LF for a file that has none.
    String LineBreak = QStringLiteral("\r\n");
    // The last line ends with a line break.
    bool FinalLineBreak = true;
    // UTF-8 with stray bytes that are not: those were read as Windows-1252
    // characters, and the text is written back as UTF-8 throughout.
    bool Repaired = false;

    friend bool operator==(const TTextFileForm&, const TTextFileForm&) = default;
};

struct TDecodedText {
    String Text;
    TTextFileForm Form;
};

// A UTF-8 or UTF-16 byte-order mark selects the encoding. Without one, valid
// UTF-8 is UTF-8; bytes that are no part of a valid UTF-8 sequence are read as
// Windows-1252, and the file is Windows-1252 when no multi-byte UTF-8 sequence
// stands in it, else UTF-8 repaired.
TDecodedText DecodeTextFile(const QByteArray& Bytes);

// Lines joined by Form's line break (after the last one too when Form says
// so), in Form's encoding with its byte-order mark; nothing when Form's
// encoding cannot hold a character of them.
std::optional<QByteArray> EncodeTextFile(const QStringList& Lines, const TTextFileForm& Form);

} // namespace Platform
