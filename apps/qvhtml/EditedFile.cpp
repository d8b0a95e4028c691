/*
 * Reads a text file into lines and writes lines back, reusing the bytes it holds when the lines
 * are unchanged.
 */
#include "apps/qvhtml/EditedFile.h"

namespace QV::Apps {

using namespace Platform;

void TEditedFile::Load(const String& FileName) {
    FBytes = ReadFileBytes(FileName);
    TDecodedText Decoded = DecodeTextFile(FBytes);
    FLines.SetText(Decoded.Text);
    FForm = Decoded.Form;
    FRead = true;
}

bool TEditedFile::Save(const String& FileName, const QStringList& Lines) {
    bool AsUtf8 = false;
    // Before any Load or Save there are no bytes to reuse, so even an empty text is encoded.
    if (!FRead || Lines != FLines.Items()) {
        std::optional<QByteArray> Bytes = EncodeTextFile(Lines, FForm);
        if (!Bytes) {
            // This form is kept, so later saves start from UTF-8.
            FForm.Encoding = TTextFileForm::teUtf8;
            Bytes = EncodeTextFile(Lines, FForm);
            AsUtf8 = true;
        }
        FBytes = *Bytes;
    }
    WriteFileAtomically(FileName, FBytes);
    FLines.Clear();
    for (const String& Line : Lines)
        FLines.Add(Line);
    FForm.Repaired = false;
    FRead = true;
    return AsUtf8;
}

} // namespace QV::Apps
