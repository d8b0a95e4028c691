// Small components with one property of each kind the host edits, and a
// designer that records what editors tell it.
#pragma once

#include "ide/Designer.h"
#include "library/QVHTMLCaption.h"
#include "library/QVHTMLStrings.h"
#include "platform/controls/HeaderControl.h"

#include <QPointF>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

namespace QV::Tests {

// The properties fall into two groups: values, which are replaced through a setter, and Lines,
// which has no setter and is edited inside the object it returns.
class TFakeComponent : public Platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QV::Library::TQVHTMLCaption Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QV::Library::TQVHTMLStrings* Lines READ Lines)
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(bool Flag READ Flag WRITE SetFlag)
    Q_PROPERTY(TFakeKind Kind READ Kind WRITE SetKind)
public:
    // Q_ENUM puts the names into the meta-object, which lets a form file hold "fkThree" instead of
    // 2.
    enum TFakeKind { fkOne, fkTwo, fkThree };
    Q_ENUM(TFakeKind)

    Q_INVOKABLE explicit TFakeComponent(Platform::TComponent* AOwner)
        : TComponent(AOwner), FLines(std::make_unique<Library::TQVHTMLStrings>()) {}

    QString Text() const { return FText; }
    // "raise" cannot be stored: the setter raises, as a component may.
    void SetText(const QString& Value) {
        // The check comes before the assignment, so a refused value leaves the earlier text in
        // place.
        if (Value == QLatin1String("raise"))
            throw Platform::Exception(QStringLiteral("Text refused"));
        FText = Value;
    }
    // Returns a copy, so an edited caption takes effect only when it is passed back to SetCaption.
    Library::TQVHTMLCaption Caption() const { return FCaption; }
    void SetCaption(const Library::TQVHTMLCaption& Value) { FCaption = Value; }
    // The component keeps ownership. A change to the lines passes no setter here, so the component
    // itself does not notice it.
    Library::TQVHTMLStrings* Lines() const { return FLines.get(); }
    int Count() const { return FCount; }
    void SetCount(int Value) { FCount = Value; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool Value) { FFlag = Value; }
    TFakeKind Kind() const { return FKind; }
    void SetKind(TFakeKind Value) { FKind = Value; }

private:
    QString FText;
    Library::TQVHTMLCaption FCaption;
    std::unique_ptr<Library::TQVHTMLStrings> FLines;
    int FCount = 0;
    bool FFlag = false;
    TFakeKind FKind = fkOne;
};

// Adds a collection to the inherited properties. The sections belong to a header control that this
// component creates and owns, so they live as long as it does.
class TFakeDerived : public TFakeComponent {
    Q_OBJECT
    Q_PROPERTY(Platform::THeaderSections* Sections READ Sections)
public:
    Q_INVOKABLE explicit TFakeDerived(Platform::TComponent* AOwner)
        : TFakeComponent(AOwner), FHeader(new Platform::THeaderControl(this)) {}
    Platform::THeaderSections* Sections() const { return FHeader->Sections(); }

private:
    Platform::THeaderControl* FHeader;
};

// A component that refers to another one.
class TFakeLink : public Platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(Platform::TComponent* Link READ Link WRITE SetLink)
public:
    Q_INVOKABLE explicit TFakeLink(Platform::TComponent* AOwner) : TComponent(AOwner) {}
    Platform::TComponent* Link() const { return FLink; }
    void SetLink(Platform::TComponent* Value) { FLink = Value; }

private:
    // Becomes null when the linked component is destroyed, so Link returns null then rather than a
    // stale address.
    QPointer<Platform::TComponent> FLink;
};

// A component with a property of a type that has no value kind in a form file.
class TFakeOdd : public Platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(QPointF Foo READ Foo WRITE SetFoo)
public:
    Q_INVOKABLE explicit TFakeOdd(Platform::TComponent* AOwner) : TComponent(AOwner) {}
    // The meta-object system can read and write a QPointF, so it is the form file code that has to
    // refuse this property.
    QPointF Foo() const { return FFoo; }
    void SetFoo(const QPointF& Value) { FFoo = Value; }

private:
    QPointF FFoo;
};

// Not a component: the designer cannot create it.
class TFakeNonComponent : public QObject {
    Q_OBJECT
public:
    // Takes no owner, unlike the component constructors above.
    Q_INVOKABLE TFakeNonComponent() = default;
};

// Stands in for the designer in editor tests: it answers from its public fields and records calls
// in them, so a test sets them beforehand or inspects them afterwards.
class TFakeDesigner : public Ide::IDesigner {
public:
    // Not owned; it stays null until a test sets it.
    Platform::TComponent* Root = nullptr;
    int ModifiedCount = 0;
    // Keyed by object address and exact property name, so the same property on two components has
    // two entries.
    std::map<std::pair<QObject*, QString>, QVariant> Inherited;
    std::vector<QString> Created;
    std::vector<QString> Shown;

    Platform::TComponent* GetRoot() const override { return Root; }
    void Modified() override { ++ModifiedCount; }
    QVariant GetInheritedValue(QObject* Component, const QString& PropName) const override {
        const auto It = Inherited.find({Component, PropName});
        // An invalid QVariant means that nothing was recorded, which differs from a recorded value
        // that is empty.
        return It == Inherited.end() ? QVariant() : It->second;
    }
    bool MethodExists(const QString& Name) const override {
        // A method exists once CreateMethod has been called with exactly this spelling; showing
        // one does not create it.
        return std::find(Created.begin(), Created.end(), Name) != Created.end();
    }
    // Names are kept in call order without a check for duplicates, so a method created twice shows
    // up as two entries.
    void CreateMethod(const QString& Name) override { Created.push_back(Name); }
    void ShowMethod(const QString& Name) override { Shown.push_back(Name); }
};

} // namespace QV::Tests
