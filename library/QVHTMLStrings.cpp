/*
 * A string list that reports its edits through OnChange, with nested updates merged into one
 * report. It also registers its pointer type when the program or library loads.
 */
#include "library/QVHTMLStrings.h"

#include "platform/core/ObjectMetaType.h"

namespace QV::Library {
namespace {

void RegisterStringsType() {
    Platform::RegisterObjectPointerType<TQVHTMLStrings>();
}
Q_CONSTRUCTOR_FUNCTION(RegisterStringsType)

} // namespace

TQVHTMLStrings::TQVHTMLStrings() = default;

void TQVHTMLStrings::Clear() {
    TStringList::Clear();
    Changed();
}

void TQVHTMLStrings::Add(const String& S) {
    TStringList::Add(S);
    Changed();
}

void TQVHTMLStrings::SetText(const String& Value) {
    TStringList::SetText(Value);
    Changed();
}

void TQVHTMLStrings::Assign(const Platform::TStrings& Source) {
    BeginUpdate();
    try {
        TStringList::Assign(Source);
    } catch (...) {
        // Without this the count would stay above 0 after a failure and later changes would go
        // unreported.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TQVHTMLStrings::BeginUpdate() {
    ++FUpdateCount;
}

void TQVHTMLStrings::EndUpdate() {
    // Only the outermost call reports. The flag is cleared first, so a handler that starts another
    // update finds it false.
    if (--FUpdateCount == 0 && std::exchange(FChangedWhileUpdating, false))
        Changed();
}

void TQVHTMLStrings::Changed() {
    if (FUpdateCount > 0) {
        FChangedWhileUpdating = true;
        return;
    }
    if (OnChange)
        OnChange(this);
}

} // namespace QV::Library
