// The dialog's form description: components, their settings and bindings.
#include "design/editor/QV.Design.HTML.Editor.h"

#include "design/QV.Design.HTML.DialogButtons.h"

namespace QV::Design::HTML {

using namespace Platform;
using Internal::MakeDialogButton;

namespace {

// Builds the whole source editor window in one pass, from the toolbar at the top to the file and
// colour dialogs. Each component gets the form as owner and, when visible, a parent that places
// it. Handlers are lambdas that forward to the form's methods, so no behaviour lives here. The
// order of creation matters: aligned controls claim their strips in turn, and some steps need a
// component made earlier. The tag list's entries double as keys, since their plain text selects
// the action to run.
const String EditorFileFilter = QStringLiteral(
    "HTML files|*.htm; *.html|Text files|*.txt|All knwown|*.htm; *.html; *.txt|All files|*.*");

// Group headings in bold; entries indented, qualifiers in grey.
const char* const TagListItems[] = {
    "<b>Standard Tags</b>",
    "<ind width=20 abs=true>Body",
    "<ind width=20 abs=true>Image <FONT color=\"gray\">(index)</FONT>",
    "<ind width=20 abs=true>Image <FONT color=\"gray\">(file)</FONT>",
    "<ind width=20 abs=true>Image <FONT color=\"gray\">(resource)</FONT>",
    "<ind width=20 abs=true>Indentation",
    "<ind width=20 abs=true>Line break",
    "<ind width=20 abs=true>Paragraph",
    "<ind width=20 abs=true>Paragraph <FONT color=\"gray\">(left)</FONT>",
    "<ind width=20 abs=true>Paragraph <FONT color=\"gray\">(center)</FONT>",
    "<ind width=20 abs=true>Paragraph <FONT color=\"gray\">(right)</FONT>",
    "<ind width=20 abs=true>Horizontal line",
    "<ind width=20 abs=true>Horizontal line <FONT color=\"gray\">(default)</FONT>",
    "<b>Format Tags</b>",
    "<ind width=20 abs=true>Color...",
    "<ind width=20 abs=true>Bold",
    "<ind width=20 abs=true>Font",
    "<ind width=20 abs=true>Font <FONT color=\"gray\">(color)</FONT>",
    "<ind width=20 abs=true>Font <FONT color=\"gray\">(size)</FONT>",
    "<ind width=20 abs=true>Citation",
    "<ind width=20 abs=true>Emphasize",
    "<ind width=20 abs=true>Italic",
    "<ind width=20 abs=true>Strike",
    "<ind width=20 abs=true>Strong",
    "<ind width=20 abs=true>Subscript",
    "<ind width=20 abs=true>Superscript",
    "<ind width=20 abs=true>Underline",
    "<b>List Tags</b>",
    "<ind width=20 abs=true>Ordered",
    "<ind width=20 abs=true>Unordered",
    "<b>Link Tags</b>",
    "<ind width=20 abs=true>Link",
    "<ind width=20 abs=true>Mail",
    "<b>QV Tags</b>",
    "<ind width=20 abs=true>Control",
    "<ind width=20 abs=true>Control <FONT color=\"gray\">(size)</FONT>",
    "<ind width=20 abs=true>Variable",
};

// Sets only the name and the height; the rest of the font keeps what a new TFont has. The name is
// read as Latin-1, so plain ASCII names are what it suits.
TFont MakeFont(const char* Name, int Height) {
    TFont F;
    F.Name = QString::fromLatin1(Name);
    F.Height = Height;
    return F;
}

} // namespace

// Makes new components unconditionally and stores them in the form's fields, so it is meant to run
// once per form, before any method that uses those fields.
void TfrmQVHTMLEditor::CreateComponents() {
    SetName(QStringLiteral("frmQVHTMLEditor"));
    SetCaption(QStringLiteral("QV HTML Editor"));
    SetClientSize(686, 528);
    SetPosition(TPosition::poScreenCenter);
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetFont(MakeFont("Segoe UI", 12));
    // Lets the form see keys before the focused control does, which FindBar's FormKey relies on
    // for Ctrl+F or F3 pressed while the caret is in the source.
    SetKeyPreview(true);

    ToolbarImages = new TImageList(this, 16, 16);
    ToolbarImages->SetName(QStringLiteral("ToolbarImages"));
    // The order here fixes the image indexes passed to AddButton below: "open" is 0, "cut" is 2
    // and "color" is 5. Separators use no image, so a new picture belongs at the end unless the
    // later indexes are changed too.
    for (const char* Image : {"open", "save", "cut", "copy", "paste", "color"})
        ToolbarImages->AddFromFile(QStringLiteral(":/qv/editor/%1.svg").arg(QLatin1String(Image)));

    ToolBar1 = new TToolBar(this);
    ToolBar1->SetName(QStringLiteral("ToolBar1"));
    ToolBar1->SetParent(this);
    ToolBar1->SetButtonSize(30, 30);
    ToolBar1->SetIndent(8);
    ToolBar1->SetShowHint(true);
    ToolBar1->SetImages(ToolbarImages);
    ToolBar1->SetAlign(TAlign::alTop);
    auto AddSeparator = [this](const char* Name) {
        auto* B = new TToolButton(this);
        B->SetName(QString::fromLatin1(Name));
        B->SetParent(ToolBar1);
        B->SetStyle(TToolButtonStyle::tbsSeparator);
        return B;
    };
    // One text serves as both caption and hint. Handler is a pointer to a member of the form.
    auto AddButton = [this](const char* Name, const char* Hint, int Image,
                            void (TfrmQVHTMLEditor::*Handler)(TObject*)) {
        auto* B = new TToolButton(this);
        B->SetName(QString::fromLatin1(Name));
        B->SetParent(ToolBar1);
        B->SetCaption(QString::fromLatin1(Hint));
        B->SetShowHint(true);
        B->SetHint(QString::fromLatin1(Hint));
        B->SetImageIndex(Image);
        // Handler is captured by value, because the click comes long after AddButton has returned.
        B->OnClick = [this, Handler](TObject* Sender) { (this->*Handler)(Sender); };
        return B;
    };
    OpenBtn = AddButton("OpenBtn", "Open HTML...", 0, &TfrmQVHTMLEditor::OpenClick);
    SaveBtn = AddButton("SaveBtn", "Save HTML...", 1, &TfrmQVHTMLEditor::SaveClick);
    ToolButton4 = AddSeparator("ToolButton4");
    CutBtn = AddButton("CutBtn", "Cut", 2, &TfrmQVHTMLEditor::CutClick);
    CopyBtn = AddButton("CopyBtn", "Copy", 3, &TfrmQVHTMLEditor::CopyClick);
    PasteBtn = AddButton("PasteBtn", "Paste", 4, &TfrmQVHTMLEditor::PasteClick);
    ToolButton1 = AddSeparator("ToolButton1");
    ColorBtn = AddButton("ColorBtn", "Insert color...", 5, &TfrmQVHTMLEditor::ColorBtnClick);

    EditPanel = new TPanel(this);
    EditPanel->SetName(QStringLiteral("EditPanel"));
    EditPanel->SetParent(this);
    EditPanel->SetBevelNone();
    EditPanel->SetHeight(45);
    EditPanel->SetAlign(TAlign::alBottom);
    // Right-aligned buttons take their places from the right edge inwards.
    CancelButton = MakeDialogButton(this, EditPanel, "CancelButton", "Cancel", TAlign::alRight,
                                    {8, 10, 12, 10}, mrCancel);
    CancelButton->SetCancel(true);
    // Made after Cancel, so it lands to the left of it.
    OKButton =
        MakeDialogButton(this, EditPanel, "OKButton", "Ok", TAlign::alRight, {12, 10, 0, 10}, mrOk);
    EditorXButton = MakeDialogButton(this, EditPanel, "EditorXButton", "Editor", TAlign::alLeft,
                                     {12, 10, 0, 10}, mrOk);
    EditorXButton->SetVisible(false);
    EditorXButton->OnClick = [this](TObject* Sender) { EditorXClick(Sender); };
    // The tab order is set by hand because the buttons were made in the order of their placement:
    // Tab reaches OK before Cancel.
    OKButton->SetTabOrder(0);
    CancelButton->SetTabOrder(1);
    EditorXButton->SetTabOrder(2);

    Tabs = new TPageControl(this);
    Tabs->SetName(QStringLiteral("Tabs"));
    Tabs->SetParent(this);
    // Takes the room left between the toolbar and the button panel.
    Tabs->SetAlign(TAlign::alClient);

    EditorPage = new TTabSheet(this);
    EditorPage->SetName(QStringLiteral("EditorPage"));
    EditorPage->SetCaption(QStringLiteral("Edit"));
    EditorPage->SetPageControl(Tabs);

    TagList = new Library::TQVHTMLListBox(this);
    TagList->SetName(QStringLiteral("TagList"));
    TagList->SetParent(EditorPage);
    // The live preview's width depends on this one and the splitter's: on a page 686 wide it opens
    // at (686 - 185 - 8) * 2 / 5 = 197.
    TagList->SetWidth(185);
    TagList->SetAlign(TAlign::alLeft);
    TagList->SetBorderNone();
    TagList->SetAutoItemHeight(false);
    TagList->SetLineGap(1);
    TagList->SetFocusBevelColors(clBlack, clBlack);
    TagList->SetTabOrder(0);
    TagList->OnDblClick = [this](TObject* Sender) { TagListDblClick(Sender); };
    // Enter on an entry runs it, so the list works from the keyboard too.
    TagList->OnEnterKey = [this](TObject* Sender) { TagListDblClick(Sender); };
    // TagListDblClick turns the entry into plain text, trims it and looks it up in FActions.
    // "Image" followed by the grey "(index)" is thus found as "Image (index)", so wording and
    // inner spaces must match the action's name exactly. An entry without an action, as a heading
    // is meant to be, does nothing.
    for (const char* Item : TagListItems)
        TagList->GetItems().Add(QString::fromUtf8(Item));

    // Must follow TagList to sit at its right edge and resize it. No alignment is set, so it
    // relies on the splitter's default.
    Splitter = new TSplitter(this);
    Splitter->SetName(QStringLiteral("Splitter"));
    Splitter->SetParent(EditorPage);
    Splitter->SetWidth(8);

    // Made before the source pane to get its strip left of the text; it is tied to the pane
    // further down, once that exists.
    LineNumbers = new TLineNumbers(this);
    LineNumbers->SetName(QStringLiteral("LineNumbers"));
    LineNumbers->SetParent(EditorPage);
    LineNumbers->SetAlign(TAlign::alLeft);

    MemoMarginShape = new TShape(this);
    MemoMarginShape->SetName(QStringLiteral("MemoMarginShape"));
    MemoMarginShape->SetParent(EditorPage);
    MemoMarginShape->SetWidth(8);
    MemoMarginShape->SetAlign(TAlign::alLeft);
    // Brush and pen share the window colour, so the strip reads as a blank margin between the
    // numbers and the text, with no outline.
    MemoMarginShape->SetBrushColor(clWindow);
    MemoMarginShape->SetPen(clWindow, 0);

    HtmlEdit = new TRichEdit(this);
    HtmlEdit->SetName(QStringLiteral("HtmlEdit"));
    HtmlEdit->SetParent(EditorPage);
    HtmlEdit->SetAlign(TAlign::alClient);
    HtmlEdit->SetBorderNone();
    HtmlEdit->SetPlainText(false);
    HtmlEdit->SetFont(MakeFont("Segoe UI", 13));
    HtmlEdit->SetScrollBars(TScrollStyle::ssVertical);
    // Keeps the selection visible without focus: FindBar selects matches here while the user is
    // still typing in its find box.
    HtmlEdit->SetHideSelection(false);
    HtmlEdit->SetTabOrder(1);
    HtmlEdit->OnChange = [this](TObject* Sender) { HtmlEditChange(Sender); };
    HtmlEdit->OnSelectionChange = [this](TObject* Sender) { HtmlEditSelectionChange(Sender); };
    HtmlEdit->OnKeyPress = [this](TObject* Sender, QChar& Key) { HtmlEditKeyPress(Sender, Key); };
    HtmlEdit->OnScroll = [this](TObject* Sender) { HtmlEditScroll(Sender); };
    LineNumbers->SetEdit(HtmlEdit);

    // Needs EditorPage as parent, and takes tab position 2, between the source pane and FindBar.
    // Its use of Preview waits for a click on its check box, so Preview may be made later.
    CreateLivePreview();

    // The bar keeps the pane it is given, so HtmlEdit must exist by now.
    FindBar = new THtmlFindBar(this, HtmlEdit);
    FindBar->SetName(QStringLiteral("FindBar"));
    FindBar->SetParent(EditorPage);
    FindBar->SetTabOrder(3);

    PreviewPage = new TTabSheet(this);
    PreviewPage->SetName(QStringLiteral("PreviewPage"));
    PreviewPage->SetCaption(QStringLiteral("Preview"));
    PreviewPage->SetPageControl(Tabs);
    PreviewPage->OnShow = [this](TObject* Sender) { PreviewPageShow(Sender); };

    PreviewPanel = new TPanel(this);
    PreviewPanel->SetName(QStringLiteral("PreviewPanel"));
    PreviewPanel->SetParent(PreviewPage);
    PreviewPanel->SetBevelNone();
    PreviewPanel->SetColor(clWindow);
    PreviewPanel->SetAlign(TAlign::alClient);

    WordWrap = new TCheckBox(this);
    WordWrap->SetName(QStringLiteral("WordWrap"));
    WordWrap->SetParent(PreviewPanel);
    WordWrap->SetCaption(QStringLiteral("&Word wrap"));
    WordWrap->SetChecked(true);
    WordWrap->SetHeight(17);
    WordWrap->SetMargins(16, 8, 16, 8);
    WordWrap->SetAlign(TAlign::alBottom);
    // Attached after the box was checked, so that setting the initial state cannot call
    // WordWrapClick while Preview is still to be made.
    WordWrap->OnClick = [this](TObject* Sender) { WordWrapClick(Sender); };

    // The named values set on this view are also the source for the live preview, which copies
    // them whenever it is switched on.
    Preview = new Library::TQVHTMLView(this);
    Preview->SetName(QStringLiteral("Preview"));
    Preview->SetParent(PreviewPanel);
    Preview->SetAlign(TAlign::alClient);
    Preview->SetBorderNone();
    Preview->SetTransparent(false);
    // Set directly to agree with the checked box above, as no click has passed the state on.
    Preview->SetWordWrap(true);
    Preview->SetGradient(clBlack, clBlack);

    // The dialogs have an owner but no parent, as they take no place in the form. Both file
    // dialogs share one filter and add "htm" to a name typed without an extension.
    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetName(QStringLiteral("OpenDialog"));
    OpenDialog->Filter = EditorFileFilter;
    OpenDialog->DefaultExt = QStringLiteral("htm");
    SaveDialog = new TSaveDialog(this);
    SaveDialog->SetName(QStringLiteral("SaveDialog"));
    SaveDialog->Filter = EditorFileFilter;
    SaveDialog->DefaultExt = QStringLiteral("htm");
    // Shared by the toolbar's colour button and the "Color..." entry, so the colour last picked is
    // still there for either.
    ColorDialog = new TColorDialog(this);
    ColorDialog->SetName(QStringLiteral("ColorDialog"));

    Tabs->SetActivePage(EditorPage);
    // Follows the page switch because HtmlEdit lies on EditorPage. The caret starts in the source,
    // although TagList comes first in the tab order.
    SetActiveControl(HtmlEdit);
}

} // namespace QV::Design::HTML
