#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include "design/QV.Design.HTML.DialogButtons.h"
#include "platform/richedit/RichEdit.h"

#include "platform/core/FileStream.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Random.h"

namespace QV::Design::HTML {

using namespace Platform;

namespace {

const String UnitName = QStringLiteral("QV.Design.HTML.EditorX");

EditorX::TRandomFunction& TempNameRandom() {
    static EditorX::TRandomFunction Generator;
    return Generator;
}

// The temporary directory, "~", eight upper-case hexadecimal digits and Ext;
// a name that anything already carries is drawn again.
String MakeTempFileName(const String& Ext) {
    for (;;) {
        const qint32 Number =
            TempNameRandom() ? TempNameRandom()(0x7FFFFFFF) : Platform::Random(0x7FFFFFFF);
        const String Name =
            ChangeFileExt(GetTempPath() + QLatin1Char('~') + IntToHex(quint32(Number), 8), Ext);
        if (!FileExists(Name, false) && !DirectoryExists(Name))
            return Name;
    }
}

// Creates the file for a new temporary name: exclusively, so that nothing
// that appears at the name between the check and the creation (a file, a
// link to somewhere else) is ever opened, and readable by the owner only.
std::unique_ptr<TFileStream> CreateTempFile(const String& Ext, String& FileName) {
    for (;;) {
        FileName = MakeTempFileName(Ext);
        try {
            return std::make_unique<TFileStream>(FileName, fmCreate | fmExclusive, 0600);
        } catch (const EFCreateError&) {
            if (!FileExists(FileName, false) && !DirectoryExists(FileName))
                throw;
        }
    }
}

// Deletes the temporary file when the load is over, whichever way it ends.
class TTempFileGuard {
public:
    explicit TTempFileGuard(String FileName) : FFileName(std::move(FileName)) {}
    ~TTempFileGuard() { DeleteFile(FFileName); }
    TTempFileGuard(const TTempFileGuard&) = delete;
    TTempFileGuard& operator=(const TTempFileGuard&) = delete;

private:
    String FFileName;
};

// A base element ahead of the text (after its document type, which must come
// first): references without a folder then point into Folder.
String WithBase(const String& Html, const String& Folder) {
    const String Base =
        QStringLiteral("<base href=\"%1\">").arg(FilePathToURL(Folder).toHtmlEscaped());
    qsizetype At = 0;
    while (At < Html.size() && Html[At].isSpace())
        ++At;
    if (QStringView(Html).mid(At, 9).compare(QLatin1String("<!doctype"), Qt::CaseInsensitive) ==
        0) {
        const qsizetype Close = Html.indexOf(QLatin1Char('>'), At);
        if (Close >= 0)
            return Html.left(Close + 1) + Base + Html.mid(Close + 1);
    }
    return Base + Html;
}

} // namespace

TQVHTMLWysiwygEditDlg::TQVHTMLWysiwygEditDlg(TComponent* AOwner) : TForm(AOwner) {
    CreateComponents();
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    DoCreate();
}

TQVHTMLWysiwygEditDlg::~TQVHTMLWysiwygEditDlg() {
    DoDestroy();
}

void TQVHTMLWysiwygEditDlg::FormCreate(TObject*) {
    FTheming = Library::TQVIdeTheming::ThemeComponent(
        this, [this](Library::TQVIdeTheming* Theming) { IdeThemeChanged(Theming); });
    wbBrowser->Navigate(QStringLiteral("about:blank"));
}

void TQVHTMLWysiwygEditDlg::FormShow(TObject*) {
    wbBrowser->SetFocus();
}

// The dialog keeps the platform's colours.
void TQVHTMLWysiwygEditDlg::IdeThemeChanged(Library::TQVIdeTheming*) {}

void TQVHTMLWysiwygEditDlg::EditText(const String& Text) {
    LoadText(Text, {});
}

// The file is UTF-8 with a byte-order mark: the mark outranks any charset
// that the text itself declares, so the engine decodes exactly what was
// written and non-ASCII text survives the round trip. The wait has no time
// limit but sleeps between messages instead of spinning, and ends with an
// error if the engine's render process dies.
void TQVHTMLWysiwygEditDlg::LoadText(const String& Html, const String& BaseFolder) {
    const EditorX::TOutsideBody Outside = EditorX::OutsideBody(Html);
    const String Content =
        Html.mid(Outside.Before.size(), Html.size() - Outside.Before.size() - Outside.After.size());
    const String Protected = Outside.Before + EditorX::ProtectDialect(Content) + Outside.After;
    TStringList Lines;
    Lines.SetText(BaseFolder.isEmpty() ? Protected : WithBase(Protected, BaseFolder));
    String FileName;
    std::unique_ptr<TFileStream> Stream = CreateTempFile(QStringLiteral(".html"), FileName);
    const TTempFileGuard Guard(FileName);
    SaveToStream(Lines, *Stream, true);
    Stream.reset();

    wbBrowser->Navigate(FileName);
    while (wbBrowser->ReadyState() < READYSTATE_INTERACTIVE)
        Application()->HandleMessage();
    MakeBodyEditable();
    FOutsideBefore = Outside.Before;
    FOutsideAfter = Outside.After;
    FGivenText = Html;
    FGivenBody = Content;
    FEngineBody = BodyText().value_or(String());
}

std::optional<String> TQVHTMLWysiwygEditDlg::BodyText() {
    const std::shared_ptr<IHTMLDocument2> Document = GetDocument();
    const std::shared_ptr<IHTMLElement> Body = Document ? Document->body() : nullptr;
    if (!Body)
        return std::nullopt;
    return EditorX::RestoreDialect(Body->innerHTML());
}

// Without a body to compare (the document is gone, or is no HTML), OK gives
// what GetText gives: its stop for a lost document included, so that an
// empty text never stands in for the source.
EditorX::TMergeResult TQVHTMLWysiwygEditDlg::Merged() {
    const std::optional<String> Edited = FGivenBody ? BodyText() : std::nullopt;
    if (!Edited)
        return {GetText()};
    EditorX::TMergeResult Result = EditorX::MergeEdits(*FGivenBody, FEngineBody, *Edited);
    Result.Text = FOutsideBefore + Result.Text + FOutsideAfter;
    return Result;
}

String TQVHTMLWysiwygEditDlg::MergedText() {
    return Merged().Text;
}

String TQVHTMLWysiwygEditDlg::ChangesReport() {
    const EditorX::TMergeResult Result = Merged();
    const std::vector<EditorX::TTextChange> Changes = EditorX::TextChanges(FGivenText, Result.Text);
    QStringList Lines;
    if (Changes.empty())
        Lines << QStringLiteral("OK changes nothing in the source.");
    else
        Lines << (Changes.size() == 1
                      ? QStringLiteral("OK changes the source in 1 place:")
                      : QStringLiteral("OK changes the source in %1 places:").arg(Changes.size()));
    if (Result.WholeText)
        Lines << QStringLiteral("The edited document could not be matched with the source, so "
                                "OK gives the browser's text of all of it.");
    else if (Result.Widened > 0)
        Lines << QStringLiteral("%1 of the changes take some of the browser's text around them, "
                                "where the source has no tags to put them between.")
                     .arg(Result.Widened);
    for (const EditorX::TTextChange& C : Changes) {
        Lines << QString() << QStringLiteral("Line %1:").arg(C.FirstLine);
        for (const String& Line : C.Removed)
            Lines << QStringLiteral("- ") + Line;
        for (const String& Line : C.Added)
            Lines << QStringLiteral("+ ") + Line;
    }
    return Lines.join(QLatin1Char('\n'));
}

// Without a document there is nothing to compare, as for every other
// button.
void TQVHTMLWysiwygEditDlg::btnChangesClick(TObject*) {
    if (!GetDocument())
        return;
    const auto Window = std::make_unique<TForm>(this);
    Window->SetName(QStringLiteral("ChangesWindow"));
    Window->SetCaption(QStringLiteral("Changes"));
    Window->SetClientSize(560, 360);
    Window->SetPosition(TPosition::poScreenCenter);
    auto* Buttons = new TPanel(Window.get());
    Buttons->SetParent(Window.get());
    Buttons->SetBevelNone();
    Buttons->SetHeight(45);
    Buttons->SetAlign(TAlign::alBottom);
    TButton* Close = Internal::MakeDialogButton(Window.get(), Buttons, "CloseButton", "Close",
                                                TAlign::alRight, {12, 10, 12, 10}, mrOk);
    Close->SetDefault(true);
    Close->SetCancel(true);
    auto* View = new TRichEdit(Window.get());
    View->SetName(QStringLiteral("ChangesView"));
    View->SetParent(Window.get());
    View->SetAlign(TAlign::alClient);
    View->Lines()->SetText(ChangesReport());
    Window->ShowModal();
}

String TQVHTMLWysiwygEditDlg::GetText() {
    const std::shared_ptr<IDispatch> Document = wbBrowser->Document();
    if (!Document)
        AssertionFailed(QStringLiteral("Assertion failure"), UnitName, __LINE__);
    const std::shared_ptr<IHTMLDocument2> HtmlDocument = Supports<IHTMLDocument2>(Document);
    if (!HtmlDocument)
        return {};
    const std::shared_ptr<IHTMLElement> Body = HtmlDocument->body();
    if (!Body)
        return {};
    return FOutsideBefore + EditorX::RestoreDialect(Body->innerHTML()) + FOutsideAfter;
}

std::shared_ptr<IHTMLDocument2> TQVHTMLWysiwygEditDlg::GetDocument() {
    const std::shared_ptr<IDispatch> Document = wbBrowser->Document();
    if (!Document)
        return nullptr;
    return InterfaceCast<IHTMLDocument2>(Document);
}

void TQVHTMLWysiwygEditDlg::MakeBodyEditable() {
    if (const std::shared_ptr<IHTMLDocument2> Document = GetDocument())
        if (const std::shared_ptr<IHTMLElement> Body = Document->body())
            Body->setAttribute(QStringLiteral("contentEditable"), QStringLiteral("true"), 0);
}

// Every document that completes becomes editable: the first blank page, the
// loaded text, an opened file and a new blank page alike.
void TQVHTMLWysiwygEditDlg::wbBrowserDocumentComplete(TObject*, TObject*, const OleVariant&) {
    MakeBodyEditable();
}

// An opened file goes in as the given text does, its dialect protected and
// its parts outside the body kept, with its relative references pointing
// into its own folder. A file that cannot be read leaves the document as it
// was.
void TQVHTMLWysiwygEditDlg::FileOpen1Accept(TObject*) {
    const String FileName = FileOpen1->Dialog()->FileName;
    TStringList Lines;
    Lines.LoadFromFile(FileName);
    LoadText(Lines.Text(), ExtractFilePath(FileName));
}

// A document with content is discarded only when the person says so.
void TQVHTMLWysiwygEditDlg::Action1Execute(TObject*) {
    const std::shared_ptr<IHTMLDocument2> Document = GetDocument();
    const std::shared_ptr<IHTMLElement> Body = Document ? Document->body() : nullptr;
    if (Body && !Body->innerHTML().trimmed().isEmpty() &&
        MessageDlg(QStringLiteral("Discard the current document and start a new one?"),
                   {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != TMsgDlgBtn::mbYes)
        return;
    FOutsideBefore.clear();
    FOutsideAfter.clear();
    FGivenBody.reset();
    wbBrowser->Navigate(QStringLiteral("about:blank"));
}

// A handler only sends its command: the check buttons are set when the
// engine reports the new state, so a command the engine refused leaves them
// showing the document as it is.
void TQVHTMLWysiwygEditDlg::SendCommand(const String& Command, bool ShowUI,
                                        const OleVariant& Value) {
    if (const std::shared_ptr<IHTMLDocument2> Document = GetDocument())
        Document->execCommand(Command, ShowUI, Value);
}

// The colour goes out in the platform's layout, as the engine reads an
// integer colour; a cancelled dialog sends nothing.
void TQVHTMLWysiwygEditDlg::SendColor(const String& Command) {
    if (!ColorDialog->Execute())
        return;
    SendCommand(Command, true, qint32(ColorDialog->Color));
}

void TQVHTMLWysiwygEditDlg::btnIndentRightClick(TObject*) {
    SendCommand(QStringLiteral("Indent"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnIndentLeftClick(TObject*) {
    SendCommand(QStringLiteral("Outdent"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnBulletedListClick(TObject*) {
    SendCommand(QStringLiteral("insertunorderedlist"), false, 0);
}

void TQVHTMLWysiwygEditDlg::btnNumberedListClick(TObject*) {
    SendCommand(QStringLiteral("insertorderedlist"), false, 0);
}

void TQVHTMLWysiwygEditDlg::btnAlignLeftClick(TObject*) {
    SendCommand(QStringLiteral("JustifyLeft"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnAlignCenterClick(TObject*) {
    SendCommand(QStringLiteral("JustifyCenter"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnAlignRightClick(TObject*) {
    SendCommand(QStringLiteral("JustifyRight"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnBoldClick(TObject*) {
    SendCommand(QStringLiteral("Bold"), false, btnBold->Down());
}

void TQVHTMLWysiwygEditDlg::btnItalicClick(TObject*) {
    SendCommand(QStringLiteral("Italic"), false, 0);
}

void TQVHTMLWysiwygEditDlg::btnUnderlineClick(TObject*) {
    SendCommand(QStringLiteral("Underline"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnBGColorClick(TObject*) {
    SendColor(QStringLiteral("BackColor"));
}

void TQVHTMLWysiwygEditDlg::btnFGColorClick(TObject*) {
    SendColor(QStringLiteral("ForeColor"));
}

void TQVHTMLWysiwygEditDlg::btnCutClick(TObject*) {
    SendCommand(QStringLiteral("Cut"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnCopyClick(TObject*) {
    SendCommand(QStringLiteral("Copy"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnPasteClick(TObject*) {
    SendCommand(QStringLiteral("Paste"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnUndoClick(TObject*) {
    SendCommand(QStringLiteral("Undo"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnRedoClick(TObject*) {
    SendCommand(QStringLiteral("Redo"), true, 0);
}

// The engine asks for the link target and the image in dialogs of its own.
void TQVHTMLWysiwygEditDlg::btnInsertLinkClick(TObject*) {
    SendCommand(QStringLiteral("createlink"), true, 0);
}

void TQVHTMLWysiwygEditDlg::btnInsertImageClick(TObject*) {
    SendCommand(QStringLiteral("InsertImage"), true, 0);
}

// Find is a convenience: a document that cannot show the engine's find
// dialog is no error worth reporting.
void TQVHTMLWysiwygEditDlg::btnFindClick(TObject*) {
    const TGUID CmdGroup = CGID_WebBrowser;
    const std::shared_ptr<IHTMLDocument2> Document = GetDocument();
    if (!Document)
        return;
    try {
        if (const std::shared_ptr<IOleCommandTarget> Target =
                Supports<IOleCommandTarget>(Document)) {
            OleVariant Out;
            Target->Exec(&CmdGroup, HTMLID_FIND, OLECMDEXECOPT_DODEFAULT, OleVariant(), &Out);
        }
    } catch (const Exception&) {
    }
}

// Every report re-reads all eight states, whatever command it names: the
// engine reports navigation buttons and editing commands through one event.
void TQVHTMLWysiwygEditDlg::wbBrowserCommandStateChange(TObject*, qint32, bool) {
    const std::shared_ptr<IHTMLDocument2> Document = GetDocument();
    if (!Document)
        return;
    const std::pair<const char*, TToolButton*> States[] = {
        {"Bold", btnBold},
        {"Underline", btnUnderline},
        {"Italic", btnItalic},
        {"JustifyLeft", btnAlignLeft},
        {"JustifyRight", btnAlignRight},
        {"JustifyCenter", btnAlignCenter},
        {"insertunorderedlist", btnBulletedList},
        {"insertorderedlist", btnNumberedList},
    };
    for (const auto& [Command, Button] : States)
        Button->SetDown(Document->queryCommandState(QString::fromLatin1(Command)));
}

namespace EditorX {

void Initialization() {
    OleInitialize(nullptr);
}

void Finalization() {
    OleUninitialize();
}

void SetTempNameRandom(TRandomFunction Generator) {
    TempNameRandom() = std::move(Generator);
}

} // namespace EditorX

} // namespace QV::Design::HTML
