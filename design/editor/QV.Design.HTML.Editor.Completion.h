// Tag completion in the source pane: what a typed character starts (see
// CompletionAfterTyping) is listed under the caret and narrowed by the word
// typed after it, and the chosen entry is written in; "</" is closed at once.
// Only a character the person types starts it, never pasted or inserted text.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.CompletionStart.h"
#include "design/editor/QV.Design.HTML.Editor.SourceText.h"
#include "platform/controls/ExtCtrls.h"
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

    bool ListOpen() const { return FList->Active(); }
    Platform::TPopupList* List() const { return FList.get(); }
    void SetColors(Platform::TColor Background, Platform::TColor Text,
                   Platform::TColor SelectedBackground, Platform::TColor SelectedText);

private:
    void Open(const TCompletionStart& Start, const Platform::TRect& Below);
    // Narrows the list to the word typed since it opened; closes it when the
    // caret has left the word or nothing matches.
    void Narrow();
    void Accept();
    void CloseTag();

    Platform::TRichEdit* FEdit;
    const THtmlVocabulary& FVocabulary;
    TSourceText FSource;
    std::unique_ptr<Platform::TPopupList> FList;
    // Closes "</" once the control is done with the keystroke.
    std::unique_ptr<Platform::TTimer> FCloseTimer;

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
