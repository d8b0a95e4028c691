// Runs the HTML property editors as the property grid does, on real components,
// with the source editor dialog driven by queued scripts.
#pragma once

#include "design/QV.Design.HTML.Register.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/Designer.h"
#include "ide/Registration.h"
#include "library/QVHTMLCaption.h"
#include "library/QVHTMLStrings.h"
#include "platform/controls/TestSeam.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace QV::Tests {

// A component whose caption setter refuses the text "raise", as a
// component's own validation may.
class TRefusingComponent : public Platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(QV::Library::TQVHTMLCaption Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QV::Library::TQVHTMLStrings* Lines READ Lines)
public:
    explicit TRefusingComponent(Platform::TComponent* AOwner)
        : TComponent(AOwner), FLines(std::make_unique<Library::TQVHTMLStrings>()) {}
    Library::TQVHTMLCaption Caption() const { return FCaption; }
    void SetCaption(const Library::TQVHTMLCaption& Value) {
        if (Value == QLatin1String("raise"))
            throw Platform::Exception(QStringLiteral("Caption refused"));
        FCaption = Value;
    }
    Library::TQVHTMLStrings* Lines() const { return FLines.get(); }

private:
    Library::TQVHTMLCaption FCaption;
    std::unique_ptr<Library::TQVHTMLStrings> FLines;
};

class TCountingDesigner : public Ide::IDesigner {
public:
    Platform::TComponent* Root = nullptr;
    int ModifiedCount = 0;
    QStringList Created;
    QStringList Shown;
    QObject* Selected = nullptr;
    // Runs at every notification, to see what was written by then.
    std::function<void()> OnModified;
    Platform::TComponent* GetRoot() const override { return Root; }
    void Modified() override {
        ++ModifiedCount;
        if (OnModified)
            OnModified();
    }
    QVariant GetInheritedValue(QObject*, const QString&) const override { return {}; }
    void SelectComponent(QObject* Component) override { Selected = Component; }
    bool MethodExists(const QString& Name) const override { return Created.contains(Name); }
    void CreateMethod(const QString& Name) override { Created << Name; }
    void ShowMethod(const QString& Name) override { Shown << Name; }
};

using Design::HTML::TfrmQVHTMLEditor;

class HTMLEditTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::TestSeam::Reset();
        Ide::DesignRegistry().Clear();
        Design::HTML::Register();
        Platform::Application()->OnException =
            [this](Platform::TObject*, const Platform::Exception& E) { Errors << E.Message(); };
        Designer.Root = &Form;
    }
    void TearDown() override {
        FlushReleased();
        Platform::Application()->OnException = nullptr;
        Platform::TestSeam::Reset();
        Ide::DesignRegistry().Clear();
    }

    template <class TEditor>
    std::unique_ptr<TEditor> EditorFor(std::vector<QObject*> Selection, const char* Property) {
        auto Editor = std::make_unique<TEditor>();
        Editor->Initialize(&Designer, std::move(Selection), Property);
        return Editor;
    }

    // The next dialog runs Script inside its modal loop; the script closes it.
    static void Next(std::function<void(TfrmQVHTMLEditor&)> Script) {
        Platform::TestSeam::QueueModalScript(
            [Script](Platform::TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
    }
    static void Confirm() {
        Next([](TfrmQVHTMLEditor& D) { D.OKButton->Click(); });
    }
    // Runs what a released dialog waits for: the message loop's deletions.
    static void FlushReleased() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Counts the changes of a list while keeping its owner's handler.
    static void CountChanges(Library::TQVHTMLStrings* List, int& Count) {
        auto Old = List->OnChange;
        List->OnChange = [Old, &Count](Platform::TObject* Sender) {
            ++Count;
            if (Old)
                Old(Sender);
        };
    }

    Platform::TComponent Form{nullptr};
    TCountingDesigner Designer;
    QStringList Errors;
};

} // namespace QV::Tests
