// THtmlFindBar: the source editor's find and replace bar under the source
// pane. It selects matches in the pane, marks those in view and replaces.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.SourceText.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/TextSearch.h"
#include "platform/richedit/RichEdit.h"

namespace QV::Design::HTML {

class THtmlFindBar : public Platform::TPanel {
    Q_OBJECT
public:
    // Searches AEdit; hidden until opened.
    THtmlFindBar(Platform::TComponent* AOwner, Platform::TRichEdit* AEdit);

    Platform::TPanel* FindRow;
    Platform::TEdit* FindEdit;
    Platform::TButton* PreviousButton;
    Platform::TButton* NextButton;
    Platform::TCheckBox* MatchCase;
    Platform::TCheckBox* WholeWord;
    Platform::TCheckBox* RegularExpression;
    Platform::TButton* CloseButton;
    Platform::TPanel* ReplaceRow;
    Platform::TEdit* ReplaceEdit;
    Platform::TButton* ReplaceButton;
    Platform::TButton* ReplaceAllButton;
    Platform::TLabel* StatusLabel;
    // Marks follow edits, scrolling and the search once it fires.
    Platform::TTimer* MarkTimer;

    // Shows the bar on its page with the find box focused, filled with the
    // selected text when that is one line; with the replace box when asked.
    void Open(bool AReplace);
    // Hides the bar, clears its marks and gives the source pane the focus.
    void Close();
    bool HasFocus() const;

    // Select the next or previous match of the search in the bar, whether
    // it is shown or not; false when there is none.
    bool FindNext();
    bool FindPrevious();
    // Replaces the selection when it is a match, then finds the next one.
    void Replace();
    // Replaces every match in one step that undo takes back.
    void ReplaceAll();

    // The dialog's key preview hands each key here first: Ctrl+F, Ctrl+H,
    // F3, Shift+F3, and Escape while the bar has the focus. True when taken.
    bool FormKey(quint16 Key, Platform::TShiftState Shift);
    // The source pane changed or scrolled: the marks are redone shortly.
    void SourceChanged();
    void SetColors(Platform::TColor Match, Platform::TColor Text, Platform::TColor Error);

private:
    void SearchChanged();
    bool Find(bool Forward);
    void Select(const Platform::TTextMatch& Match, int TextLength);
    void UpdateMarks();
    void ShowStatus(const Platform::String& Message, bool Problem = false);
    void ShowPage();

    Platform::TRichEdit* FEdit;
    TSourceText FSource;
    Platform::TTextSearch FSearch;
    Platform::TColor FMatchColor = Platform::clYellow;
    Platform::TColor FTextColor = Platform::clWindowText;
    Platform::TColor FErrorColor = Platform::clRed;
    bool FProblem = false;
};

} // namespace QV::Design::HTML
