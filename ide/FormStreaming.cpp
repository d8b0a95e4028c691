/*
 * Turns a designed form into a JSON document and back, either whole or as a fragment of chosen
 * components for pasting. Writing produces one flat array of entries in which a control names its
 * parent; reading checks limits on the raw JSON, creates the components, and then sets parents,
 * properties and event bindings in separate passes, so an entry may refer to one further down.
 * TComponentReader holds what it creates until Keep is called, and an exception before that
 * deletes it all again. Reading a whole form touches no designer: ApplyDesign hands its methods
 * and handlers to one afterwards, while ReadComponents works on a live designer directly.
 */
#include "ide/FormStreaming.h"

#include "ide/FormProperties.h"
#include "ide/Registration.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace QV::Ide {
namespace Internal {
namespace {

using Platform::TComponent;
using Platform::TControl;
using Platform::TWinControl;

// Takes the part after the last "::", so "A::B::TButton" gives "TButton" and an unqualified name
// stays whole. Create looks classes up by this short name when the file is read.
String ShortClassName(const QObject& Object) {
    return QString::fromLatin1(Object.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// Plain ASCII identifiers: "Button_1" passes, while "1Button" and the empty string fail, so a
// missing name in the JSON, which reads as an empty string, is refused too.
bool IsValidName(const String& Name) {
    static const QRegularExpression Identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return Identifier.match(Name).hasMatch();
}

// The form in which names are compared: "Button1" and "BUTTON1" are the same component. FTaken and
// FByName hold keys, so a lookup with a name as written would miss.
String Key(const String& Name) {
    return Name.toLower();
}

// The line and column (both from 1) of a byte offset into a text.
String PlaceOf(const QByteArray& Text, qsizetype Offset) {
    const QByteArray Before = Text.left(Offset);
    const qsizetype LineStart = Before.lastIndexOf('\n') + 1;
    // The offset counts bytes, but the column counts characters: the start of the line is decoded
    // first, so an accented letter of two UTF-8 bytes moves the column by one.
    return QStringLiteral("line %1, column %2")
        .arg(Before.count('\n') + 1)
        .arg(String::fromUtf8(Before.mid(LineStart)).size() + 1);
}

// The document's top object once it is known to be a form file this
// designer can read.
QJsonObject ParseDocument(const QByteArray& Text) {
    QJsonParseError Error;
    const QJsonDocument Document = QJsonDocument::fromJson(Text, &Error);
    if (Error.error != QJsonParseError::NoError)
        throw Platform::EReadError(
            QStringLiteral("not a form file: the JSON is broken at %1 (offset %2): %3")
                .arg(PlaceOf(Text, Error.offset))
                .arg(Error.offset)
                .arg(Error.errorString()));
    // For a document that is an array this is an empty object, so reading it before the isObject
    // test does no harm.
    const QJsonObject Top = Document.object();
    if (!Document.isObject() || Top.value(QStringLiteral("format")) != FormFileFormat)
        throw Platform::EReadError(
            QStringLiteral("not a form file: a JSON document without the \"format\": \"%1\" marker")
                .arg(FormFileFormat));
    // A missing or non-numeric version fails isDouble, 1.5 fails because it truncates to 1, and 0
    // or less is below the first version. Each version from 1 up to FormFileVersion goes on to be
    // read.
    const QJsonValue Version = Top.value(QStringLiteral("version"));
    const double V = Version.toDouble();
    if (!Version.isDouble() || std::trunc(V) != V || V < 1)
        throw Platform::EReadError(QStringLiteral("the form file has no valid version"));
    if (V > FormFileVersion)
        throw Platform::EReadError(
            QStringLiteral("the form file has version %1, newer than this designer reads (%2)")
                .arg(V)
                .arg(FormFileVersion));
    return Top;
}

// Adds the marker and version that ParseDocument demands, for whole forms and fragments alike. Top
// is taken by value, so the caller's object stays as it was.
QByteArray Serialize(QJsonObject Top) {
    Top.insert(QStringLiteral("format"), FormFileFormat);
    Top.insert(QStringLiteral("version"), FormFileVersion);
    return QJsonDocument(Top).toJson(QJsonDocument::Indented);
}

QJsonObject EventsOf(const TFormDesigner& Designer, QObject* Component) {
    QJsonObject Events;
    for (const auto& [Event, Method] : Designer.EventHandlers(Component))
        Events.insert(Event, Method);
    return Events;
}

// One component as a flat entry. Children are not nested in it: the tree exists only in the
// "parent" names, which Place resolves on reading.
QJsonObject WriteEntry(const TFormDesigner& Designer, TComponent& C) {
    QJsonObject Entry{{QStringLiteral("class"), ShortClassName(C)},
                      {QStringLiteral("name"), C.Name()},
                      {QStringLiteral("properties"), WriteProperties(C, C.Name())}};
    // A control's position is among its properties, so it gets a parent and no place; Place
    // refuses an entry that gives a control one. For other components a place of (0, 0) is null
    // and is left out, and reading then leaves the new component's place as it is.
    if (auto* Control = dynamic_cast<TControl*>(&C); Control && Control->Parent())
        Entry.insert(QStringLiteral("parent"), Control->Parent()->Name());
    else if (!Control && !C.DesignInfo().isNull())
        Entry.insert(QStringLiteral("place"), QJsonArray{C.DesignInfo().x(), C.DesignInfo().y()});
    if (const QJsonObject Events = EventsOf(Designer, &C); !Events.isEmpty())
        Entry.insert(QStringLiteral("events"), Events);
    return Entry;
}

// An absent key counts as an empty array, which makes the key optional. A key that is present with
// null is not undefined, so it is refused like any other wrong kind.
QJsonArray ArrayIn(const QJsonObject& Object, const QString& Name, const String& Path) {
    const QJsonValue V = Object.value(Name);
    if (V.isUndefined())
        return {};
    if (!V.isArray())
        ReadFault(Path, QStringLiteral("\"%1\" is not an array").arg(Name));
    return V.toArray();
}

// Follows the same rule as ArrayIn: absent means empty, present but of another kind is a fault.
QJsonObject ObjectIn(const QJsonObject& Object, const QString& Name, const String& Path) {
    const QJsonValue V = Object.value(Name);
    if (V.isUndefined())
        return {};
    if (!V.isObject())
        ReadFault(Path, QStringLiteral("\"%1\" is not an object").arg(Name));
    return V.toObject();
}

// Checks the bindings and collects them without setting any. Whether the method exists is not
// tested here, since that depends on the designer, which the callers consult later.
std::vector<TFormDesign::TEventBinding> ReadEvents(QObject* Component, const QJsonObject& Entry,
                                                   const String& Path) {
    std::vector<TFormDesign::TEventBinding> Events;
    const QJsonObject Handlers = ObjectIn(Entry, QStringLiteral("events"), Path);
    const QStringList Published = Platform::PublishedEvents(*Component->metaObject());
    for (auto It = Handlers.begin(); It != Handlers.end(); ++It) {
        if (!Published.contains(It.key()))
            ReadFault(Path + QLatin1Char('.') + It.key(),
                      QStringLiteral("the component has no such event"));
        if (!It->isString() || !IsValidName(It->toString()))
            ReadFault(Path + QLatin1Char('.') + It.key(),
                      QStringLiteral("an event handler is a method's name"));
        Events.push_back({Component, It.key(), It->toString()});
    }
    return Events;
}

// A window's size is 0 to 16777215 pixels each way, and its place as far
// off either way: what lies beyond is no control a form can show, and the
// windowing system would change it on the next save.
constexpr double LargestExtent = 16777215;

// Runs before ReadProperties, so an extreme number never reaches the control. A value that is
// absent or no number is passed over here; its kind is ReadProperties' concern.
void CheckGeometry(const QJsonObject& Properties, const String& Path) {
    for (const char* Name : {"Left", "Top", "Width", "Height"}) {
        const QJsonValue V = Properties.value(QLatin1String(Name));
        if (!V.isDouble())
            continue;
        // The first letter tells sizes from positions: Width of -1 is refused because its least
        // value is 0, while Left of -1 is fine, as positions go down to -16777215.
        const bool Size = Name[0] == 'W' || Name[0] == 'H';
        const double Least = Size ? 0 : -LargestExtent;
        if (V.toDouble() < Least || V.toDouble() > LargestExtent)
            ReadFault(Path + QLatin1Char('.') + QLatin1String(Name),
                      QStringLiteral("%1 is out of range (%2 to %3)")
                          .arg(QString::number(V.toDouble(), 'f', 0))
                          .arg(Least, 0, 'f', 0)
                          .arg(LargestExtent, 0, 'f', 0));
    }
}

// Where a designer shows a component without a window: [x, y] on the form.
QPoint ReadPlace(const QJsonValue& Place, const String& Path) {
    const QJsonArray A = Place.toArray();
    // The whole-number test matters because toInt gives its default of 0 for a fraction: [10.5, 3]
    // would otherwise land at x = 0 without a word.
    const auto Fits = [](const QJsonValue& V) {
        return V.isDouble() && V.toDouble() == std::floor(V.toDouble()) && V.toDouble() >= 0 &&
               V.toDouble() <= LargestExtent;
    };
    // The order of the tests counts: A[0] and A[1] are looked at only once the array is known to
    // have two elements.
    if (!Place.isArray() || A.size() != 2 || !Fits(A[0]) || !Fits(A[1]))
        ReadFault(Path + QStringLiteral(".place"),
                  QStringLiteral("a place is [x, y], each 0 to %1").arg(LargestExtent, 0, 'f', 0));
    return QPoint(A[0].toInt(), A[1].toInt());
}

// An item index names one of the items that were read, or none (-1).
void CheckItemIndex(const QObject& Component, const QJsonObject& Properties, const String& Path) {
    // Must run after ReadProperties, because it compares what the component holds now with what
    // the file asked for. If the file says 7 and the component with three items did not keep 7,
    // the two differ and the file is refused. An absent index is not checked.
    const QJsonValue Index = Properties.value(QStringLiteral("ItemIndex"));
    if (!Index.isDouble() || Component.property("ItemIndex").toInt() == Index.toInt())
        return;
    ReadFault(Path + QStringLiteral(".ItemIndex"),
              QStringLiteral("%1 is not the index of an item (or -1)").arg(Index.toDouble()));
}

// What no form needs is refused before anything is made: controls nested
// deeper than a person could work with (Qt's layout and painting recurse
// once per level), and texts longer than any caption or item.
constexpr int MaxNesting = 100;
// 1 << 20 is 1048576 characters, counted as QString counts them, in UTF-16 units.
constexpr qsizetype MaxTextLength = 1 << 20;

// Walks a value of any depth and extends Path on the way, so a fault names the exact spot, such as
// "Memo1.Lines[3]".
void CheckTextLengths(const QJsonValue& V, const String& Path) {
    if (V.isString() && V.toString().size() > MaxTextLength)
        ReadFault(Path, QStringLiteral("the text is %1 characters long; a form holds at most %2 "
                                       "in one value")
                            .arg(V.toString().size())
                            .arg(MaxTextLength));
    if (V.isArray()) {
        const QJsonArray A = V.toArray();
        // Lines are also limited together: two lines of 600000 characters pass one by one, but
        // their total of 1200000 exceeds 1048576. Only strings directly in this array are added
        // up; nested arrays and objects are checked by their own call.
        qsizetype Total = 0;
        for (qsizetype I = 0; I < A.size(); ++I) {
            CheckTextLengths(A[I], QStringLiteral("%1[%2]").arg(Path).arg(I));
            Total += A[I].isString() ? A[I].toString().size() : 0;
        }
        if (Total > MaxTextLength)
            ReadFault(Path, QStringLiteral("the lines are %1 characters long; a form holds at "
                                           "most %2 in one value")
                                .arg(Total)
                                .arg(MaxTextLength));
    }
    if (V.isObject()) {
        const QJsonObject O = V.toObject();
        for (auto It = O.begin(); It != O.end(); ++It)
            CheckTextLengths(*It, Path + QLatin1Char('.') + It.key());
    }
}

// Works on the JSON alone, before any component exists. Malformed entries are not reported here:
// they read as empty objects or names, and Create refuses them with a better message. Of two
// entries with the same name the first counts, as emplace keeps it.
void CheckLimits(const QJsonArray& Entries) {
    // Names compare without regard to case, as components are found.
    std::map<String, String> ParentOf;
    // The names as the file spells them, for the message; ParentOf has them in lower case.
    std::map<String, String> Written;
    for (const QJsonValue& E : Entries) {
        const QJsonObject O = E.toObject();
        const String Name = O.value(QStringLiteral("name")).toString();
        CheckTextLengths(O.value(QStringLiteral("properties")), Name);
        if (const QJsonValue Parent = O.value(QStringLiteral("parent")); Parent.isString()) {
            ParentOf.emplace(Name.toLower(), Parent.toString().toLower());
            Written.emplace(Name.toLower(), Name);
        }
    }
    // Each control's depth is counted once, walking up to a control whose
    // depth is known; a loop of parents is refused later with its own message.
    std::map<String, int> Depth;
    // With Button1 on Panel1 and Panel1 on Form1, the chain from button1 is button1, panel1,
    // form1. Form1 has no parent entry and gets 0, then the walk back gives panel1 1 and button1
    // 2. A later start at panel1 finds its depth known and stops at once.
    for (const auto& Entry : ParentOf) {
        std::vector<String> Chain{Entry.first};
        std::set<String> OnChain{Entry.first};
        // The length limit bounds the walk. A chain cut off here has 102 names, so its start gets
        // a depth of at least 101 and is refused at once; the 0 given to the name at the cut is
        // therefore never built upon.
        while (Chain.size() <= std::size_t(MaxNesting) + 1 && !Depth.count(Chain.back())) {
            const auto Up = ParentOf.find(Chain.back());
            if (Up == ParentOf.end() || !OnChain.insert(Up->second).second)
                break;
            Chain.push_back(Up->second);
        }
        int D = Depth.count(Chain.back()) ? Depth.at(Chain.back()) : 0;
        Depth[Chain.back()] = D;
        // Starts one past the top of the chain, whose depth is already set, and counts up towards
        // the control the walk began with.
        for (auto It = Chain.rbegin() + 1; It != Chain.rend(); ++It)
            Depth[*It] = ++D;
        if (Depth.at(Entry.first) > MaxNesting)
            ReadFault(Written.at(Entry.first),
                      QStringLiteral("the controls nest more than %1 levels deep; a form holds "
                                     "at most %1")
                          .arg(MaxNesting));
    }
}

// The class's default name: its name without the leading "T" and the lowest
// number that makes a name not Taken yet.
String DefaultName(const std::set<String>& Taken, const QMetaObject& Class) {
    // For "A::TButton" the base is "Button"; with button1 and button2 in Taken the result is
    // "Button3". Taken must hold keys, since each candidate is compared through Key.
    String Base = QString::fromLatin1(Class.className()).section(QStringLiteral("::"), -1);
    if (Base.startsWith(QLatin1Char('T')))
        Base.remove(0, 1);
    for (int N = 1;; ++N)
        if (const String Name = Base + QString::number(N); !Taken.count(Key(Name)))
            return Name;
}

// Creates the components of a file's entries on a form, keeping them only
// once every entry has been read.
class TComponentReader {
public:
    // Pasting renames the components whose names are taken and places them
    // on a parent; a form read whole must have unique names.
    TComponentReader(TComponent& Root, bool Pasting) : FRoot(Root), FPasting(Pasting) {
        // The names are taken from all children of the root, not just components, so a new name
        // cannot clash with any of them. The form's own name is taken as well.
        FTaken.insert(Key(Root.Name()));
        for (QObject* C : Root.children())
            FTaken.insert(Key(C->objectName()));
    }
    // Undoes an unfinished read, the last created first. Deleting one component may take others
    // with it; their QPointer is then null and deleting null does nothing. After Keep the list is
    // empty and nothing is deleted.
    ~TComponentReader() {
        for (auto It = FEntries.rbegin(); It != FEntries.rend(); ++It)
            delete It->Component.data();
    }

    // The passes must stay in this order: all components exist before parents are set, and all
    // have their parents before properties are read, so a reference property may name a component
    // from a later entry. DefaultParent is null for a whole form, which makes a control without a
    // parent a fault.
    void Read(const QJsonArray& Entries, TWinControl* DefaultParent) {
        CheckLimits(Entries);
        for (qsizetype I = 0; I < Entries.size(); ++I) {
            Create(Entries[I], I);
            // Each new window posts events. Qt scans the whole queue of posted
            // events whenever a window gets a parent or goes: delivered now and
            // then, the queue stays short and a form of many thousands of
            // components reads in time in proportion to their number.
            if (I % 1024 == 1023)
                QCoreApplication::sendPostedEvents();
        }
        Place(DefaultParent);
        for (const TEntry& E : FEntries) {
            const QJsonObject Properties = ObjectIn(E.Json, QStringLiteral("properties"), E.Path);
            if (dynamic_cast<TControl*>(E.Component.data()))
                CheckGeometry(Properties, E.Path);
            ReadProperties(*E.Component, Properties, E.Path,
                           [this](const String& Name) { return Find(Name); });
            CheckItemIndex(*E.Component, Properties, E.Path);
        }
        // Bindings are collected only after all properties have been accepted. They are not set
        // here; the caller takes them from Events.
        for (const TEntry& E : FEntries)
            for (auto& Binding : ReadEvents(E.Component, E.Json, E.Path))
                FEvents.push_back(std::move(Binding));
        // A control with no parent would load but never show.
        if (!FOrphan.isEmpty())
            ReadFault(FOrphan, QStringLiteral("a control needs a parent"));
        // Comes last because it needs the final Left and Top, which the properties have just set.
        if (FPasting && DefaultParent)
            MoveOffOriginals(*DefaultParent);
    }

    // Names from the file come first. When a pasted Button1 had to be renamed to Button2,
    // "Button1" in the file still means the pasted copy and not the original on the form.
    TComponent* Find(const String& Name) const {
        if (const auto It = FByName.find(Key(Name)); It != FByName.end())
            return It->second;
        // In a whole form the only other name that counts is the form itself, which is how its
        // direct controls find their parent.
        if (!FPasting)
            return Key(Name) == Key(FRoot.Name()) ? &FRoot : nullptr;
        // A pasted reference may point at a component already on the form. Components of this read
        // are skipped, since they could match by a new name that the file never meant.
        for (QObject* C : FRoot.children())
            if (auto* Other = qobject_cast<TComponent*>(C);
                Other && Key(Other->Name()) == Key(Name) && !IsRead(Other))
                return Other;
        return nullptr;
    }

    // Stays filled after Keep, which clears just the entries, so callers may ask for it
    // afterwards.
    const std::vector<TFormDesign::TEventBinding>& Events() const { return FEvents; }

    // The read components stay on the form.
    std::vector<TComponent*> Keep() {
        std::vector<TComponent*> Kept;
        for (const TEntry& E : FEntries)
            Kept.push_back(E.Component);
        // Clearing the list is what releases the components: the destructor deletes whatever is
        // still in it. From here on IsRead no longer recognises them.
        FEntries.clear();
        return Kept;
    }

private:
    struct TEntry {
        QJsonObject Json;
        // The name the file gives, as the start of messages. It stays the same when pasting
        // renames the component.
        String Path;
        // Becomes null when the component is destroyed by someone else, for instance along with
        // its parent.
        QPointer<TComponent> Component;
    };

    bool IsRead(const QObject* C) const {
        return std::any_of(FEntries.begin(), FEntries.end(),
                           [C](const TEntry& E) { return E.Component == C; });
    }

    void Create(const QJsonValue& Value, qsizetype Index) {
        // Messages use the entry's index until the name is known to be valid, and the name from
        // then on.
        String Path = QStringLiteral("components[%1]").arg(Index);
        if (!Value.isObject())
            ReadFault(Path, QStringLiteral("a component is an object"));
        const QJsonObject Json = Value.toObject();
        const QJsonValue Name = Json.value(QStringLiteral("name"));
        const QJsonValue ClassName = Json.value(QStringLiteral("class"));
        if (!Name.isString() || !IsValidName(Name.toString()))
            ReadFault(Path, QStringLiteral("\"%1\" is not a valid component name")
                                .arg(Name.isString() ? Name.toString() : QString()));
        Path = Name.toString();
        if (!ClassName.isString())
            ReadFault(Path, QStringLiteral("the component's class is missing"));
        const QMetaObject* Class =
            DesignRegistry().FindComponentClass(ClassName.toString().toLatin1());
        if (!Class)
            ReadFault(Path, QStringLiteral("unknown component class %1; the design package that "
                                           "registers it may not be loaded")
                                .arg(ClassName.toString()));
        const bool Taken = FTaken.count(Key(Path)) > 0;
        // A name that occurs twice in the file is refused even when pasting, because parents and
        // references could not tell the two apart. A clash with the form is a fault only when a
        // form is read whole.
        if (FByName.count(Key(Path)) || (Taken && !FPasting))
            ReadFault(Path, QStringLiteral("a component named %1 already exists").arg(Path));
        // Qt creates the object through an invokable constructor that takes a TComponent*, and
        // returns null if the class has none. The cast then gives null too, and deleting null is
        // harmless.
        QObject* Created = Class->newInstance(Q_ARG(Platform::TComponent*, &FRoot));
        auto* C = qobject_cast<TComponent*>(Created);
        if (!C) {
            delete Created;
            ReadFault(Path, QStringLiteral("%1 cannot be created").arg(ClassName.toString()));
        }
        // Listed before it is named, so that the destructor deletes the component if SetName
        // raises.
        FEntries.push_back({Json, Path, C});
        // With Button1 on the form, pasting Button1 and Button2 names the first Button2. That
        // takes the name, so the second becomes Button3.
        C->SetName(Taken ? DefaultName(FTaken, *Class) : Path);
        FTaken.insert(Key(C->Name()));
        // Stored under the file's name, while FTaken gets the name the component really has; after
        // a rename the two differ.
        FByName.emplace(Key(Path), C);
    }

    // Sets every control's parent once all components exist, so that a
    // parent may come after its children in the file.
    void Place(TWinControl* DefaultParent) {
        // Filled and checked completely before the first SetParent, so a faulty entry is found
        // while no control has been moved yet.
        std::map<TControl*, TWinControl*> Parents;
        for (const TEntry& E : FEntries) {
            const QJsonValue Parent = E.Json.value(QStringLiteral("parent"));
            auto* Control = dynamic_cast<TControl*>(E.Component.data());
            const QJsonValue Place = E.Json.value(QStringLiteral("place"));
            if (!Control) {
                if (!Parent.isUndefined())
                    ReadFault(E.Path, QStringLiteral("only a control has a parent"));
                if (!Place.isUndefined())
                    E.Component->SetDesignInfo(ReadPlace(Place, E.Path));
                continue;
            }
            if (!Place.isUndefined())
                ReadFault(E.Path, QStringLiteral("a control has no place of its own on the form; "
                                                 "its Left and Top say where it is"));
            // Only the first orphan is remembered, and Read reports it at the end, so other faults
            // in the file are reported before it.
            if (Parent.isUndefined()) {
                if (DefaultParent)
                    Parents[Control] = DefaultParent;
                else if (FOrphan.isEmpty())
                    FOrphan = E.Path;
                continue;
            }
            if (!Parent.isString())
                ReadFault(E.Path, QStringLiteral("the parent is a component's name"));
            // When pasting, a parent that is not part of the fragment gives way to DefaultParent:
            // a button copied without its panel lands on the control pasted into. In a whole form
            // such a name may still be the form; otherwise it is a fault.
            TComponent* Found = FByName.count(Key(Parent.toString())) || !FPasting
                                    ? Find(Parent.toString())
                                    : DefaultParent;
            if (!Found)
                ReadFault(E.Path,
                          QStringLiteral("the parent %1 does not exist").arg(Parent.toString()));
            auto* Holder = dynamic_cast<TWinControl*>(Found);
            if (!Holder)
                ReadFault(E.Path,
                          QStringLiteral("the parent %1 cannot hold controls").arg(Found->Name()));
            Parents[Control] = Holder;
        }
        // Without a loop, a walk up passes at most as many controls as Parents has entries. With A
        // in B and B in A, Parents has 2 entries and Steps reaches 3, which proves the loop.
        // SetParent must not see such a pair.
        for (const auto& [Control, Parent] : Parents) {
            std::size_t Steps = 0;
            for (TWinControl* P = Parent; P && Steps <= Parents.size(); ++Steps) {
                const auto Up = Parents.find(P);
                P = Up == Parents.end() ? nullptr : Up->second;
            }
            if (Steps > Parents.size())
                ReadFault(Control->Name(),
                          QStringLiteral("the control lies inside itself through its parents"));
        }
        // Goes through the entries and not through Parents, which is sorted by pointer: siblings
        // must get their parent in file order, as that order carries their stacking.
        for (const TEntry& E : FEntries)
            if (auto* Control = dynamic_cast<TControl*>(E.Component.data()))
                if (const auto P = Parents.find(Control); P != Parents.end())
                    Control->SetParent(P->second);
    }

    // Moves the pasted controls that lie directly on Parent, all by the same amount, so their
    // layout among themselves is kept. Controls nested inside them move along with their parents.
    void MoveOffOriginals(TWinControl& Parent) {
        std::vector<TControl*> Pasted;
        std::vector<TControl*> Originals;
        for (TControl* C : Parent.Controls())
            (IsRead(C) ? Pasted : Originals).push_back(C);
        // Only an identical top left corner counts as covering; controls that merely overlap are
        // left as they are.
        const auto Covers = [&](int Shift) {
            for (TControl* P : Pasted)
                for (TControl* O : Originals)
                    if (O->Left() == P->Left() + Shift && O->Top() == P->Top() + Shift)
                        return true;
            return false;
        };
        int Shift = 0;
        // An original at (10, 10) with its copy in the same spot gives Covers(0) true and
        // Covers(8) false, so the copy goes to (18, 18). The bound ends the search: a single
        // pasted control can be blocked at no more shifts than there are originals, so it finds a
        // free one within it.
        while (Covers(Shift) && Shift < 8 * int(Originals.size() + 1))
            Shift += 8;
        if (Shift == 0)
            return;
        for (TControl* P : Pasted)
            P->SetBounds(P->Left() + Shift, P->Top() + Shift, P->Width(), P->Height());
    }

    // The form that new components are created on; it must outlive the reader.
    TComponent& FRoot;
    bool FPasting;
    // In file order. The reader is responsible for these components until Keep empties the list.
    std::vector<TEntry> FEntries;
    // The read components by the names the file gives them.
    std::map<String, TComponent*> FByName;
    // The names on the form, in lower case.
    std::set<String> FTaken;
    std::vector<TFormDesign::TEventBinding> FEvents;
    // The first control read without a parent where none is given.
    String FOrphan;
};

// The form's components in creation order, except that the controls of one
// parent follow each other in their stacking order, bottom first: a file is
// read back in its order, each control on top of those before it. A form
// whose stacking was never changed keeps its order.
std::vector<Platform::TComponent*> InWritingOrder(const TFormDesigner& Designer) {
    std::vector<Platform::TComponent*> All = Designer.Components();
    // Controls grouped by the widget they lie in. Components without a widget, or whose widget has
    // no parent, are in no group and keep their position.
    std::map<QWidget*, std::vector<Platform::TControl*>> Stacked;
    for (Platform::TComponent* C : All)
        if (auto* Control = dynamic_cast<Platform::TControl*>(C);
            Control && Control->Widget() && Control->Widget()->parentWidget())
            Stacked[Control->Widget()->parentWidget()].push_back(Control);
    for (auto& [Parent, Controls] : Stacked) {
        const QObjectList& Order = Parent->children();
        // Qt keeps a widget's children in stacking order, the topmost last, so the index in
        // children() is the sort key.
        std::stable_sort(Controls.begin(), Controls.end(),
                         [&Order](Platform::TControl* A, Platform::TControl* B) {
                             return Order.indexOf(A->Widget()) < Order.indexOf(B->Widget());
                         });
    }
    // Puts each group back into the slots its own members held. With A, Timer, B created in that
    // order and B now below A, the group sorts to B, A and the result is B, Timer, A. Next holds
    // how many of a parent's controls are already placed.
    std::map<QWidget*, std::size_t> Next;
    for (Platform::TComponent*& C : All)
        if (auto* Control = dynamic_cast<Platform::TControl*>(C);
            Control && Control->Widget() && Control->Widget()->parentWidget()) {
            QWidget* Parent = Control->Widget()->parentWidget();
            C = Stacked[Parent][Next[Parent]++];
        }
    return All;
}

} // namespace
} // namespace Internal

using namespace Internal;

QByteArray WriteForm(const TFormDesigner& Designer) {
    // Casting to a reference raises std::bad_cast when the root is not a TForm, so nothing else
    // gets written as one.
    auto& Root = dynamic_cast<Platform::TForm&>(*Designer.GetRoot());
    // Where the form's window lies is the designer's business, not the form's.
    QJsonObject Form{
        {QStringLiteral("class"), QStringLiteral("TForm")},
        {QStringLiteral("name"), Root.Name()},
        {QStringLiteral("properties"), WriteProperties(Root, Root.Name(), RootPlacement())}};
    if (const QJsonObject Events = EventsOf(Designer, &Root); !Events.isEmpty())
        Form.insert(QStringLiteral("events"), Events);
    // The list has every method of the designer, including those that no event uses; without it
    // they would be lost when the form is read again.
    if (!Designer.Methods().empty()) {
        QJsonArray Methods;
        for (const String& M : Designer.Methods())
            Methods.append(M);
        Form.insert(QStringLiteral("methods"), Methods);
    }
    QJsonArray Components;
    for (Platform::TComponent* C : InWritingOrder(Designer))
        Components.append(WriteEntry(Designer, *C));
    return Serialize({{QStringLiteral("form"), Form}, {QStringLiteral("components"), Components}});
}

// Gives a form that belongs to the returned design, or raises EReadError for a file that breaks
// the format. The handlers are returned as bindings and are not set yet.
TFormDesign ReadForm(const QByteArray& Text) {
    const QJsonObject Top = ParseDocument(Text);
    const QJsonValue FormValue = Top.value(QStringLiteral("form"));
    if (!FormValue.isObject())
        throw Platform::EReadError(QStringLiteral("the file holds no form"));
    const QJsonObject Form = FormValue.toObject();
    const String Name = Form.value(QStringLiteral("name")).toString();
    if (!IsValidName(Name))
        ReadFault(QStringLiteral("form"),
                  QStringLiteral("\"%1\" is not a valid form name").arg(Name));
    if (Form.value(QStringLiteral("class")) != QStringLiteral("TForm"))
        ReadFault(Name, QStringLiteral("a form's class is TForm"));

    TFormDesign Design;
    Design.Form = std::make_unique<Platform::TForm>(nullptr);
    Design.Form->SetName(Name);
    // Declared after Design on purpose: when something raises, the reader goes first and deletes
    // its components while the form still exists.
    TComponentReader Reader(*Design.Form, false);
    Reader.Read(ArrayIn(Top, QStringLiteral("components"), QStringLiteral("components")), nullptr);
    // The form's own properties come after its components, so that one which refers to a component
    // can find it through the reader.
    ReadProperties(*Design.Form, ObjectIn(Form, QStringLiteral("properties"), Name), Name,
                   [&Reader](const String& N) { return Reader.Find(N); });
    Design.Events = ReadEvents(Design.Form.get(), Form, Name);
    for (const auto& Binding : Reader.Events())
        Design.Events.push_back(Binding);
    for (const QJsonValue M : ArrayIn(Form, QStringLiteral("methods"), Name)) {
        if (!M.isString() || !IsValidName(M.toString()))
            ReadFault(Name + QStringLiteral(".methods"),
                      QStringLiteral("a method's name is an identifier"));
        Design.Methods.push_back(M.toString());
    }
    // Called once everything that can refuse the file is done; an earlier call would stop the
    // reader from cleaning up after a later fault.
    Reader.Keep();
    return Design;
}

// Methods come first, so that a listed method is there when a handler is bound to it. One the
// designer already has is left alone, and bindings whose component is null are skipped.
void ApplyDesign(IDesigner& Designer, const TFormDesign& Design) {
    for (const String& M : Design.Methods)
        if (!Designer.MethodExists(M))
            Designer.CreateMethod(M);
    for (const auto& Binding : Design.Events)
        if (Binding.Component)
            Designer.SetEventHandler(Binding.Component, Binding.Event, Binding.Method);
}

// The whole text is made before the file is touched, so a form that cannot be written leaves the
// existing file as it was.
void SaveForm(const TFormDesigner& Designer, const String& FileName) {
    Platform::WriteFileAtomically(FileName, WriteForm(Designer));
}

TFormDesign LoadForm(const String& FileName) {
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw Platform::EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, File.errorString()));
    const QByteArray Text = File.readAll();
    // Read faults know the place inside the form but not the file, so the file name is added here.
    // Exceptions of other types pass through unchanged.
    try {
        return ReadForm(Text);
    } catch (const Platform::EReadError& E) {
        throw Platform::EReadError(
            QStringLiteral("Cannot read the form file \"%1\": %2").arg(FileName, E.Message()));
    }
}

