// Tag completion in the source pane: what a typed character starts (see
// CompletionAfterTyping) is offered in a list under the caret, narrowed by
// the word typed after it; "</" offers the innermost open tag. Nothing is
// written in until the person takes an entry, with Tab or a click while the
// list offers itself, or also with Enter when they asked for it (Ctrl+Space):
// what is typed is exactly what the pane holds. Only a character the person
// types offers a list, never pasted or inserted text.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.CompletionStart.h"
#include "design/editor/QV.Design.HTML.Editor.SourceText.h"
#include "platform/controls/PopupList.h"
#include "platform/richedit/RichEdit.h"

#include <memory>
#include <optional>

namespace QV::Design::HTML {

class TTagCompletion {
public:
    TTagCompletion(Platform::TRichEdit* Edit, const THtmlVocabulary& Vocabulary);
    ~TTagCompletion();

    // From the pane's events: a character about to be typed, a change of the
    // text, a move of the caret.
    void KeyPress(QChar Key);
    void TextChanged();
    void SelectionChanged();
    // Lists what would complete the word before the caret, taking the keys
    // that move through the list and Enter too; false when there is nothing.
    bool Invoke();

    bool ListOpen() const { return FList->Active(); }
    // Whether the open list takes the key from the pane.
    bool TakesKey(quint16 Key, Platform::TShiftState Shift) const {
        return FList->TakesKey(Key, Shift);
    }
    Platform::TPopupList* List() const { return FList.get(); }
    void SetColors(Platform::TColor Background, Platform::TColor Text,
                   Platform::TColor SelectedBackground, Platform::TColor SelectedText);

private:
    void Open(const TCompletionStart& Start, const Platform::TRect& Below,
              Platform::TPopupList::TKeys Keys);
    // Narrows the list to the word typed since it opened; closes it when the
    // caret has left the word or nothing matches.
    void Narrow();
    void Accept();

    Platform::TRichEdit* FEdit;
    const THtmlVocabulary& FVocabulary;
    TSourceText FSource;
    std::unique_ptr<Platform::TPopupList> FList;

    // A typed character, until the change that puts it in the text.
    struct TTyped {
        QChar Key;
        int Position;
        int Length; // of the text before it
        // The caret before it; the text is laid out anew only after the
        // change has been reported, so this is where the list goes.
        Platform::TRect Caret;
    };
    std::optional<TTyped> FTyped;
    TCompletionStart FStart;
};

} // namespace QV::Design::HTML
