/*
 * Keeps a copy of the document's text and narrows each change report to the units that differ.
 * Update compares the old units held with those now in the document and stores the difference as a
 * pending edit, which the next Text or Update makes in the copy.
 */
#include "platform/richedit/DocumentText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace Platform {

TDocumentText::TDocumentText(const QTextDocument* Document)
    : FDocument(Document), FText(Read(0, Document->characterCount())) {}

// Block.text() leaves out the paragraph mark, so a CR is added after each block whose end the
// range passes. For paragraphs "ab" and "c", Read(1, 3) gives b, CR, c.
String TDocumentText::Read(int From, int Count) const {
    String Result;
    Result.reserve(Count);
    const int End = From + Count;
    int Position = From;
    for (QTextBlock Block = FDocument->findBlock(From); Block.isValid() && Position < End;
         Block = Block.next()) {
        const int BlockStart = Block.position();
        const String Text = Block.text();
        const int TextEnd = BlockStart + int(Text.size());
        if (Position < TextEnd) {
            const int Take = std::min(End, TextEnd) - Position;
            Result += QStringView(Text).mid(Position - BlockStart, Take);
            Position += Take;
        }
        if (Position < End && Position == TextEnd) {
            Result += QLatin1Char('\r');
            ++Position;
        }
    }
    return Result;
}

const String& TDocumentText::Text() {
    MakePendingEdit();
    return FText;
}

int TDocumentText::Length() const {
    const int Length = int(FText.size());
    return FPending ? Length - FPending->Removed + int(FPending->Added.size()) : Length;
}

void TDocumentText::MakePendingEdit() {
    if (!FPending)
        return;
    FText.replace(FPending->Position, FPending->Removed, FPending->Added);
    FPending.reset();
}

TDocumentText::TChange TDocumentText::Update(int From, int Removed, int Added) {
    // The new report counts from the text after the previous edit, so that edit has to be in FText
    // first.
    MakePendingEdit();
    const int NewLength = FDocument->characterCount();
    if (From < 0 || Removed < 0 || Added < 0 || From + Removed > FText.size() ||
        From + Added > NewLength || FText.size() - Removed + Added != NewLength) {
        // Not a report of one edit against the text held: read it afresh.
        FText = Read(0, NewLength);
        return {From, Removed, Added};
    }
    const String New = Read(From, Added);
    const QStringView Old = QStringView(FText).mid(From, Removed);
    int Same = 0;
    const int Shorter = std::min(Removed, Added);
    while (Same < Shorter && Old[Same] == New[Same])
        ++Same;
    int SameEnd = 0;
    // The common end may only use units the common start left over, or both would claim the same
    // ones. Old "aa" against new "aaa" gives Same 2 and SameEnd 0: one unit added at From + 2.
    while (SameEnd < Shorter - Same && Old[Removed - 1 - SameEnd] == New[Added - 1 - SameEnd])
        ++SameEnd;
    const TChange Change{From + Same, Removed - Same - SameEnd, Added - Same - SameEnd};
    FPending = TPendingEdit{Change.Position, Change.Removed, New.mid(Same, Change.Added)};
    return Change;
}

} // namespace Platform