std::vector<Platform::TComponent*> WithChildren(const TFormDesigner& Designer,
                                                const std::vector<Platform::TComponent*>& Chosen) {
    const std::vector<Platform::TComponent*> All = Designer.Components();
    std::set<Platform::TComponent*> Taken;
    // The set drops duplicates, and anything that is not among the designer's components is
    // ignored.
    for (Platform::TComponent* C : Chosen)
        if (std::find(All.begin(), All.end(), C) != All.end())
            Taken.insert(C);
    const auto ParentOf = [](Platform::TComponent* C) -> Platform::TComponent* {
        auto* Control = dynamic_cast<Platform::TControl*>(C);
        return Control ? Control->Parent() : nullptr;
    };
    // Repeats until a pass adds nothing, because a child may be listed before its parent. With a
    // button on a group on the chosen panel, listed in that order, the first pass adds the group,
    // the second the button, and the third ends the loop.
    for (bool Grew = true; Grew;) {
        Grew = false;
        for (Platform::TComponent* C : All)
            if (!Taken.count(C) && Taken.count(ParentOf(C)))
                Grew = Taken.insert(C).second;
    }
    std::vector<Platform::TComponent*> Result;
    std::set<Platform::TComponent*> Placed;
    // Puts parents before their children. A component whose parent is not taken can go at once,
    // the others once their parent is placed; within a round the designer's order is kept.
    while (Result.size() < Taken.size()) {
        const std::size_t Before = Result.size();
        for (Platform::TComponent* C : All)
            if (Taken.count(C) && !Placed.count(C) &&
                (!Taken.count(ParentOf(C)) || Placed.count(ParentOf(C)))) {
                Result.push_back(C);
                Placed.insert(C);
            }
        // A round that places nothing would repeat forever, so the loop ends there.
        if (Result.size() == Before)
            break;
    }
    return Result;
}

