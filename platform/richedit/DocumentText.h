// The text of a Qt document as the text object model reads it, kept in step
// with the document's change reports so that reading it costs no copy: one
// unit per character, every paragraph mark (the last one too) as CR.
#pragma once

#include "platform/core/SysUtils.h"

#include <optional>

class QTextDocument;

namespace Platform {

class TDocumentText {
public:
    explicit TDocumentText(const QTextDocument* Document);

    // The text, with the last reported edit made in it.
    const String& Text();
    int Length() const;

    // What an edit changed: Removed units at Position gave way to Added units.
    struct TChange {
        int Position;
        int Removed;
        int Added;
    };
    // Takes the document's report of an edit and returns the part of it where
    // the text really differs; reports may cover more (a format change, for
    // instance, reports its range as replaced).
    TChange Update(int From, int Removed, int Added);

private:
    // Units [From, From + Count) of the document.
    String Read(int From, int Count) const;
    void MakePendingEdit();

    const QTextDocument* FDocument;
    String FText;
    // The last reported edit, made in FText when the text is next read. A
    // reader that shares the text read before may let go of it meanwhile,
    // and then the edit is made in place instead of in a copy of the text.
    struct TPendingEdit {
        int Position;
        int Removed;
        String Added;
    };
    std::optional<TPendingEdit> FPending;
};

} // namespace Platform
