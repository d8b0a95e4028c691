/*
 * Turns the dialect into the HTML that Qt's rich text draws, or into plain text. Both conversions
 * walk the text from tag to tag: comments are skipped first, then the tag's end is found, and
 * script, style and title contents are passed over. For drawing, each tag is mapped to Qt markup,
 * a placeholder or nothing, and a nesting counter decides whether a single mapped tag goes out.
 * Text between tags is copied with its entities, which Qt decodes.
 */
#include "library/QVHTMLRender.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QUrl>

namespace QV::Library {
namespace {

// MapTag writes this address for indents and QVHTMLRenderInto registers the image under it, so
// both must use this one constant.
const QString SpacerUrl = QStringLiteral("qvhtml:spacer");

} // namespace

qsizetype QVHTMLTagEnd(const String& Html, qsizetype Start) {
    QChar Quote;
    for (qsizetype I = Start + 1; I < Html.size(); ++I) {
        const QChar C = Html[I];
        // Within quotes only the same kind of quote ends the value. A quote left open runs to the
        // end of the text and gives -1, and the converters then show the tag as text.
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

namespace {

QString TagName(const QString& Tag) {
    // The slash stays outside the captured group, so opening and closing tags give the same name;
    // ShownAfter and TNesting test for the slash themselves. An unreadable name comes back empty.
    static const QRegularExpression Name(QStringLiteral("^</?\\s*([A-Za-z0-9~!-]+)"));
    const auto M = Name.match(Tag);
    return M.hasMatch() ? M.captured(1).toLower() : QString();
}

// The pattern of an attribute's value, compiled once per name: a long text
// has as many tags to look into as it has lines.
const QRegularExpression& AttributePattern(const QString& Name) {
    // One cache per thread needs no lock. Name enters the pattern unescaped, so it has to be a
    // plain word; Attribute uses the reference at once, before a later insert could move the
    // entry.
    thread_local QHash<QString, QRegularExpression> Patterns;
    auto It = Patterns.find(Name);
    if (It == Patterns.end())
        It = Patterns.insert(
            Name, QRegularExpression(
                      QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(Name),
                      QRegularExpression::CaseInsensitiveOption));
    return *It;
}

QString Attribute(const QString& Tag, const QString& Name) {
    const auto M = AttributePattern(Name).match(Tag);
    if (!M.hasMatch())
        return {};
    // Group 1 still has the quotes; 2, 3 and 4 are the double-quoted, single-quoted and bare
    // forms, and unmatched ones start at -1. For width='12' group 3 gives 12.
    for (int I = 2; I <= 4; ++I)
        if (M.capturedStart(I) >= 0)
            return M.captured(I);
    return {};
}

// Where the text after a comment at Start continues, -1 when there is none;
// a comment runs to "-->" whatever tags it holds.
qsizetype CommentEnd(const String& Html, qsizetype Start) {
    if (QStringView(Html).mid(Start, 4) != QLatin1String("<!--"))
        return -1;
    // The search starts behind the four opening characters, so their dashes cannot close the
    // comment. An unclosed one returns the text's size, which hides the rest.
    const qsizetype Close = Html.indexOf(QLatin1String("-->"), Start + 4);
    return Close < 0 ? Html.size() : Close + 3;
}

// Tags Qt's rich text draws as a browser would. Anything else is dropped: Qt
// takes some unknown or void tags (such as <link>) for elements that hide
// all that follows them.
const QSet<QString>& KnownTags() {
    static const QSet<QString> Tags = {
        QStringLiteral("a"),     QStringLiteral("address"),    QStringLiteral("b"),
        QStringLiteral("big"),   QStringLiteral("blockquote"), QStringLiteral("body"),
        QStringLiteral("br"),    QStringLiteral("caption"),    QStringLiteral("center"),
        QStringLiteral("cite"),  QStringLiteral("code"),       QStringLiteral("dd"),
        QStringLiteral("del"),   QStringLiteral("dfn"),        QStringLiteral("div"),
        QStringLiteral("dl"),    QStringLiteral("dt"),         QStringLiteral("em"),
        QStringLiteral("font"),  QStringLiteral("h1"),         QStringLiteral("h2"),
        QStringLiteral("h3"),    QStringLiteral("h4"),         QStringLiteral("h5"),
        QStringLiteral("h6"),    QStringLiteral("hr"),         QStringLiteral("html"),
        QStringLiteral("i"),     QStringLiteral("ins"),        QStringLiteral("kbd"),
        QStringLiteral("li"),    QStringLiteral("nobr"),       QStringLiteral("ol"),
        QStringLiteral("p"),     QStringLiteral("pre"),        QStringLiteral("q"),
        QStringLiteral("s"),     QStringLiteral("samp"),       QStringLiteral("small"),
        QStringLiteral("span"),  QStringLiteral("strike"),     QStringLiteral("strong"),
        QStringLiteral("sub"),   QStringLiteral("sup"),        QStringLiteral("table"),
        QStringLiteral("tbody"), QStringLiteral("td"),         QStringLiteral("tfoot"),
        QStringLiteral("th"),    QStringLiteral("thead"),      QStringLiteral("tr"),
        QStringLiteral("tt"),    QStringLiteral("u"),          QStringLiteral("ul"),
        QStringLiteral("var")};
    return Tags;
}

// Where the text after the tag at Start continues. The contents of script,
// style and title elements are never shown, and they run to their closing
// tag whatever they hold; without one they take the rest of the text.
qsizetype ShownAfter(const String& Html, qsizetype Start, qsizetype TagClose) {
    const QString Tag = Html.mid(Start, TagClose - Start + 1);
    const QString Name = TagName(Tag);
    if (Tag.startsWith(QLatin1String("</")) ||
        (Name != QLatin1String("script") && Name != QLatin1String("style") &&
         Name != QLatin1String("title")))
        return TagClose + 1;
    const QString Closing = QStringLiteral("</") + Name;
    for (qsizetype At = Html.indexOf(Closing, TagClose + 1, Qt::CaseInsensitive); At >= 0;
         At = Html.indexOf(Closing, At + 1, Qt::CaseInsensitive)) {
        const qsizetype After = At + Closing.size();
        // The name has to end here: when style is being skipped, a closing tag named styles does
        // not count and the search goes on.
        if (After < Html.size() &&
            (Html[After].isLetterOrNumber() || Html[After] == QLatin1Char('-')))
            continue;
        const qsizetype End = Html.indexOf(QLatin1Char('>'), After);
        return End < 0 ? Html.size() : End + 1;
    }
    return Html.size();
}

QString Escaped(const QString& S) {
    return S.toHtmlEscaped();
}

QString MapImage(const QString& Tag) {
    const QString Src = Attribute(Tag, QStringLiteral("src"));
    if (Src.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QString Path = Src.mid(5);
        // A missing file or a folder falls through to the placeholder. The URL is escaped so that
        // an ampersand in the path cannot upset the attribute.
        if (QFileInfo(Path).isFile())
            return QStringLiteral("<img src=\"%1\">")
                .arg(Escaped(QUrl::fromLocalFile(Path).toString()));
    }
    // Images of an image list or a resource are not available outside the
    // program that holds them; a placeholder keeps the layout readable.
    return QStringLiteral("<span style=\"color:#808080\">[%1]</span>").arg(Escaped(Src));
}

QString MapTag(const QString& Tag, const TQVNamedValues& Values) {
    if (Tag.startsWith(QLatin1String("<~~"))) {
        // Strips three characters in front and one behind: for User the tag has 8 characters,
        // giving mid(3, 4). The lookup respects case, and the value is escaped, so markup in it
        // shows as text.
        const QString Name = Tag.mid(3, Tag.size() - 4);
        if (Values.contains(Name))
            return Escaped(Values.value(Name));
        return QStringLiteral("<i style=\"color:#808080\">%1</i>").arg(Escaped(Name));
    }
    const QString Name = TagName(Tag);
    if (Name == QLatin1String("ind")) {
        // A missing or non-numeric width reads as 0 and the tag vanishes. A width of 24 stretches
        // the one-pixel spacer to 24 by 1.
        const int Width = Attribute(Tag, QStringLiteral("width")).toInt();
        return Width > 0 ? QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"1\">")
                               .arg(SpacerUrl)
                               .arg(Width)
                         : QString();
    }
    if (Name == QLatin1String("control")) {
        return QStringLiteral("<span style=\"background-color:#E0E0E0\">[%1 %2]</span>")
            .arg(Escaped(Attribute(Tag, QStringLiteral("type"))),
                 Escaped(Attribute(Tag, QStringLiteral("name"))));
    }
    if (Name == QLatin1String("img"))
        return MapImage(Tag);
    if (Name == QLatin1String("font")) {
        const QString Back = Attribute(Tag, QStringLiteral("bgcolor"));
        // The background moves into a style, so the tag is rebuilt with its other attributes. One
        // arg call for all values keeps a %1 inside a value from being replaced. Closing font tags
        // have no bgcolor and pass below.
        if (!Back.isEmpty())
            return QStringLiteral("<font style=\"background-color:%1\" color=\"%2\" size=\"%3\" "
                                  "face=\"%4\">")
                .arg(Escaped(Back), Escaped(Attribute(Tag, QStringLiteral("color"))),
                     Escaped(Attribute(Tag, QStringLiteral("size"))),
                     Escaped(Attribute(Tag, QStringLiteral("face"))));
    }
    return KnownTags().contains(Name) ? Tag : QString();
}

// Keeps the nesting of the tags that reach Qt within bounds. Elements that
// close themselves (paragraphs, list items, cells) and void ones do not nest;
// a table counts against its own, smaller bound, and its rows and cells go
// with it.
class TNesting {
public:
    // Whether the mapped tag may go out; a closing tag of a left-out
    // element is left out too.
    bool Admit(const QString& Tag) {
        const QString Name = TagName(Tag);
        const bool Closing = Tag.startsWith(QLatin1String("</"));
        // Rows and cells have no count of their own. With six tables open, a seventh is left out
        // and FDroppedTables becomes 1; its rows and cells stay out until its closing tag restores
        // 0.
        if (IsTablePart(Name))
            return Name == QLatin1String("table")
                       ? Count(Closing, FTables, FDroppedTables, QVHTMLMaxTableNesting)
                       : FDroppedTables == 0;
        // These pass uncounted: a br or an unclosed paragraph has no closing tag to lower the
        // depth again and would use up the bound.
        if (!Nests(Name) || Tag.endsWith(QLatin1String("/>")))
            return true;
        return Count(Closing, FDepth, FDropped, QVHTMLMaxNesting);
    }

private:
    static bool IsTablePart(const QString& Name) {
        static const QSet<QString> Parts = {QStringLiteral("table"), QStringLiteral("tr"),
                                            QStringLiteral("td"),    QStringLiteral("th"),
                                            QStringLiteral("tbody"), QStringLiteral("thead"),
                                            QStringLiteral("tfoot"), QStringLiteral("caption")};
        return Parts.contains(Name);
    }
    static bool Nests(const QString& Name) {
        static const QSet<QString> Flat = {
            QStringLiteral("br"), QStringLiteral("hr"),   QStringLiteral("img"),
            QStringLiteral("p"),  QStringLiteral("li"),   QStringLiteral("dt"),
            QStringLiteral("dd"), QStringLiteral("html"), QStringLiteral("body")};
        return !Name.isEmpty() && !Flat.contains(Name);
    }
    static bool Count(bool Closing, int& Depth, int& Dropped, int Max) {
        if (Closing) {
            // At the bound further opening tags are left out, so the innermost open elements are
            // the left-out ones and take the closing tags first. With Max 32, the 33rd opening tag
            // goes and so does the next closing one.
            if (Dropped > 0) {
                --Dropped;
                return false;
            }
            // A stray closing tag must not take the depth below 0, or more than Max elements could
            // nest later.
            Depth = std::max(0, Depth - 1);
            return true;
        }
        if (Depth >= Max) {
            ++Dropped;
            return false;
        }
        ++Depth;
        return true;
    }

    int FDepth = 0;
    int FDropped = 0;
    int FTables = 0;
    int FDroppedTables = 0;
};

} // namespace

String QVHTMLToRichText(const String& Html, const TQVNamedValues& Values) {
    String Out;
    Out.reserve(Html.size() + 64);
    TNesting Nesting;
    qsizetype I = 0;
    while (I < Html.size()) {
        const qsizetype Open = Html.indexOf(QLatin1Char('<'), I);
        if (Open < 0) {
            Out += QStringView(Html).mid(I);
            break;
        }
        Out += QStringView(Html).mid(I, Open - I);
        // Tested before the tag's end, since QVHTMLTagEnd would stop at the first > in a comment
        // or take an apostrophe there for a quote.
        if (const qsizetype After = CommentEnd(Html, Open); After >= 0) {
            I = After;
            continue;
        }
        const qsizetype Close = QVHTMLTagEnd(Html, Open);
        if (Close < 0) {
            // An unclosed tag shows as the text it is.
            Out += Escaped(Html.mid(Open));
            break;
        }
        // A single tag counts towards the nesting; what the dialect's own
        // tags become (text, or an element with its end) does not.
        const QString Mapped = MapTag(Html.mid(Open, Close - Open + 1), Values);
        // A dropped tag maps to an empty string and leaves the counts alone. A variable's value is
        // escaped, so it cannot pass for a tag.
        const bool SingleTag = Mapped.startsWith(u'<') && Mapped.indexOf(u'<', 1) < 0;
        if (!SingleTag || Nesting.Admit(Mapped))
            Out += Mapped;
        // Goes by the original tag: MapTag drops script and style, and their contents would
        // otherwise come out as text.
        I = ShownAfter(Html, Open, Close);
    }
    return Out;
}

void QVHTMLRenderInto(QTextDocument& Doc, const String& Html, const TQVNamedValues& Values) {
    static const QImage Spacer = [] {
        QImage I(1, 1, QImage::Format_ARGB32);
        I.fill(Qt::transparent);
        return I;
    }();
    // Registered before setHtml, so the spacer's address already resolves when Qt asks for the
    // image. Being transparent, it only takes up room.
    Doc.addResource(QTextDocument::ImageResource, QUrl(SpacerUrl), Spacer);
    Doc.setHtml(QVHTMLToRichText(Html, Values));
}

String QVHTMLToText(const String& Html) {
    String Out;
    qsizetype I = 0;
    while (I < Html.size()) {
        const QChar C = Html[I];
        if (C == QLatin1Char('<')) {
            if (const qsizetype After = CommentEnd(Html, I); After >= 0) {
                I = After;
                continue;
            }
            const qsizetype Close = QVHTMLTagEnd(Html, I);
            if (Close < 0) {
                Out += QStringView(Html).mid(I);
                break;
            }
            const QString Name = TagName(Html.mid(I, Close - I + 1));
            if (Name == QLatin1String("br") || Name == QLatin1String("/p"))
                Out += QLatin1Char('\n');
            I = ShownAfter(Html, I, Close);
        } else if (C == QLatin1Char('&')) {
            const qsizetype Semi = Html.indexOf(QLatin1Char(';'), I);
            // At most 9 characters may stand between ampersand and semicolon, so a distant
            // semicolon in plain text is not taken. With the ampersand of amp at 5, Semi is 9 and
            // Entity is mid(6, 3).
            const QString Entity =
                Semi > I && Semi - I <= 10 ? Html.mid(I + 1, Semi - I - 1) : QString();
            static const QMap<QString, QChar> Named = {{QStringLiteral("amp"), QLatin1Char('&')},
                                                       {QStringLiteral("lt"), QLatin1Char('<')},
                                                       {QStringLiteral("gt"), QLatin1Char('>')},
                                                       {QStringLiteral("quot"), QLatin1Char('"')},
                                                       {QStringLiteral("apos"), QLatin1Char('\'')},
                                                       {QStringLiteral("nbsp"), QChar(0xA0)}};
            bool Ok = false;
            uint Code = 0;
            if (Entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
                Code = Entity.mid(2).toUInt(&Ok, 16);
            else if (Entity.startsWith(QLatin1Char('#')))
                Code = Entity.mid(1).toUInt(&Ok, 10);
            // Zero, numbers that do not parse and values beyond Unicode's last code point fail
            // here. The entity #x41 gives 65, the letter A; codes above 0xFFFF become two QChars.
            if (Ok && Code > 0 && Code <= 0x10FFFF) {
                Out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&Code), 1);
                I = Semi + 1;
            } else if (Named.contains(Entity)) {
                Out += Named.value(Entity);
                I = Semi + 1;
            } else {
                // Only the ampersand goes out, so the rest of an unknown entity follows as
                // ordinary text.
                Out += C;
                ++I;
            }
        } else {
            Out += C;
            ++I;
        }
    }
    return Out;
}

} // namespace QV::Library