// The result has no "form" object, so ReadForm refuses it, whereas ReadComponents looks just at
// "components".
QByteArray WriteComponents(const TFormDesigner& Designer,
                           const std::vector<Platform::TComponent*>& Components) {
    QJsonArray Entries;
    for (Platform::TComponent* C : WithChildren(Designer, Components))
        Entries.append(WriteEntry(Designer, *C));
    return Serialize({{QStringLiteral("components"), Entries}});
}

// Pastes onto Parent and returns the new components in file order. If reading raises, the reader
// deletes what it had created and no handler has been set.
std::vector<Platform::TComponent*> ReadComponents(const QByteArray& Text, TFormDesigner& Designer,
                                                  Platform::TWinControl& Parent) {
    const QJsonObject Top = ParseDocument(Text);
    TComponentReader Reader(*Designer.GetRoot(), true);
    Reader.Read(ArrayIn(Top, QStringLiteral("components"), QStringLiteral("components")), &Parent);
    const std::vector<Platform::TComponent*> Created = Reader.Keep();
    // Pasting creates no methods: a handler is kept if the designer has a method of that name and
    // is dropped otherwise, as when the fragment comes from another form.
    for (const auto& Binding : Reader.Events())
        if (Designer.MethodExists(Binding.Method))
            Designer.SetEventHandler(Binding.Component, Binding.Event, Binding.Method);
    return Created;
}

} // namespace QV::Ide
