#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include "platform/core/FileStream.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Random.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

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

// The elements the engine's parser knows. Any other tag name makes an
// element that holds everything up to its closing tag, which the library's
// open tags do not have.
const QSet<String>& EngineTags() {
    static const QSet<String> Tags = [] {
        QSet<String> Names;
        for (const char* Name :
             {"a",        "abbr",     "acronym",  "address",  "applet",     "area",
              "article",  "aside",    "audio",    "b",        "base",       "basefont",
              "bdi",      "bdo",      "bgsound",  "big",      "blockquote", "body",
              "br",       "button",   "canvas",   "caption",  "center",     "cite",
              "code",     "col",      "colgroup", "data",     "datalist",   "dd",
              "del",      "details",  "dfn",      "dialog",   "dir",        "div",
              "dl",       "dt",       "em",       "embed",    "fieldset",   "figcaption",
              "figure",   "font",     "footer",   "form",     "frame",      "frameset",
              "h1",       "h2",       "h3",       "h4",       "h5",         "h6",
              "head",     "header",   "hgroup",   "hr",       "html",       "i",
              "iframe",   "image",    "img",      "input",    "ins",        "kbd",
              "keygen",   "label",    "legend",   "li",       "link",       "listing",
              "main",     "map",      "mark",     "marquee",  "math",       "menu",
              "menuitem", "meta",     "meter",    "nav",      "nobr",       "noembed",
              "noframes", "noscript", "object",   "ol",       "optgroup",   "option",
              "output",   "p",        "param",    "picture",  "plaintext",  "pre",
              "progress", "q",        "rb",       "rp",       "rt",         "rtc",
              "ruby",     "s",        "samp",     "script",   "section",    "select",
              "slot",     "small",    "source",   "span",     "strike",     "strong",
              "style",    "sub",      "summary",  "sup",      "svg",        "table",
              "tbody",    "td",       "template", "textarea", "tfoot",      "th",
              "thead",    "time",     "title",    "tr",       "track",      "tt",
              "u",        "ul",       "var",      "video",    "wbr",        "xmp"})
            Names.insert(QString::fromLatin1(Name));
        return Names;
    }();
    return Tags;
}

// Elements whose contents the parser reads as text up to their closing tag.
bool IsRawText(const String& Name) {
    static const QSet<String> Names = {QStringLiteral("script"),  QStringLiteral("style"),
                                       QStringLiteral("title"),   QStringLiteral("textarea"),
                                       QStringLiteral("xmp"),     QStringLiteral("iframe"),
                                       QStringLiteral("noembed"), QStringLiteral("noframes")};
    return Names.contains(Name);
}

// The end of the tag that opens at Start, quoted values skipped as the
// library skips them; -1 when it never closes.
qsizetype TagEnd(const String& Html, qsizetype Start) {
    QChar Quote;
    for (qsizetype I = Start + 1; I < Html.size(); ++I) {
        const QChar C = Html[I];
        if (!Quote.isNull()) {
            if (C == Quote)
                Quote = QChar();
        } else if (C == QLatin1Char('"') || C == QLatin1Char('\'')) {
            Quote = C;
        } else if (C == QLatin1Char('>')) {
            return I;
        }
    }
    return -1;
}

bool IsAsciiLetter(QChar C) {
    return (C >= QLatin1Char('a') && C <= QLatin1Char('z')) ||
           (C >= QLatin1Char('A') && C <= QLatin1Char('Z'));
}

// The lower-case name of the tag that opens at Start ("" when the text there
// is no tag to the engine), and whether it is a closing tag.
String TagNameAt(const String& Html, qsizetype Start, bool& Closing) {
    qsizetype I = Start + 1;
    Closing = I < Html.size() && Html[I] == QLatin1Char('/');
    if (Closing)
        ++I;
    if (I >= Html.size() || !IsAsciiLetter(Html[I]))
        return {};
    const qsizetype First = I;
    while (I < Html.size() && !Html[I].isSpace() && Html[I] != QLatin1Char('/') &&
           Html[I] != QLatin1Char('>'))
        ++I;
    return Html.mid(First, I - First).toLower();
}

