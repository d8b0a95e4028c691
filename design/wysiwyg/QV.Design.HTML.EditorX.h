// The WYSIWYG HTML editor: a modal dialog that loads HTML into an editable
// browser document and hands back the inner HTML of the document's body.
#pragma once

#include "design/wysiwyg/QV.Design.HTML.EditorX.Merge.h"
#include "library/QVIdeTheming.h"
#include "platform/browser/MSHTML.h"
#include "platform/browser/WebBrowser.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/ComCtrls.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdActns.h"
#include "platform/controls/StdCtrls.h"

#include <functional>
#include <memory>
#include <optional>

namespace QV::Design::HTML {

using Platform::String;
using Platform::TObject;

class TQVHTMLWysiwygEditDlg : public Platform::TForm {
    Q_OBJECT
public:
    explicit TQVHTMLWysiwygEditDlg(Platform::TComponent* AOwner);
    ~TQVHTMLWysiwygEditDlg() override;

    // Loads the whole HTML text as the browser's editable document. Called
    // once, after construction and before the dialog is shown.
    void EditText(const String& Text);
    // The inner HTML of the current document's body, for a confirmed dialog,
    // between what the loaded text had outside the body (EditorX::OutsideBody).
    String GetText();
    // What OK gives back: the edits carried onto the text as it was given
    // (or opened), which keeps its own way of writing everything else; the
    // engine's text after File > New.
    String MergedText();
    // The differences between the text as given and MergedText, one block
    // per change, with a word on changes that needed the engine's text.
    String ChangesReport();

    Platform::TToolBar* tlb_Edit;
    Platform::TToolButton* ToolButton5;
    Platform::TToolButton* ToolButton2;
    Platform::TToolButton* btnIndentRight;
    Platform::TToolButton* btnIndentLeft;
    Platform::TToolButton* btnBulletedList;
    Platform::TToolButton* btnNumberedList;
    Platform::TToolButton* btnAlignLeft;
    Platform::TToolButton* btnAlignCenter;
    Platform::TToolButton* btnAlignRight;
    Platform::TToolButton* btnBold;
    Platform::TToolButton* btnItalic;
    Platform::TToolButton* btnUnderline;
    Platform::TToolButton* btnBGColor;
    Platform::TToolButton* btnFGColor;
    Platform::TToolButton* btnCut;
    Platform::TToolButton* btnCopy;
    Platform::TToolButton* btnPaste;
    Platform::TToolButton* btnFind;
    Platform::TToolButton* btnUndo;
    Platform::TToolButton* btnRedo;
    Platform::TToolButton* btnInsertLink;
    Platform::TToolButton* btnInsertImage;
    Platform::TToolButton* btnChanges;
    Platform::TWebBrowser* wbBrowser;
    Platform::TPanel* Panel1;
    Platform::TButton* OKButton;
    Platform::TButton* CancelButton;
    Platform::TImageList* ImageList1;
    Platform::TColorDialog* ColorDialog;
    Platform::TActionList* ActionList1;
    Platform::TFileOpen* FileOpen1;
    Platform::TAction* Action1;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void wbBrowserDocumentComplete(TObject* ASender, TObject* pDisp,
                                   const Platform::OleVariant& URL);
    void FileOpen1Accept(TObject* Sender);
    void Action1Execute(TObject* Sender);

    void btnIndentRightClick(TObject* Sender);
    void btnIndentLeftClick(TObject* Sender);
    void btnBulletedListClick(TObject* Sender);
    void btnNumberedListClick(TObject* Sender);
    void btnAlignLeftClick(TObject* Sender);
    void btnAlignCenterClick(TObject* Sender);
    void btnAlignRightClick(TObject* Sender);
    void btnBoldClick(TObject* Sender);
    void btnItalicClick(TObject* Sender);
    void btnUnderlineClick(TObject* Sender);
    void btnBGColorClick(TObject* Sender);
    void btnFGColorClick(TObject* Sender);
    void btnCutClick(TObject* Sender);
    void btnCopyClick(TObject* Sender);
    void btnPasteClick(TObject* Sender);
    void btnUndoClick(TObject* Sender);
    void btnRedoClick(TObject* Sender);
    void btnInsertLinkClick(TObject* Sender);
    void btnInsertImageClick(TObject* Sender);
    void btnFindClick(TObject* Sender);
    // Shows ChangesReport in a window of its own.
    void btnChangesClick(TObject* Sender);
    void wbBrowserCommandStateChange(TObject* ASender, qint32 Command, bool Enable);

private:
    void CreateComponents();
    // Loads Html as the editable document through a temporary file, with the
    // library's dialect protected in its content and what stands outside the
    // body kept for GetText; relative references point into BaseFolder when
    // one is given, else into the temporary folder.
    void LoadText(const String& Html, const String& BaseFolder);
    // The engine's text of the document's body, the dialect restored;
    // nothing without a body.
    std::optional<String> BodyText();
    EditorX::TMergeResult Merged();
    // The browser's document as an HTML document; nullptr when there is
    // none, EIntfCastError when it is of another kind.
    std::shared_ptr<Platform::IHTMLDocument2> GetDocument();
    // Makes the current document's body, if there is one, editable.
    void MakeBodyEditable();
    // Sends one editing command to the current document, if there is one.
    void SendCommand(const String& Command, bool ShowUI, const Platform::OleVariant& Value);
    // Runs the shared colour dialog and sends the confirmed colour.
    void SendColor(const String& Command);
    void IdeThemeChanged(Library::TQVIdeTheming* Theming);

    Library::TQVIdeTheming* FTheming = nullptr;
    // What the loaded text has outside the body, which the engine keeps.
    String FOutsideBefore;
    String FOutsideAfter;
    // The loaded text, its body as given and the engine's text of that body
    // before any edit; no body after File > New.
    String FGivenText;
    std::optional<String> FGivenBody;
    String FEngineBody;
};

namespace EditorX {

// The unit's start-up and shut-down: the OLE runtime that the browser
// control needs, for the user-interface thread. The package's entry points
// call them once each; a Qt application must exist.
void Initialization();
void Finalization();

// The generator that temporary file names are drawn from: the platform's
// shared Random, unless a test installs its own. An empty function restores it.
using TRandomFunction = std::function<qint32(qint32 Range)>;
void SetTempNameRandom(TRandomFunction Generator);

// The library's own constructs, made safe for the engine: a variable
// ("<~~Name>") becomes a marked chip that shows its name, and a tag the
// engine does not know ("<ind width=20>", "<control ...>", its closing tags)
// or would drop from content (body, html and head tags) a chip of its own, so that the engine
// neither escapes the one nor wraps what follows in the other. Each chip is one non-editable
// element that carries its original text; everything else is left as it stands.
String ProtectDialect(const String& Html);
// Puts the original text of every chip back in the engine's serialisation.
String RestoreDialect(const String& Html);
// Decodes the character references in Value: numeric ones and the named
// ones the engine writes and people commonly type; others stay as written.
String DecodeReferences(QStringView Value);

// What of a text the engine keeps out of the body's inner HTML: Before is
// the leading run of document type, comments, html and head elements and
// the body's start tag right after them, with the white space that follows
// them unless the body has started; After runs from the closing body tag
// (or the closing html tag) to the end.
struct TOutsideBody {
    String Before;
    String After;
};
TOutsideBody OutsideBody(const String& Html);

} // namespace EditorX

} // namespace QV::Design::HTML
