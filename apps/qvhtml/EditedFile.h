// The file that qvhtml edit works on: its lines, the form they came in and
// the bytes they were read from or last written as, so that a text saved
// unchanged gives the same bytes and a changed one keeps the file's form.
#pragma once

#include "platform/core/Classes.h"
#include "platform/core/TextFile.h"

namespace QV::Apps {

class TEditedFile {
public:
    // Raises EFOpenError.
    void Load(const Platform::String& FileName);
    const Platform::TStringList& Lines() const { return FLines; }
    const Platform::TTextFileForm& Form() const { return FForm; }
    // Writes Lines to FileName, replacing it atomically; true when the file's
    // encoding cannot hold them and they were written as UTF-8 instead.
    // Raises EFCreateError.
    bool Save(const Platform::String& FileName, const QStringList& Lines);

private:
    Platform::TStringList FLines;
    Platform::TTextFileForm FForm;
    QByteArray FBytes;
    bool FRead = false;
};

} // namespace QV::Apps