const QLatin1String ChipAttribute("data-qv-dialect");

// The original text in an attribute value: line breaks as references, so
// that the parser's line-break normalisation cannot touch them.
String AttributeValue(const String& Text) {
    String Out;
    Out.reserve(Text.size() + 16);
    for (const QChar C : Text) {
        switch (C.unicode()) {
        case '&':
            Out += QLatin1String("&amp;");
            break;
        case '"':
            Out += QLatin1String("&quot;");
            break;
        case '<':
            Out += QLatin1String("&lt;");
            break;
        case '>':
            Out += QLatin1String("&gt;");
            break;
        case '\r':
            Out += QLatin1String("&#13;");
            break;
        case '\n':
            Out += QLatin1String("&#10;");
            break;
        default:
            Out += C;
        }
    }
    return Out;
}

// One element that the user can delete, copy and move but not edit inside:
// it shows Label and keeps Original for the way back. Variables stand out;
// the library's tags are only hinted at.
String Chip(const String& Original, const String& Label, bool Variable) {
    static const QLatin1String VariableStyle(
        "background-color:#dbe6fb;color:#1c3a78;border:1px solid #7d9bd6;"
        "border-radius:3px;padding:0 2px;user-select:all");
    static const QLatin1String TagStyle(
        "background-color:#eeeeee;color:#6b6b6b;border:1px dotted #9a9a9a;"
        "border-radius:3px;padding:0 2px;font-size:smaller;user-select:all");
    return QStringLiteral("<span contenteditable=\"false\" %1=\"%2\" style=\"%3\">%4</span>")
        .arg(ChipAttribute, AttributeValue(Original), Variable ? VariableStyle : TagStyle,
             Label.toHtmlEscaped());
}

// Decodes the references that the engine writes in attribute values, and
// numeric ones.
String DecodeAttribute(QStringView Value) {
    static const QHash<QString, QChar> Named = {
        {QStringLiteral("amp"), QLatin1Char('&')},   {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("lt"), QLatin1Char('<')},    {QStringLiteral("gt"), QLatin1Char('>')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0xA0)}};
    String Out;
    Out.reserve(Value.size());
    for (qsizetype I = 0; I < Value.size(); ++I) {
        const qsizetype Semi =
            Value[I] == QLatin1Char('&') ? Value.indexOf(QLatin1Char(';'), I) : -1;
        if (Semi > I + 1) {
            const QString Entity = Value.mid(I + 1, Semi - I - 1).toString();
            bool Ok = false;
            uint Code = 0;
            if (Entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
                Code = Entity.mid(2).toUInt(&Ok, 16);
            else if (Entity.startsWith(QLatin1Char('#')))
                Code = Entity.mid(1).toUInt(&Ok, 10);
            if (Ok && Code > 0 && Code <= 0x10FFFF) {
                const char32_t Char = Code;
                Out += QString::fromUcs4(&Char, 1);
                I = Semi;
                continue;
            }
            if (Named.contains(Entity)) {
                Out += Named.value(Entity);
                I = Semi;
                continue;
            }
        }
        Out += Value[I];
    }
    return Out;
}

} // namespace

