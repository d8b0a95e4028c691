// The library's HTML string list: the type of every published property that
// holds HTML as lines. Changes are reported to the owning control.
#pragma once

#include "platform/core/Classes.h"

#include <QMetaType>

namespace QV::Library {

using Platform::String;

// Whole text in and out: written text is split at CR LF, CR or LF; read
// text has every line followed by CR LF.
class TQVHTMLStrings : public Platform::TStringList {
public:
    TQVHTMLStrings();

    void Clear() override;
    void Add(const String& S) override;
    void SetText(const String& Value) override;
    void Assign(const Platform::TStrings& Source) override;

    // Between the two, changes are collected into one notification.
    void BeginUpdate();
    void EndUpdate();

    Platform::TNotifyEvent OnChange;

private:
    void Changed();

    int FUpdateCount = 0;
    bool FChangedWhileUpdating = false;
};

} // namespace QV::Library

Q_DECLARE_METATYPE(QV::Library::TQVHTMLStrings*)
