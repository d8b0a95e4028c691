// The text object model of a rich edit's window, over its Qt document. Text
// colours live in an overlay on the document (see TColorOverlay), so that
// colouring is never part of the text or of its undo history.
#pragma once

#include "platform/richedit/TextObjectModel.h"

#include <QPointer>
#include <memory>

class QRect;
class QTextDocument;
class QTextEdit;

namespace Platform {

class TColorOverlay;
class TDocumentText;

class TRichEditDocument final : public ITextDocument,
                                public std::enable_shared_from_this<TRichEditDocument> {
public:
    explicit TRichEditDocument(QTextEdit* Editor);
    ~TRichEditDocument() override;

    // The window is gone: every later call fails with CO_E_RELEASED.
    void Detach();
    bool Attached() const { return FAttached; }

    // The control hands on its document's change report before anyone else
    // hears of the change.
    void ContentsChanged(int From, int Removed, int Added);
    // Until EndChange, colours set are laid out with the reported change of
    // Added characters at From.
    void BeginChange(int From, int Added);
    void EndChange();
    // Part of the editor's viewport is about to be painted.
    void PreparePaint(const QRect& Rect);

    HRESULT Range(qint32 cpActive, qint32 cpAnchor, std::shared_ptr<ITextRange>* ppRange) override;
    HRESULT Freeze(qint32* pCount) override;
    HRESULT Unfreeze(qint32* pCount) override;
    HRESULT Undo(qint32 Count, qint32* pCount) override;

    // Colours never enter the undo history, so a suspension has nothing to
    // hold back; it is kept for those who ask.
    bool UndoSuspended() const { return FUndoSuspended; }

    // For the ranges and fonts of this document; attached only.
    int StoryLength() const { return FLength; }
    String Text(int Start, int End);
    qint32 ForeColor(int Start, int End);
    void SetForeColor(int Start, int End, qint32 Color);

private:
    // The colour of characters without one of their own in the overlay.
    qint32 AutoColor(int Start, int End);
    bool DocumentHasColors();
    // The colour of [Start, End) in the document's own character formats.
    qint32 DocumentColor(int Start, int End) const;

    QPointer<QTextEdit> FEditor;
    QPointer<QTextDocument> FDocument;
    std::unique_ptr<TDocumentText> FText;
    std::unique_ptr<TColorOverlay> FOverlay;
    // Read for every run of a colouring pass, so kept at hand.
    bool FAttached = true;
    int FLength = 0;
    int FFreezeCount = 0;
    bool FUndoSuspended = false;
    // Whether any character format of the document has a colour; unknown
    // after every change.
    bool FDocumentColorsKnown = false;
    bool FDocumentHasColors = false;
};

} // namespace Platform
