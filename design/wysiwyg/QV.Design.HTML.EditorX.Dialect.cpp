// Keeps the library's dialect through the browser engine: variables and the
// tags the engine does not know travel as chips that carry their text.
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include "library/QVHTMLRender.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace QV::Design::HTML {
namespace {

// The elements the engine's parser knows. Any other tag name makes an
// element that holds everything up to its closing tag, which the library's
// open tags do not have.
const QSet<String>& EngineTags() {
    // Built once at the first call and shared by later ones. The lookup is case-sensitive and the
    // names are lower case, so a name has to be lowered first, as TagNameAt does.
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
    // ProtectDialect copies the contents of these elements unchanged. A chip put in there would
    // not become an element; the parser would read its markup as part of the script or title.
    static const QSet<String> Names = {QStringLiteral("script"),  QStringLiteral("style"),
                                       QStringLiteral("title"),   QStringLiteral("textarea"),
                                       QStringLiteral("xmp"),     QStringLiteral("iframe"),
                                       QStringLiteral("noembed"), QStringLiteral("noframes")};
    return Names.contains(Name);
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
    // A letter has to follow the '<' and the optional slash, so "a < b" and "<!DOCTYPE" give an
    // empty name, while "</Table >" gives "table" with Closing set.
    if (I >= Html.size() || !IsAsciiLetter(Html[I]))
        return {};
    const qsizetype First = I;
    while (I < Html.size() && !Html[I].isSpace() && Html[I] != QLatin1Char('/') &&
           Html[I] != QLatin1Char('>'))
        ++I;
    return Html.mid(First, I - First).toLower();
}

// Chip writes this attribute and RestoreDialect looks for it; it is what tells a chip from an
// ordinary span.
const QLatin1String ChipAttribute("data-qv-dialect");

// The original text in an attribute value: line breaks as references, so
// that the parser's line-break normalisation cannot touch them.
String AttributeValue(const String& Text) {
    String Out;
    Out.reserve(Text.size() + 16);
    for (const QChar C : Text) {
        // The ampersand needs escaping too: an original "&amp;" is stored as "&amp;amp;" and
        // decodes to "&amp;" again, where an unescaped one would come back as a bare "&".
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
    // One arg call fills in all four texts without looking at inserted text again. With chained
    // calls, a "%3" in the original would be replaced as well.
    return QStringLiteral("<span contenteditable=\"false\" %1=\"%2\" style=\"%3\">%4</span>")
        .arg(ChipAttribute, AttributeValue(Original), Variable ? VariableStyle : TagStyle,
             Label.toHtmlEscaped());
}

} // namespace

namespace EditorX {

// Works in one pass and does not read its own output again, so "&amp;lt;" gives "&lt;" and not
// "<". A reference it does not know stays as it is.
String DecodeReferences(QStringView Value) {
    static const QHash<QString, QChar> Named = {
        {QStringLiteral("amp"), QLatin1Char('&')},   {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("lt"), QLatin1Char('<')},    {QStringLiteral("gt"), QLatin1Char('>')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0xA0)},
        {QStringLiteral("copy"), QChar(0xA9)},       {QStringLiteral("reg"), QChar(0xAE)},
        {QStringLiteral("trade"), QChar(0x2122)},    {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("ndash"), QChar(0x2013)},    {QStringLiteral("hellip"), QChar(0x2026)},
        {QStringLiteral("laquo"), QChar(0xAB)},      {QStringLiteral("raquo"), QChar(0xBB)},
        {QStringLiteral("euro"), QChar(0x20AC)},     {QStringLiteral("middot"), QChar(0xB7)}};
    String Out;
    Out.reserve(Value.size());
    for (qsizetype I = 0; I < Value.size(); ++I) {
        // The next semicolon counts, however far away. For "&;" Semi is I + 1 and without a
        // semicolon it is -1; both fail the test below, and the ampersand is copied as text.
        const qsizetype Semi =
            Value[I] == QLatin1Char('&') ? Value.indexOf(QLatin1Char(';'), I) : -1;
        if (Semi > I + 1) {
            const QString Entity = Value.mid(I + 1, Semi - I - 1).toString();
            bool Ok = false;
            uint Code = 0;
            // The hexadecimal form is tested first because it starts with "#" as well. "&#x41;"
            // and "&#65;" both give "A".
            if (Entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
                Code = Entity.mid(2).toUInt(&Ok, 16);
            else if (Entity.startsWith(QLatin1Char('#')))
                Code = Entity.mid(1).toUInt(&Ok, 10);
            // Zero and values beyond the last Unicode code point are not decoded. A code above
            // 0xFFFF, such as "&#128512;", adds two units to Out.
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

// Goes from one '<' to the next and copies the text between. Variables and tags foreign to the
// engine become chips that hold their exact text, which RestoreDialect later puts back.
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
        // Tested before the tags, so that a variable or a '>' inside a comment is copied as it
        // stands. An unclosed comment takes the rest of the text.
        if (QStringView(Html).mid(Open, 4) == QLatin1String("<!--")) {
            const qsizetype Close = Html.indexOf(QLatin1String("-->"), Open + 4);
            I = Close < 0 ? Html.size() : Close + 3;
            Out += QStringView(Html).mid(Open, I - Open);
            continue;
        }
        const qsizetype Close = Library::QVHTMLTagEnd(Html, Open);
        // Has to come before TagNameAt, which finds no name when a '~' follows the '<' and would
        // let the variable through as plain text.
        if (QStringView(Html).mid(Open, 3) == QLatin1String("<~~") && Close > 0) {
            const String Variable = Html.mid(Open, Close - Open + 1);
            // The label drops three characters in front and one behind: "<~~Name>" has 8
            // characters, so mid(3, 4) gives "Name".
            Out += Chip(Variable, Variable.mid(3, Variable.size() - 4), true);
            I = Close + 1;
            continue;
        }
        bool Closing = false;
        const String Name = TagNameAt(Html, Open, Closing);
        // Only the '<' is copied and the scan resumes right behind it, so the variable in "a < b
        // <~~Name>" is still found.
        if (Name.isEmpty() || Close < 0) {
            Out += QLatin1Char('<');
            ++I;
            continue;
        }
        const String Tag = Html.mid(Open, Close - Open + 1);
        I = Close + 1;
        // The document's own tags in the content are the engine's to drop;
        // they travel as chips too.
        if (!EngineTags().contains(Name) || Name == QLatin1String("body") ||
            Name == QLatin1String("html") || Name == QLatin1String("head")) {
            // Only the label loses the brackets and has its white space collapsed; the attribute
            // keeps Tag unaltered. A closing tag gets a chip of its own: "</repeat>" shows as
            // "/repeat".
            Out += Chip(Tag, Tag.mid(1, Tag.size() - 2).simplified(), false);
            continue;
        }
        Out += Tag;
        // A closing tag must not start a raw run, or the markup after "</script>" would pass as
        // script text with its variables unprotected.
        if (!Closing && IsRawText(Name)) {
            // Up to the closing tag, whatever it holds; no closing tag takes the rest.
            const QString End = QStringLiteral("</") + Name;
            // The loop below passes over longer names: in a search for "</style", "</styles>" does
            // not count because a letter follows the match.
            qsizetype At = Html.indexOf(End, I, Qt::CaseInsensitive);
            while (At >= 0 && At + End.size() < Html.size() && IsAsciiLetter(Html[At + End.size()]))
                At = Html.indexOf(End, At + 1, Qt::CaseInsensitive);
            const qsizetype RawEnd = At < 0 ? Html.size() : At;
            Out += QStringView(Html).mid(I, RawEnd - I);
            // Leaves the scan on the closing tag, which the next round copies as an ordinary tag.
            I = RawEnd;
        }
    }
    return Out;
}

// Replaces a span that carries the chip attribute by the attribute's decoded value. The label and
// the style are dropped, so changes to them do not reach the result.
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
        // A '>' inside quotes does not end the tag. Without this, a value written back as
        // "<~~Name>" would cut the tag short and the attribute would be missed.
        for (bool Quoted = false; Close < Html.size(); ++Close) {
            if (Html[Close] == QLatin1Char('"'))
                Quoted = !Quoted;
            else if (Html[Close] == QLatin1Char('>') && !Quoted)
                break;
        }
        // Only the opening tag is searched, so a chip inside an ordinary span is left for a later
        // round.
        const QRegularExpressionMatch Match =
            Original.match(QStringView(Html).mid(Open, Close - Open));
        // Chip escapes its label and puts no element inside, so the first closing tag after it is
        // the chip's own.
        const qsizetype End = Match.hasMatch() ? Html.indexOf(SpanEnd, Close) : -1;
        if (End < 0) {
            // An ordinary span is copied up to its '>', and its contents are still searched.
            // Without a '>' Close is the end of the text, which also ends the loop.
            Out += QStringView(Html).mid(I, Close - I);
            I = Close;
            continue;
        }
        Out += QStringView(Html).mid(I, Open - I);
        Out += DecodeReferences(Match.capturedView(1));
        I = End + SpanEnd.size();
    }
    Out += QStringView(Html).mid(I);
    return Out;
}

} // namespace EditorX

} // namespace QV::Design::HTML
