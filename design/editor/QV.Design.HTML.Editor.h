// The modal HTML source editor: a source pane with tag snippets, file open
// and save, clipboard, colour insertion, line numbers, and a rendered preview
// on its own page and, live, beside the source.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.Find.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.h"
#include "library/QVHTMLListBox.h"
#include "library/QVHTMLView.h"
#include "library/QVIdeTheming.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/richedit/LineNumbers.h"
#include "platform/richedit/RichEdit.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace QV::Design::HTML {

using Platform::String;
using Platform::TObject;

class TTagCompletion;
class TTagMatcher;

class TfrmQVHTMLEditor : public Platform::TForm {
    Q_OBJECT
public:
    explicit TfrmQVHTMLEditor(Platform::TComponent* AOwner);
    ~TfrmQVHTMLEditor() override;

    // Runs a new dialog on an empty source; the confirmed text, else "".
    static String Execute();

    Platform::TToolBar* ToolBar1;
    Platform::TToolButton* OpenBtn;
    Platform::TToolButton* SaveBtn;
    Platform::TToolButton* ToolButton4;
    Platform::TToolButton* CutBtn;
    Platform::TToolButton* CopyBtn;
    Platform::TToolButton* PasteBtn;
    Platform::TToolButton* ToolButton1;
    Platform::TToolButton* ColorBtn;
    Platform::TPageControl* Tabs;
    Platform::TTabSheet* EditorPage;
    Library::TQVHTMLListBox* TagList;
    Platform::TSplitter* Splitter;
    Platform::TLineNumbers* LineNumbers;
    Platform::TShape* MemoMarginShape;
    Platform::TRichEdit* HtmlEdit;
    THtmlFindBar* FindBar;
    Platform::TCheckBox* LivePreviewBox;
    Platform::TSplitter* LiveSplitter;
    Library::TQVHTMLView* LivePreview;
    Platform::TTimer* LiveTimer;
    Platform::TTabSheet* PreviewPage;
    Platform::TPanel* PreviewPanel;
    Library::TQVHTMLView* Preview;
    Platform::TCheckBox* WordWrap;
    Platform::TPanel* EditPanel;
    Platform::TButton* OKButton;
    Platform::TButton* CancelButton;
    Platform::TButton* EditorXButton;
    Platform::TOpenDialog* OpenDialog;
    Platform::TSaveDialog* SaveDialog;
    Platform::TColorDialog* ColorDialog;
    Platform::TImageList* ToolbarImages;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, quint16& Key, Platform::TShiftState Shift);
    void OpenClick(TObject* Sender);
    void SaveClick(TObject* Sender);
    void CutClick(TObject* Sender);
    void CopyClick(TObject* Sender);
    void PasteClick(TObject* Sender);
    void PreviewPageShow(TObject* Sender);
    void WordWrapClick(TObject* Sender);
    void EditorXClick(TObject* Sender);
    void TagListDblClick(TObject* Sender);
    void ColorBtnClick(TObject* Sender);
    void HtmlEditChange(TObject* Sender);
    void HtmlEditSelectionChange(TObject* Sender);
    void HtmlEditKeyPress(TObject* Sender, QChar& Key);
    void LivePreviewBoxClick(TObject* Sender);
    void LiveTimerTimer(TObject* Sender);
    void HtmlEditScroll(TObject* Sender);
    // Asks for a line number and puts the caret at the start of that line.
    void GoToLine();
    // Selects Length characters from Column of Line (1-based) once the
    // dialog shows, where they are in view.
    void SelectOnShow(int Line, int Column, int Length);

private:
    using TAction = std::shared_ptr<std::function<void()>>;

    void CreateComponents();
    // Lines as the line numbers beside the pane count them, and where line
    // Line (1-based, kept within them) starts.
    int LineCount() const;
    int LineStart(int Line) const;
    void CreateLivePreview();
    void LivePreviewSourceChanged();
    void RefreshLivePreview();
    void IdeThemeChanged(Library::TQVIdeTheming* Theming);
    void InitActions();
    void PerformAction(const String& AHtml);
    void ColorAction();

    Library::TQVIdeTheming* FTheming = nullptr;
    std::unique_ptr<std::map<String, TAction>> FActions;
    std::unique_ptr<THtmlHighlighter> FSyntax;
    std::unique_ptr<TTagCompletion> FCompletion;
    std::unique_ptr<TTagMatcher> FTagMatch;
    bool FShownBefore = false;
    struct TPlace {
        int Line, Column, Length;
    };
    std::optional<TPlace> FShowPlace;
};

} // namespace QV::Design::HTML
