// The dialog's form description: components, their settings and bindings.
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include "design/QV.Design.HTML.DialogButtons.h"

namespace QV::Design::HTML {

using namespace Platform;
using Internal::MakeDialogButton;

namespace {

// The image list in index order; the tool bar uses some of them.
const char* const Images[] = {
    "new",          "open",         "save",      "print",     "cut",         "copy",
    "paste",        "undo",         "redo",      "find",      "replace",     "link",
    "image",        "table",        "rule",      "strikeout", "forecolor",   "backcolor",
    "bold",         "italic",       "underline", "alignleft", "aligncenter", "alignright",
    "numberedlist", "bulletedlist", "outdent",   "indent",    "source",
};

} // namespace

// Builds the dialog in order of dependence: the image list before the action list and tool bar
// that use it, the actions before the buttons bound to them, and the browser last. The dialog is
// passed as owner to each component created here.
void TQVHTMLWysiwygEditDlg::CreateComponents() {
    SetName(QStringLiteral("QVHTMLWysiwygEditDlg"));
    SetCaption(QStringLiteral("HTML Editor"));
    SetClientSize(649, 354);
    SetPosition(TPosition::poScreenCenter);
    SetShowHint(true);
    SetColor(clBtnFace);

    ImageList1 = new TImageList(this, 16, 16);
    ImageList1->SetName(QStringLiteral("ImageList1"));
    // The position of a name in Images becomes its image index, and the numbers used below rely on
    // that: "new" is 0, "open" is 1, "source" is 28. A name inserted in the middle would shift the
    // pictures of the buttons after it, so new ones belong at the end.
    for (const char* Image : Images)
        ImageList1->AddFromFile(QStringLiteral(":/qv/wysiwyg/%1.svg").arg(QLatin1String(Image)));

    ColorDialog = new TColorDialog(this);
    ColorDialog->SetName(QStringLiteral("ColorDialog"));

    ActionList1 = new TActionList(this);
    ActionList1->SetName(QStringLiteral("ActionList1"));
    ActionList1->SetImages(ImageList1);

    FileOpen1 = new TFileOpen(this);
    FileOpen1->SetName(QStringLiteral("FileOpen1"));
    FileOpen1->SetActionList(ActionList1);
    FileOpen1->SetCategory(QStringLiteral("Datei"));
    // The ampersand marks the following letter as the access key, here the first "f".
    FileOpen1->SetCaption(QStringLiteral("Ö&ffnen..."));
    FileOpen1->SetHint(QStringLiteral("Öffnen|Vorhandene Datei öffnen"));
    FileOpen1->SetImageIndex(1);
    FileOpen1->SetShortCut(ShortCut('O', TShiftState() << ssCtrl));
    FileOpen1->Dialog()->FileName = QStringLiteral("*.html");
    // Labels and masks alternate, so this makes two entries with the same label, the first for
    // *.html and the second for *.htm.
    FileOpen1->Dialog()->Filter = QStringLiteral("HTML-Dateien|*.html|HTML-Dateien|*.htm");
    FileOpen1->OnAccept = [this](TObject* Sender) { FileOpen1Accept(Sender); };

    Action1 = new TAction(this);
    Action1->SetName(QStringLiteral("Action1"));
    Action1->SetActionList(ActionList1);
    Action1->SetCaption(QStringLiteral("Action1"));
    Action1->SetImageIndex(0);
    Action1->SetHint(QStringLiteral("New document"));
    Action1->OnExecute = [this](TObject* Sender) { Action1Execute(Sender); };

    tlb_Edit = new TToolBar(this);
    tlb_Edit->SetName(QStringLiteral("tlb_Edit"));
    tlb_Edit->SetParent(this);
    tlb_Edit->SetButtonSize(23, 23);
    tlb_Edit->SetHeight(27);
    tlb_Edit->SetShowHint(true);
    tlb_Edit->SetImages(ImageList1);
    tlb_Edit->SetAlign(TAlign::alTop);

    int Separators = 0;
    // A divider is a gap with a line, a gap a blank; both 8 pixels wide.
    auto AddGap = [this, &Separators](TToolButtonStyle Style) {
        // The numbers 2 and 5 are left out because ToolButton2 and ToolButton5 are real buttons
        // created below. There are eleven numbers for the eleven gaps added below; a further gap
        // needs a further number here, or the index runs past the end of the array.
        static const int Numbers[] = {1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13};
        auto* B = new TToolButton(this);
        // Takes the next number and counts on: at the third gap Separators is 2, so the name is
        // "ToolButton4".
        B->SetName(QStringLiteral("ToolButton%1").arg(Numbers[Separators++]));
        B->SetParent(tlb_Edit);
        B->SetStyle(Style);
        B->SetWidth(8);
    };
    auto AddDivider = [&] { AddGap(TToolButtonStyle::tbsDivider); };
    auto AddSpace = [&] { AddGap(TToolButtonStyle::tbsSeparator); };
    // Name and Hint are read as Latin-1, one character per byte, so they have to stay plain ASCII.
    // A text with umlauts needs QStringLiteral, as in the captions above. The caller gets the
    // button back to store it in its field.
    auto AddButton = [this](const char* Name, TToolButtonStyle Style, const char* Hint, int Image) {
        auto* B = new TToolButton(this);
        B->SetName(QString::fromLatin1(Name));
        B->SetParent(tlb_Edit);
        B->SetStyle(Style);
        B->SetShowHint(true);
        B->SetHint(QString::fromLatin1(Hint));
        B->SetImageIndex(Image);
        return B;
    };
    constexpr TToolButtonStyle Plain = TToolButtonStyle::tbsButton;
    // Check is used for formats that can be on or off, such as bold or a list; buttons that just
    // carry out a command are Plain.
    constexpr TToolButtonStyle Check = TToolButtonStyle::tbsCheck;

    // This button and ToolButton2 get their behaviour from an action, so they have no hint here
    // and no row in Handlers. Their image indexes match those set on the actions.
    ToolButton5 = AddButton("ToolButton5", Plain, "", 0);
    SetAction(ToolButton5, Action1);
    ToolButton2 = AddButton("ToolButton2", Plain, "", 1);
    SetAction(ToolButton2, FileOpen1);
    AddDivider();
    // The images are stored the other way round from the buttons: "outdent" is 26 and "indent" is
    // 27.
    btnIndentRight = AddButton("btnIndentRight", Plain, "Indent", 27);
    btnIndentLeft = AddButton("btnIndentLeft", Plain, "Outdent", 26);
    AddSpace();
    btnBulletedList = AddButton("btnBulletedList", Check, "Bulleted List", 25);
    btnNumberedList = AddButton("btnNumberedList", Check, "Numbered List", 24);
    AddDivider();
    btnAlignLeft = AddButton("btnAlignLeft", Check, "Left Justify", 21);
    btnAlignCenter = AddButton("btnAlignCenter", Check, "Center", 22);
    btnAlignRight = AddButton("btnAlignRight", Check, "Right Justify", 23);
    // Grouped check buttons that stand side by side release one another, so that one alignment is
    // down at a time. The three have to stay adjacent, and the dividers around them keep the group
    // apart from its neighbours.
    for (TToolButton* B : {btnAlignLeft, btnAlignCenter, btnAlignRight})
        B->SetGrouped(true);
    AddDivider();
    btnBold = AddButton("btnBold", Check, "Bold", 18);
    btnItalic = AddButton("btnItalic", Check, "Italic", 19);
    btnUnderline = AddButton("btnUnderline", Check, "Underscore", 20);
    AddDivider();
    btnBGColor = AddButton("btnBGColor", Plain, "Select Background Color", 17);
    btnFGColor = AddButton("btnFGColor", Plain, "Select Foreground Color", 16);
    AddSpace();
    btnCut = AddButton("btnCut", Plain, "Cut", 4);
    btnCopy = AddButton("btnCopy", Plain, "Copy", 5);
    btnPaste = AddButton("btnPaste", Plain, "Paste", 6);
    AddDivider();
    btnFind = AddButton("btnFind", Plain, "Find", 9);
    AddSpace();
    btnUndo = AddButton("btnUndo", Plain, "Undo", 7);
    btnRedo = AddButton("btnRedo", Plain, "Redo", 8);
    AddSpace();
    btnInsertLink = AddButton("btnInsertLink", Plain, "Insert Hyperlink", 11);
    AddSpace();
    btnInsertImage = AddButton("btnInsertImage", Plain, "Insert Image", 12);
    AddSpace();
    btnChanges = AddButton("btnChanges", Plain, "Changes: what OK changes in the source", 28);

    // Pairs the buttons that have no action with their click methods. A button added above without
    // an action needs a row here, or a click on it does nothing. The methods share one signature,
    // which lets a single loop connect them.
    const std::pair<TToolButton*, void (TQVHTMLWysiwygEditDlg::*)(TObject*)> Handlers[] = {
        {btnIndentRight, &TQVHTMLWysiwygEditDlg::btnIndentRightClick},
        {btnIndentLeft, &TQVHTMLWysiwygEditDlg::btnIndentLeftClick},
        {btnBulletedList, &TQVHTMLWysiwygEditDlg::btnBulletedListClick},
        {btnNumberedList, &TQVHTMLWysiwygEditDlg::btnNumberedListClick},
        {btnAlignLeft, &TQVHTMLWysiwygEditDlg::btnAlignLeftClick},
        {btnAlignCenter, &TQVHTMLWysiwygEditDlg::btnAlignCenterClick},
        {btnAlignRight, &TQVHTMLWysiwygEditDlg::btnAlignRightClick},
        {btnBold, &TQVHTMLWysiwygEditDlg::btnBoldClick},
        {btnItalic, &TQVHTMLWysiwygEditDlg::btnItalicClick},
        {btnUnderline, &TQVHTMLWysiwygEditDlg::btnUnderlineClick},
        {btnBGColor, &TQVHTMLWysiwygEditDlg::btnBGColorClick},
        {btnFGColor, &TQVHTMLWysiwygEditDlg::btnFGColorClick},
        {btnCut, &TQVHTMLWysiwygEditDlg::btnCutClick},
        {btnCopy, &TQVHTMLWysiwygEditDlg::btnCopyClick},
        {btnPaste, &TQVHTMLWysiwygEditDlg::btnPasteClick},
        {btnFind, &TQVHTMLWysiwygEditDlg::btnFindClick},
        {btnUndo, &TQVHTMLWysiwygEditDlg::btnUndoClick},
        {btnRedo, &TQVHTMLWysiwygEditDlg::btnRedoClick},
        {btnInsertLink, &TQVHTMLWysiwygEditDlg::btnInsertLinkClick},
        {btnInsertImage, &TQVHTMLWysiwygEditDlg::btnInsertImageClick},
        {btnChanges, &TQVHTMLWysiwygEditDlg::btnChangesClick},
    };
    // Each closure takes its own copy of the method pointer. Handlers is a local array that is
    // gone when this method returns, so a reference into it would dangle by the time of the first
    // click.
    for (const auto& [Button, Handler] : Handlers)
        Button->OnClick = [this, Handler = Handler](TObject* Sender) { (this->*Handler)(Sender); };

    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetParent(this);
    Panel1->SetBevelNone();
    Panel1->SetHeight(45);
    Panel1->SetAlign(TAlign::alBottom);
    // Right-aligned buttons take their places from the right edge inwards.
    CancelButton = MakeDialogButton(this, Panel1, "CancelButton", "Cancel", TAlign::alRight,
                                    {8, 10, 12, 10}, mrCancel);
    // Makes Esc act as a click on Cancel, as SetDefault below makes Enter act as a click on OK.
    CancelButton->SetCancel(true);
    OKButton =
        MakeDialogButton(this, Panel1, "OKButton", "OK", TAlign::alRight, {12, 10, 0, 10}, mrOk);
    OKButton->SetDefault(true);

    wbBrowser = new TWebBrowser(this);
    wbBrowser->SetName(QStringLiteral("wbBrowser"));
    wbBrowser->SetParent(this);
    // Takes the space that the tool bar at the top and the panel at the bottom leave free, and so
    // grows and shrinks with the dialog.
    wbBrowser->SetAlign(TAlign::alClient);
    wbBrowser->OnDocumentComplete = [this](TObject* ASender, TObject* pDisp,
                                           const OleVariant& URL) {
        wbBrowserDocumentComplete(ASender, pDisp, URL);
    };
    // Both browser events are passed on with their arguments unchanged. They are connected after
    // the tool bar is complete, so a handler that touches a button finds it created.
    wbBrowser->OnCommandStateChange = [this](TObject* ASender, qint32 Command, bool Enable) {
        wbBrowserCommandStateChange(ASender, Command, Enable);
    };
    // Puts the focus in the document when the dialog opens, so it has to wait until the browser
    // exists and has its parent.
    SetActiveControl(wbBrowser);
}

} // namespace QV::Design::HTML
