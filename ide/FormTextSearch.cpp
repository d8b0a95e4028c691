/*
 * Gathers the texts that components hold, searches them and writes replacements back.
 * EditedTextPlaces turns components into places, which are names and indices instead of pointers
 * to items, and Holder looks up the object behind a place anew on each read or write, so a place
 * whose component is gone reads as empty and refuses a write. SearchExpression builds the
 * expression that FindInTexts and ReplaceInForm run over PlaceText of each place. Replacing works
 * out all new texts first and writes them afterwards through SetPlaceText.
 */
#include "ide/FormTextSearch.h"

#include "ide/FormDesigner.h"
#include "ide/Registration.h"
#include "platform/core/Collections.h"
#include "platform/core/ObjectMetaType.h"

#include <QMetaProperty>

namespace QV::Ide {
namespace {

using namespace Platform;

// A string a property can be given back: a list or a collection is written
// through the object it reads.
bool IsStringLike(const QMetaProperty& Property) {
    if (!Property.isWritable())
        return false;
    // Conversion has to work both ways, as the text is read with toString and written back through
    // setProperty. A type that converts to TObject* is left out even so, because its text is
    // reached through the object.
    const QMetaType Type = Property.metaType();
    const QMetaType String = QMetaType::fromType<QString>();
    return Type == String ||
           (QMetaType::canConvert(Type, String) && QMetaType::canConvert(String, Type) &&
            !QMetaType::canConvert(Type, QMetaType::fromType<TObject*>()));
}

// A published property: designable, and not one of QObject's but its name.
bool IsListed(const QMetaObject& Class, int Index) {
    // Property indices start with the base class, so comparing with QObject's count drops the ones
    // QObject declares.
    const QMetaProperty P = Class.property(Index);
    return P.isReadable() && P.isDesignable() && Index >= QObject::staticMetaObject.propertyCount();
}

TObject* ObjectAt(QObject* Holder, const QByteArray& Property) {
    return Holder ? ObjectOfVariant(Holder->property(Property.constData())) : nullptr;
}

// What holds the text of a place: the component, or an item of its
// collection.
QObject* Holder(const TTextPlace& Place) {
    if (!Place.Component)
        return nullptr;
    if (Place.Item < 0)
        return Place.Component.data();
    // The collection is read again on each call, since items may have come or gone since the place
    // was made. An index past the end gives null, but one still in range means whichever item
    // stands there now.
    auto* Items = dynamic_cast<TCollection*>(ObjectAt(Place.Component, Place.Property));
    if (!Items || Place.Item >= Items->Count())
        return nullptr;
    return Items->Items(Place.Item);
}

// The result refers into Place and must not outlive it.
const QByteArray& HeldProperty(const TTextPlace& Place) {
    return Place.Item < 0 ? Place.Property : Place.ItemProperty;
}

// The texts of a collection item: its string and string list properties,
// but not its name, which names rather than shows.
void AddItemPlaces(TComponent* Component, const QByteArray& Property, TCollection& Items,
                   std::vector<TTextPlace>& Places) {
    // Item properties are not checked for an editor of their own: EditedTextPlaces has already
    // checked the collection property they belong to.
    for (int I = 0; I < Items.Count(); ++I) {
        TCollectionItem* Item = Items.Items(I);
        const QMetaObject& Class = *Item->metaObject();
        for (int P = 0; P < Class.propertyCount(); ++P) {
            const QMetaProperty Q = Class.property(P);
            if (!IsListed(Class, P) || Class.indexOfProperty(Q.name()) != P ||
                QByteArrayView(Q.name()) == "Name")
                continue;
            // A string list counts even where its property is read-only, because SetPlaceText
            // changes the list itself and does not assign the property.
            if (IsStringLike(Q) || dynamic_cast<TStrings*>(ObjectOfVariant(Q.read(Item))))
                Places.push_back({Component, Property, I, Q.name()});
        }
    }
}

// A regular expression's replacement: \N is the N-th captured text, \\ a
// backslash; typed text is taken as it stands.
String Expanded(const String& Replacement, const QRegularExpressionMatch& Match) {
    String Result;
    for (qsizetype I = 0; I < Replacement.size(); ++I) {
        const QChar C = Replacement[I];
        // A backslash at the very end has nothing to escape and stays as it is.
        if (C != QLatin1Char('\\') || I + 1 == Replacement.size()) {
            Result += C;
            continue;
        }
        const QChar Next = Replacement[++I];
        // One digit is read, so \12 is the first captured text followed by "2", and \0 is the
        // whole match. A group that does not exist gives empty text. Before any other character
        // the backslash is just dropped: \n gives the letter n, not a line break.
        if (Next.isDigit())
            Result += Match.captured(Next.digitValue());
        else
            Result += Next;
    }
    return Result;
}

} // namespace

String TTextPlace::Path() const {
    if (Item < 0)
        return QString::fromLatin1(Property);
    return QStringLiteral("%1[%2].%3")
        .arg(QString::fromLatin1(Property))
        .arg(Item)
        .arg(QString::fromLatin1(ItemProperty));
}

std::optional<QRegularExpression>
SearchExpression(const String& Pattern, const TTextSearchOptions& Options, String* Error) {
    // Escaping makes typed text literal: "a.b" finds only "a.b", not "axb".
    String Source = Options.RegularExpression ? Pattern : QRegularExpression::escape(Pattern);
    // The group holds alternatives between both word boundaries: "cat|dog" becomes
    // \b(?:cat|dog)\b, while without it "cat" would also match at the start of "catalog". It does
    // not capture, so \1 in a replacement keeps its number.
    if (Options.WholeWord)
        Source = QStringLiteral("\\b(?:%1)\\b").arg(Source);
    QRegularExpression Expression(Source, Options.MatchCase
                                              ? QRegularExpression::NoPatternOption
                                              : QRegularExpression::CaseInsensitiveOption);
    // An empty pattern is valid to Qt but would match at every position, so it is refused here.
    if (Pattern.isEmpty() || !Expression.isValid()) {
        if (Error)
            *Error = Pattern.isEmpty() ? QStringLiteral("Nothing to find.")
                                       : QStringLiteral("The regular expression is not valid: %1.")
                                             .arg(Expression.errorString());
        return std::nullopt;
    }
    return Expression;
}

std::vector<TTextPlace> EditedTextPlaces(const std::vector<TComponent*>& Components) {
    const TDesignRegistry& Registry = DesignRegistry();
    std::vector<TTextPlace> Places;
    for (TComponent* C : Components) {
        const QMetaObject& Class = *C->metaObject();
        for (int P = 0; P < Class.propertyCount(); ++P) {
            const QMetaProperty Property = Class.property(P);
            // A class may declare a property again under its base's name;
            // only the one the name reads counts.
            if (!IsListed(Class, P) || Class.indexOfProperty(Property.name()) != P ||
                Registry.IsUnlisted(Class, QString::fromLatin1(Property.name())) ||
                !Registry.HasRegisteredPropertyEditor(Class, Property))
                continue;
            // The string test comes first, so a property's object is read only when its type is no
            // string.
            if (IsStringLike(Property)) {
                Places.push_back({C, Property.name(), -1, {}});
                continue;
            }
            TObject* Value = ObjectOfVariant(Property.read(C));
            if (auto* Items = dynamic_cast<TCollection*>(Value))
                AddItemPlaces(C, Property.name(), *Items, Places);
            else if (dynamic_cast<TStrings*>(Value))
                Places.push_back({C, Property.name(), -1, {}});
        }
    }
    return Places;
}

String PlaceText(const TTextPlace& Place) {
    QObject* H = Holder(Place);
    if (!H)
        return {};
    // A string list is read as one text, so the offsets of a hit count from the start of the whole
    // list.
    const QVariant Value = H->property(HeldProperty(Place).constData());
    if (auto* Lines = dynamic_cast<TStrings*>(ObjectOfVariant(Value)))
        return Lines->Text();
    return Value.toString();
}

bool SetPlaceText(const TTextPlace& Place, const String& Text) {
    QObject* H = Holder(Place);
    if (!H)
        return false;
    const QByteArray& Name = HeldProperty(Place);
    // The list is changed in place, which also works for a property without a setter.
    if (auto* Lines = dynamic_cast<TStrings*>(ObjectAt(H, Name))) {
        Lines->SetText(Text);
        return true;
    }
    // Also false when Qt does not take the value, so ReplaceInForm counts only what was written.
    return H->setProperty(Name.constData(), Text);
}

std::vector<TTextHit> FindInTexts(const std::vector<TTextPlace>& Places,
                                  const QRegularExpression& Expression) {
    std::vector<TTextHit> Hits;
    for (const TTextPlace& Place : Places) {
        const String Text = PlaceText(Place);
        int Line = 1;
        int LineStart = 0;
        int Counted = 0; // where the line count has got to
        for (auto It = Expression.globalMatch(Text); It.hasNext();) {
            const QRegularExpressionMatch M = It.next();
            const int Start = int(M.capturedStart());
            for (; Counted < Start; ++Counted)
                if (Text[Counted] == QLatin1Char('\n')) {
                    ++Line;
                    LineStart = Counted + 1;
                }
            // The line is the one the match starts in; a match that runs over a line break is
            // longer than what LineText shows of it.
            int LineEnd = int(Text.indexOf(QLatin1Char('\n'), LineStart));
            if (LineEnd < 0)
                LineEnd = int(Text.size());
            String LineText = Text.mid(LineStart, LineEnd - LineStart);
            // Lines that end in \r\n would otherwise keep the \r in the shown text.
            if (LineText.endsWith(QLatin1Char('\r')))
                LineText.chop(1);
            Hits.push_back(
                {Place, Start, int(M.capturedLength()), Line, Start - LineStart, LineText});
        }
    }
    return Hits;
}

int ReplaceInForm(TFormDesigner& Designer, const std::vector<TTextPlace>& Places,
                  const QRegularExpression& Expression, const String& Replacement,
                  const TTextSearchOptions& Options) {
    // The new texts first, so that the undo step watches only the
    // components whose texts change.
    struct TReplaced {
        // Points into the caller's Places, which must stay unchanged until the texts are written.
        const TTextPlace* Place;
        String Text;
        int Matches;
    };
    std::vector<TReplaced> Changes;
    std::vector<QObject*> Holders;
    for (const TTextPlace& Place : Places) {
        const String Text = PlaceText(Place);
        String Replaced;
        // The end of the last match copied. For "a1b2" with \d replaced by "#", the loop appends
        // "a", "#" and sets it to 2, then "b", "#" and sets it to 4, giving "a#b#".
        qsizetype Done = 0;
        int Matches = 0;
        for (auto It = Expression.globalMatch(Text); It.hasNext(); ++Matches) {
            const QRegularExpressionMatch M = It.next();
            Replaced += QStringView(Text).mid(Done, M.capturedStart() - Done);
            Replaced += Options.RegularExpression ? Expanded(Replacement, M) : Replacement;
            Done = M.capturedEnd();
        }
        Replaced += QStringView(Text).mid(Done);
        // A place whose text would stay the same is left out, and its matches do not count in the
        // result.
        if (Matches == 0 || Replaced == Text)
            continue;
        // A holder is compared only with the last one added, so places of one component must stand
        // together or it is listed twice.
        Changes.push_back({&Place, Replaced, Matches});
        // Places come component by component.
        if (Holders.empty() || Holders.back() != Place.Component.data())
            Holders.push_back(Place.Component);
    }
    int Count = 0;
    Designer.ChangeValues(Holders, QObject::tr("Replace in HTML"), [&] {
        for (const TReplaced& C : Changes)
            if (SetPlaceText(*C.Place, C.Text))
                Count += C.Matches;
    });
    return Count;
}

} // namespace QV::Ide
