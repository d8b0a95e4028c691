// Undo as a property: for seeded random sequences of 6 to 40 edits of every
// kind the designer offers, undoing them all gives back the form's file byte
// for byte and leaves it unmodified, and redoing them all gives the file the
// edits made. QV_UNDO_SEEDS sets how many seeds run (scripts/undo-seeds.sh
// runs many more).
#include "tests/apps/designer/DesignerWindowFixture.h"

#include "apps/qvdesigner/DefaultForm.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/CollectionEditor.h"
#include "ide/ComponentEditor.h"
#include "ide/FormStreaming.h"
#include "ide/Registration.h"
#include "library/QVHTMLStorage.h"
#include "tests/QStringPrinter.h"

#include <QListWidget>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <random>

namespace QV::Tests {
namespace {

using namespace Platform;

// Plays random edits against the designer window and compares what the form writes out before,
// after undoing and after redoing. One random engine supplies both the choice of operation and its
// operands, so RunSequence seeds it before anything is drawn. The edits look up their targets in
// the form as it stands at that moment, so an earlier deletion or paste changes what a later edit
// can hit. An edit that finds nothing to work on returns quietly and still counts as a step.
class DesignerUndoPropertyTest : public DesignerWindowFixture {
protected:
    Ide::TFormDesigner& Designer() const { return Window->Designer(); }

    // The distribution includes both ends, so Pick(3) gives 0, 1 or 2. Count has to be at least 1,
    // which is why AnyComponent and AnyControl test for an empty list first.
    int Pick(int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(Random); }
    // A component of the form, the storage included; nullptr when none.
    TComponent* AnyComponent() {
        const std::vector<TComponent*> All = Designer().Components();
        return All.empty() ? nullptr : All[std::size_t(Pick(int(All.size())))];
    }
    TControl* AnyControl() {
        // Collected anew on each call, because the edits in between create and delete components
        // and a kept pointer could dangle.
        std::vector<TControl*> Controls;
        for (TComponent* C : Designer().Components())
            if (auto* Control = dynamic_cast<TControl*>(C))
                Controls.push_back(Control);
        return Controls.empty() ? nullptr : Controls[std::size_t(Pick(int(Controls.size())))];
    }
    // The next modal dialog (a source editor) confirms Text.
    static void AnswerEditor(const QString& Text) {
        // Text is captured by value because the script runs after this function has returned. A
        // form that is not the HTML editor is just closed with mrOk.
        TestSeam::QueueModalScript([Text](TForm& F) {
            if (auto* D = dynamic_cast<Design::HTML::TfrmQVHTMLEditor*>(&F))
                D->HtmlEdit->Lines()->SetText(Text);
            F.SetModalResult(mrOk);
        });
    }
    // Drops a script that no modal dialog took.
    static void ForgetAnswers() { TestSeam::Reset(); }

