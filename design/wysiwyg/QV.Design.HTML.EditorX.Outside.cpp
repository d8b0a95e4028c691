// What the engine keeps to itself of a text: the parts around the body's
// content, found as the engine's parser would put them outside the body.
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include "library/QVHTMLRender.h"

#include <QRegularExpression>
#include <QSet>

namespace QV::Design::HTML::EditorX {
namespace {

// The lower-case name of the tag at Open ("!" for a document type or other
// declaration) and whether it closes; empty for no tag.
String NameAt(QStringView Html, qsizetype Open, bool& Closing) {
    qsizetype I = Open + 1;
    Closing = I < Html.size() && Html[I] == u'/';
    if (Closing)
        ++I;
    if (I < Html.size() && Html[I] == u'!')
        return QStringLiteral("!");
    const qsizetype First = I;
    while (I < Html.size() && Html[I].isLetterOrNumber())
        ++I;
    return Html.mid(First, I - First).toString().toLower();
}

// Where the element whose start tag ends at TagEnd ends: after its closing
// tag, or at the end of the text when it has none.
qsizetype RawTextEnd(const String& Html, const String& Name, qsizetype TagEnd) {
    const String Closing = QStringLiteral("</") + Name;
    const qsizetype At = Html.indexOf(Closing, TagEnd + 1, Qt::CaseInsensitive);
    if (At < 0)
        return Html.size();
    const qsizetype Close = Library::QVHTMLTagEnd(Html, At);
    return Close < 0 ? Html.size() : Close + 1;
}

// Calls Proc(Open, End, Name, Closing) for each tag and comment (Name "--")
// in text order, until it returns false; the contents of script, style and
// title elements count as part of their start tag.
template <class TProc> void EachTag(const String& Html, TProc Proc) {
    static const QSet<String> RawText = {QStringLiteral("script"),   QStringLiteral("style"),
                                         QStringLiteral("title"),    QStringLiteral("textarea"),
                                         QStringLiteral("template"), QStringLiteral("noscript")};
    for (qsizetype Open = Html.indexOf(u'<'); Open >= 0; Open = Html.indexOf(u'<', Open + 1)) {
        if (QStringView(Html).mid(Open, 4) == QLatin1String("<!--")) {
            const qsizetype Close = Html.indexOf(QLatin1String("-->"), Open + 4);
            const qsizetype End = Close < 0 ? Html.size() : Close + 3;
            if (!Proc(Open, End, QStringLiteral("--"), false))
                return;
            Open = End - 1;
            continue;
        }
        bool Closing = false;
        const String Name = NameAt(Html, Open, Closing);
        const qsizetype Close = Library::QVHTMLTagEnd(Html, Open);
        if (Name.isEmpty() || Close < 0)
            continue;
        const qsizetype End =
            !Closing && RawText.contains(Name) ? RawTextEnd(Html, Name, Close) : Close + 1;
        if (!Proc(Open, End, Name, Closing))
            return;
        Open = End - 1;
    }
}

bool OnlySpaceBetween(const String& Html, qsizetype From, qsizetype To) {
    for (qsizetype I = From; I < To; ++I)
        if (!Html[I].isSpace())
            return false;
    return true;
}

} // namespace

// The leading run ends at the first thing that a parser puts into the body;
// a body start tag right after it belongs to it. The parser keeps no body
// start tag of a later place: its attributes go to the body the content
// already opened.
TOutsideBody OutsideBody(const String& Html) {
    static const QSet<String> HeadParts = {
        QStringLiteral("!"),        QStringLiteral("--"),       QStringLiteral("html"),
        QStringLiteral("head"),     QStringLiteral("meta"),     QStringLiteral("base"),
        QStringLiteral("link"),     QStringLiteral("title"),    QStringLiteral("style"),
        QStringLiteral("script"),   QStringLiteral("noscript"), QStringLiteral("template"),
        QStringLiteral("basefont"), QStringLiteral("bgsound")};
    qsizetype Before = 0;
    bool Body = false;
    EachTag(Html, [&](qsizetype Open, qsizetype End, const String& Name, bool Closing) {
        if (!OnlySpaceBetween(Html, Before, Open))
            return false;
        Body = Name == QLatin1String("body") && !Closing;
        if (!Body && !HeadParts.contains(Name))
            return false;
        Before = End;
        return !Body;
    });
    // White space ahead of the content is the parser's to drop, unless the
    // body has started.
    while (!Body && Before < Html.size() && Html[Before].isSpace())
        ++Before;
    // After the content: the document's closing tags with nothing but
    // comments and white space among them to the end; anything else after
    // them is the engine's to move into the body.
    qsizetype After = Html.size();
    qsizetype End = Before;
    EachTag(Html, [&](qsizetype Open, qsizetype TagEnd, const String& Name, bool Closing) {
        if (Open < Before)
            return true;
        const bool Closes =
            Closing && (Name == QLatin1String("body") || Name == QLatin1String("html"));
        const bool Trailing =
            (Closes || Name == QLatin1String("--")) && OnlySpaceBetween(Html, End, Open);
        if (!Trailing)
            After = Html.size();
        if (Closes && After == Html.size())
            After = Open;
        End = TagEnd;
        return true;
    });
    if (After < Html.size() && !OnlySpaceBetween(Html, End, Html.size()))
        After = Html.size();
    return {Html.left(Before), Html.mid(After)};
}

} // namespace QV::Design::HTML::EditorX