namespace EditorX {

String ProtectDialect(const String& Html) {
    String Out;
    Out.reserve(Html.size() + Html.size() / 4);
    qsizetype I = 0;
    while (I < Html.size()) {
        const qsizetype Open = Html.indexOf(QLatin1Char('<'), I);
        if (Open < 0) {
            Out += QStringView(Html).mid(I);
            break;
        }
        Out += QStringView(Html).mid(I, Open - I);
        I = Open;
        if (QStringView(Html).mid(Open, 4) == QLatin1String("<!--")) {
            const qsizetype Close = Html.indexOf(QLatin1String("-->"), Open + 4);
            I = Close < 0 ? Html.size() : Close + 3;
            Out += QStringView(Html).mid(Open, I - Open);
            continue;
        }
        const qsizetype Close = TagEnd(Html, Open);
        if (QStringView(Html).mid(Open, 3) == QLatin1String("<~~") && Close > 0) {
            const String Variable = Html.mid(Open, Close - Open + 1);
            Out += Chip(Variable, Variable.mid(3, Variable.size() - 4), true);
            I = Close + 1;
            continue;
        }
        bool Closing = false;
        const String Name = TagNameAt(Html, Open, Closing);
        if (Name.isEmpty() || Close < 0) {
            Out += QLatin1Char('<');
            ++I;
            continue;
        }
        const String Tag = Html.mid(Open, Close - Open + 1);
        I = Close + 1;
        if (!EngineTags().contains(Name)) {
            Out += Chip(Tag, Tag.mid(1, Tag.size() - 2).simplified(), false);
            continue;
        }
        Out += Tag;
        if (!Closing && IsRawText(Name)) {
            // Up to the closing tag, whatever it holds; no closing tag takes the rest.
            const QString End = QStringLiteral("</") + Name;
            qsizetype At = Html.indexOf(End, I, Qt::CaseInsensitive);
            while (At >= 0 && At + End.size() < Html.size() && IsAsciiLetter(Html[At + End.size()]))
                At = Html.indexOf(End, At + 1, Qt::CaseInsensitive);
            const qsizetype RawEnd = At < 0 ? Html.size() : At;
            Out += QStringView(Html).mid(I, RawEnd - I);
            I = RawEnd;
        }
    }
    return Out;
}

String RestoreDialect(const String& Html) {
    static const QRegularExpression Original(
        QStringLiteral("\\s%1=\"([^\"]*)\"").arg(ChipAttribute));
    static const QLatin1String SpanEnd("</span>");
    String Out;
    qsizetype I = 0;
    for (qsizetype Open = Html.indexOf(QLatin1String("<span"), I); Open >= 0;
         Open = Html.indexOf(QLatin1String("<span"), I)) {
        // The engine writes every value in double quotes, with any double
        // quote in it as a reference.
        qsizetype Close = Open + 5;
        for (bool Quoted = false; Close < Html.size(); ++Close) {
            if (Html[Close] == QLatin1Char('"'))
                Quoted = !Quoted;
            else if (Html[Close] == QLatin1Char('>') && !Quoted)
                break;
        }
        const QRegularExpressionMatch Match =
            Original.match(QStringView(Html).mid(Open, Close - Open));
        const qsizetype End = Match.hasMatch() ? Html.indexOf(SpanEnd, Close) : -1;
        if (End < 0) {
            Out += QStringView(Html).mid(I, Close - I);
            I = Close;
            continue;
        }
        Out += QStringView(Html).mid(I, Open - I);
        Out += DecodeAttribute(Match.capturedView(1));
        I = End + SpanEnd.size();
    }
    Out += QStringView(Html).mid(I);
    return Out;
}

} // namespace EditorX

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

// The file is UTF-8 with a byte-order mark: the mark outranks any charset
// that the text itself declares, so the engine decodes exactly what was
// written and non-ASCII text survives the round trip. The wait has no time
// limit but sleeps between messages instead of spinning, and ends with an
// error if the engine's render process dies.
void TQVHTMLWysiwygEditDlg::EditText(const String& Text) {
    TStringList Lines;
    Lines.SetText(EditorX::ProtectDialect(Text));
    String FileName;
    std::unique_ptr<TFileStream> Stream = CreateTempFile(QStringLiteral(".html"), FileName);
    const TTempFileGuard Guard(FileName);
    SaveToStream(Lines, *Stream, true);
    Stream.reset();

    wbBrowser->Navigate(FileName);
    while (wbBrowser->ReadyState() < READYSTATE_INTERACTIVE)
        Application()->HandleMessage();
    MakeBodyEditable();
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
    return EditorX::RestoreDialect(Body->innerHTML());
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

// The opened file is made editable once it has loaded; until then the
// document still shown is the one that is current.
void TQVHTMLWysiwygEditDlg::FileOpen1Accept(TObject*) {
    wbBrowser->Navigate(FileOpen1->Dialog()->FileName);
    MakeBodyEditable();
}

void TQVHTMLWysiwygEditDlg::Action1Execute(TObject*) {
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