    void Place() {
        const auto Classes = Ide::DesignRegistry().PaletteClasses(QStringLiteral("QV HTML"));
        // The drop point lies between 8 and 607 across and between 8 and 307 down.
        Designer().CreateComponent(*Classes[std::size_t(Pick(int(Classes.size())))],
                                   QPoint(8 + Pick(600), 8 + Pick(300)));
    }
    void MoveOrResize(bool Resize) {
        if (TControl* C = AnyControl()) {
            Designer().Select(C);
            // Pick(17) - 8 gives -8 to 8, so a step can go either way or be zero.
            Designer().MoveSelection(Pick(17) - 8, Pick(17) - 8, Resize);
        }
    }
    void ChangeProperty() {
        TControl* C = AnyControl();
        if (!C)
            return;
        Designer().Select(C);
        switch (Pick(3)) {
        case 0:
            C->setProperty("Hint", QStringLiteral("hint %1").arg(Pick(1000)));
            break;
        case 1:
            C->setProperty("Enabled", !C->property("Enabled").toBool());
            break;
        default:
            // Pick(0xFFFFFF) ends at 0xFFFFFE, so the colour stays within the low 24 bits.
            C->setProperty("Color", QVariant::fromValue(TColor(Pick(0xFFFFFF))));
            break;
        }
        // setProperty goes straight to the control and not through the designer, so the change is
        // reported here, once for whichever case ran.
        Designer().Modified();
    }
    void Delete() {
        if (TComponent* C = AnyComponent()) {
            Designer().Select(C);
            // About half of the deletions also take in a second pick, which can turn out to be the
            // same component as the first.
            if (TComponent* Other = AnyComponent(); Other && Pick(2))
                Designer().Select(Other, true);
            Designer().DeleteSelection();
        }
    }
    void CutOrCopyThenPaste(bool Cut) {
        if (TComponent* C = AnyComponent()) {
            Designer().Select(C);
            Cut ? Window->Cut() : Window->Copy();
            // Pasting in the same step keeps the edit from depending on what an earlier step or
            // seed left on the clipboard.
            Window->Paste();
        }
    }
    void Stack(bool ToFront) {
        if (TControl* C = AnyControl())
            ToFront ? Designer().BringToFront(C) : Designer().SendToBack(C);
    }
    // The first verb of a component; one that opens a window opens it.
    void Verb() {
        TComponent* C = AnyComponent();
        if (!C)
            return;
        Designer().Select(C);
        const auto Editor = Ide::DesignRegistry().CreateComponentEditor(C, &Designer());
        if (Editor->GetVerbCount() == 0)
            return;
        AnswerEditor(QStringLiteral("<b>verb %1</b>").arg(Pick(1000)));
        TControl::RunGuarded([&] { Editor->ExecuteVerb(0); });
        // A verb that opens no modal dialog leaves its script in the queue, where it would answer
        // the dialog of some later edit.
        ForgetAnswers();
    }
    void DoubleClick() {
        TComponent* C = AnyComponent();
        QWidget* W = C ? Designer().WidgetOf(C) : nullptr;
        if (!W)
            return;
        AnswerEditor(QStringLiteral("<i>double %1</i>").arg(Pick(1000)));
        QTest::mouseDClick(W, Qt::LeftButton, {}, {2, 2});
        ForgetAnswers();
    }
    void EditItems() {
        Library::TQVHTMLStorage* Storage = nullptr;
        for (TComponent* C : Designer().Components())
            if (auto* S = qobject_cast<Library::TQVHTMLStorage*>(C))
                Storage = S;
        if (!Storage)
            return;
        Designer().Select(Storage);
        const auto Editor = Ide::DesignRegistry().CreateComponentEditor(Storage, &Designer());
        // Edit has to run before the lookup below, which finds the collection editor by the
        // collection it is open on.
        TControl::RunGuarded([&] { Editor->Edit(); });
        Ide::TCollectionEditor* Items = Ide::FindCollectionEditor(Storage->GetItems());
        if (!Items)
            return;
        const int Count = Storage->GetItems()->Count();
        switch (Pick(4)) {
        case 0:
            Items->AddItem();
            break;
        case 1:
            // An empty list gets index -1, since Pick(0) has no valid range; DeleteItem is called
            // all the same.
            Items->ListView1->SetItemIndex(Count > 0 ? Pick(Count) : -1);
            Items->DeleteItem();
            break;
        case 2:
            Items->ListView1->SetItemIndex(Count > 0 ? Pick(Count) : -1);
            // The direction is drawn without regard to the index, so moves past either end are
            // tried too, such as item 0 with -1.
            Items->MoveItem(Pick(2) ? 1 : -1);
            break;
        default:
            if (Count == 0)
                break;
            Items->ListView1->SetItemIndex(Pick(Count));
            AnswerEditor(QStringLiteral("item %1").arg(Pick(1000)));
            QTest::keyClick(Items->ListView1->List(), Qt::Key_Return, Qt::ControlModifier);
            ForgetAnswers();
            break;
        }
    }

    void RunSequence(unsigned Seed) {
        Random.seed(Seed);
        Window->SetForm(Apps::CreateDefaultForm(QStringLiteral("QV HTML")));
        const QByteArray Original = Ide::WriteForm(Designer());
        const std::function<void()> Operations[] = {
            [&] { Place(); },
            [&] { MoveOrResize(false); },
            [&] { MoveOrResize(true); },
            [&] { ChangeProperty(); },
            [&] { Delete(); },
            [&] { CutOrCopyThenPaste(true); },
            [&] { CutOrCopyThenPaste(false); },
            [&] { Stack(true); },
            [&] { Stack(false); },
            [&] { Verb(); },
            [&] { DoubleClick(); },
            [&] { EditItems(); },
        };
        // Pick(35) gives 0 to 34, hence 6 to 40 steps.
        const int Steps = 6 + Pick(35);
        for (int I = 0; I < Steps; ++I)
            Operations[Pick(int(std::size(Operations)))]();
        const QByteArray Final = Ide::WriteForm(Designer());
        QUndoStack& Stack = Designer().UndoStack();
        // Runs until the stack is empty and not Steps times, because a step that found no target
        // may have pushed nothing.
        while (Stack.canUndo())
            Stack.undo();
        EXPECT_EQ(Ide::WriteForm(Designer()), Original) << "seed " << Seed;
        // Checked before redoing, while the form is back at its starting point.
        EXPECT_FALSE(Designer().IsModified()) << "seed " << Seed;
        while (Stack.canRedo())
            Stack.redo();
        EXPECT_EQ(Ide::WriteForm(Designer()), Final) << "seed " << Seed;
    }

    std::mt19937 Random;
};

TEST_F(DesignerUndoPropertyTest, UndoingEveryEditGivesBackTheFileAndRedoingGivesTheEdits) {
    // The test for being set is what keeps the default of 200, as an unset variable would read as
    // 0.
    const int Seeds = qEnvironmentVariableIsSet("QV_UNDO_SEEDS")
                          ? qEnvironmentVariableIntValue("QV_UNDO_SEEDS")
                          : 200;
    // Unset reads as 0, so a plain run covers seeds 0 to 199. A first seed of 57 with a count of 1
    // repeats just seed 57.
    const int First = qEnvironmentVariableIntValue("QV_UNDO_FIRST_SEED");
    for (int Seed = First; Seed < First + Seeds; ++Seed) {
        RunSequence(unsigned(Seed));
        if (HasFailure())
            break;
    }
}

} // namespace
} // namespace QV::Tests
