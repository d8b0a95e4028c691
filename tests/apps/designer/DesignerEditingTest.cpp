// Building a form in the designer window as a person does: placing from the
// palette by click and by drag, deleting, undoing edits made in the property
// grid and by component editors, the structure list, the status bar and the
// label that grows with its text.
#include "tests/apps/designer/DesignerWindowFixture.h"

#include "apps/qvdesigner/DefaultForm.h"
#include "apps/qvdesigner/DesignerWindow.h"
#include "apps/qvdesigner/PaletteBar.h"
#include "apps/qvdesigner/StructureView.h"
#include "design/QV.Design.HTML.Register.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/CollectionEditor.h"
#include "ide/Registration.h"
#include "library/QVHTMLButtons.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLPanels.h"
#include "library/QVHTMLStorage.h"
#include "platform/controls/TestSeam.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using Design::HTML::TfrmQVHTMLEditor;

// Drives a live designer window with synthetic mouse, key and drop events, then compares four
// views of the same edit: the components themselves, the property grid, the structure tree and the
// status bar or title. Tests start from the default form, so the names, positions and sizes they
// expect are those of its components, and a newly placed button is QVHTMLButton2 because
// QVHTMLButton1 exists. The helpers find components by name at the moment of use. Undo and redo go
// through the window's actions, so the menu text and the star in the title are tested with them.
class DesignerEditingTest : public DesignerWindowFixture {
protected:
    void SetUp() override {
        DesignerWindowFixture::SetUp();
        // Tests look up palette buttons by class name, so the palette is refreshed before any of
        // them runs.
        Window->Palette().Refresh();
    }

    Ide::TFormDesigner& Designer() const { return Window->Designer(); }
    QWidget* FormWidget() const { return Window->Form().Widget(); }
    // Gives null both when no component has the name and when it has another type, so a null check
    // after an undo or a delete proves the component is gone only if T fits it.
    template <class T = Platform::TComponent> T* Find(const char* Name) const {
        return dynamic_cast<T*>(Designer().FindComponent(QString::fromLatin1(Name)));
    }
    // The name must belong to a TControl on the form, since the result is used unchecked. The
    // storage component is reached through WidgetOf instead. The point (3, 3) is in the control's
    // own coordinates, near its top left corner.
    void Click(const char* Name, Qt::KeyboardModifiers M = {}) const {
        QTest::mouseClick(Find<Platform::TControl>(Name)->Widget(), Qt::LeftButton, M, {3, 3});
    }
    // Types into a property's inline editor and presses Enter.
    void Type(const QString& Property, const QString& Text) const {
        // The row is looked up on every call because the grid shows the current selection. Select
        // a component that has this property first, or there is no editor to type into.
        QLineEdit* Edit = Window->PropertyGrid().Row(Property)->ValueEdit();
        Edit->setFocus();
        // Typed keys replace the selected text; without this they would be added to the old value,
        // so "40" typed into "16" would not give 40.
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
        QTest::keyClick(Edit, Qt::Key_Return);
    }
    QStringList StructureTexts() const {
        QStringList Texts;
        // Walks the whole tree, children included, so a component counts as listed whether it sits
        // under the form or inside a panel.
        for (QTreeWidgetItemIterator It(&Window->Structure()); *It; ++It)
            Texts << (*It)->text(0);
        return Texts;
    }
    void Undo() const { Window->UndoAction()->trigger(); }
    void Redo() const { Window->RedoAction()->trigger(); }
    // Presses on a control, moves by Delta in two steps and lets go, as a
    // hand does: the moves reach the widget pressed while it moves.
    void DragBy(const char* Name, QPoint Delta) const {
        QWidget* W = Find<Platform::TControl>(Name)->Widget();
        // The path is kept in form coordinates, which stay fixed while the control moves. For a
        // control at (16, 128) the press at (5, 5) is (21, 133) on the form.
        const QPoint Start = W->mapTo(FormWidget(), QPoint(5, 5));
        QTest::mousePress(W, Qt::LeftButton, {}, {5, 5});
        for (const QPoint& Step : {Delta / 2, Delta}) {
            // Mapped again at each step because the control may have followed the step before. A
            // local point worked out once would count that movement twice. With Delta (40, -64)
            // the pointer goes to Start + (20, -32) and then to Start + (40, -64).
            const QPoint At = W->mapFrom(FormWidget(), Start + Step);
            // A move event carries no button of its own; the held left button is given in the
            // buttons argument, which is what marks the move as part of a drag.
            QMouseEvent Move(QEvent::MouseMove, At, W->mapToGlobal(At), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(W, &Move);
        }
        QTest::mouseRelease(W, Qt::LeftButton, {}, W->mapFrom(FormWidget(), Start + Delta));
    }
    // Left and Top count from the control's parent, so the same place on the form gives other
    // numbers once the control is inside a panel.
    static QRect Bounds(const Platform::TControl* C) {
        return QRect(C->Left(), C->Top(), C->Width(), C->Height());
    }
};

TEST_F(DesignerEditingTest, ThePaletteListsEveryClassWithItsImageAndName) {
    Apps::TPaletteBar& Palette = Window->Palette();
    ASSERT_EQ(Palette.Pages()->count(), 1);
    EXPECT_EQ(Palette.Pages()->tabText(0), "QV HTML");
    for (const QMetaObject* Class : Ide::DesignRegistry().PaletteClasses("QV HTML")) {
        Apps::TPaletteButton* Button = Palette.Button(Class->className());
        ASSERT_NE(Button, nullptr) << Class->className();
        // The tool tip is the class name without its namespace, so the prefix is put back before
        // comparing.
        EXPECT_EQ(QByteArray("QV::Library::") + Button->toolTip().toLatin1(), Class->className());
        const QImage Image = Apps::PaletteImage(*Class).toImage();
        EXPECT_EQ(Image.size(), QSize(24, 24));
        // The top left pixel must be fully transparent, so the image shows no background box on
        // the button.
        EXPECT_EQ(qAlpha(Image.pixel(0, 0)), 0) << Class->className();
    }
    EXPECT_TRUE(Palette.ArrowButton()->isChecked());
}

TEST_F(DesignerEditingTest, AClickOnThePaletteAndOneOnTheFormPlacesAComponent) {
    QTest::mouseClick(Window->Palette().Button("QV::Library::TQVHTMLButton"), Qt::LeftButton);
    // The first click only arms the class. The component is made by the next click on the form,
    // and the palette then falls back to its arrow.
    EXPECT_EQ(Designer().PlacingClass(), &Library::TQVHTMLButton::staticMetaObject);
    QTest::mouseClick(FormWidget(), Qt::LeftButton, {}, {200, 330});
    auto* Made = Find<Library::TQVHTMLButton>("QVHTMLButton2");
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(QRect(Made->Left(), Made->Top(), Made->Width(), Made->Height()),
              QRect(200, 330, 90, 28));
    EXPECT_EQ(Made->HTMLCaption(), "QVHTMLButton2");
    EXPECT_EQ(Designer().Selection(), std::vector<QObject*>{Made});
    EXPECT_EQ(Designer().PlacingClass(), nullptr);
    EXPECT_TRUE(Window->Palette().ArrowButton()->isChecked());
    EXPECT_EQ(Window->PropertyGrid().Title(), "QVHTMLButton2: TQVHTMLButton");
    EXPECT_EQ(Window->SelectionStatus(), "QVHTMLButton2: TQVHTMLButton (200, 330, 90 x 28)");
    EXPECT_TRUE(StructureTexts().contains("QVHTMLButton2: TQVHTMLButton"));
    EXPECT_EQ(Window->UndoAction()->text(), "&Undo Insert QVHTMLButton2");
    Undo();
    // Undo must take the component out of the designer, the tree and the modified state together.
    // Made is not dereferenced after this, only compared.
    EXPECT_EQ(Find("QVHTMLButton2"), nullptr);
    EXPECT_FALSE(StructureTexts().contains("QVHTMLButton2: TQVHTMLButton"));
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    Redo();
    // The redo has to bring back the very same object, not a new one with the same name, so
    // pointers held elsewhere still match.
    EXPECT_EQ(Find("QVHTMLButton2"), Made);
}

TEST_F(DesignerEditingTest, AnotherFormGetsThePaletteTheListAndAHistoryOfItsOwn) {
    Click("QVHTMLButton1");
    // Leaves one undo step on the old form. The new form must not offer it, and its own
    // QVHTMLButton1 must be listed although the old one was deleted.
    QTest::keyClick(FormWidget(), Qt::Key_Delete);
    Window->SetForm(Apps::CreateDefaultForm(QStringLiteral("QV HTML")));
    EXPECT_FALSE(Window->UndoAction()->isEnabled());
    EXPECT_TRUE(StructureTexts().contains("QVHTMLButton1: TQVHTMLButton"));
    QTest::mouseClick(Window->Palette().Button("QV::Library::TQVHTMLLabel"), Qt::LeftButton);
    QTest::mouseClick(FormWidget(), Qt::LeftButton, {}, {200, 330});
    EXPECT_NE(Find("QVHTMLLabel2"), nullptr);
    EXPECT_TRUE(StructureTexts().contains("QVHTMLLabel2: TQVHTMLLabel"));
    EXPECT_EQ(Window->UndoAction()->text(), "&Undo Insert QVHTMLLabel2");
}

TEST_F(DesignerEditingTest, ADropOnAPanelPlacesTheComponentInIt) {
    QMimeData Data;
    // The drag carries just the class name under the designer's own MIME type; the designer makes
    // the component from it when the drop arrives.
    Data.setData(Ide::TFormDesigner::ComponentClassMimeType,
                 QByteArray(Library::TQVHTMLLabel::staticMetaObject.className()));
    const QPoint At(40, 70); // inside QVHTMLPanel1 at (16, 52)
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(FormWidget(), &Enter);
    EXPECT_TRUE(Enter.isAccepted());
    QDropEvent Drop(At, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(FormWidget(), &Drop);
    auto* Made = Find<Library::TQVHTMLLabel>("QVHTMLLabel2");
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->Parent(), Find<Library::TQVHTMLPanel>("QVHTMLPanel1"));
    // The position is relative to the panel: (40, 70) less the panel's (16, 52) gives (24, 18).
    // Neither the drop point nor the result is rounded.
    EXPECT_EQ(QPoint(Made->Left(), Made->Top()), QPoint(24, 18));
    EXPECT_TRUE(StructureTexts().contains("QVHTMLLabel2: TQVHTMLLabel"));
    // The structure shows it under the panel.
    QTreeWidgetItem* Item = Window->Structure().ItemOf(Made);
    ASSERT_NE(Item, nullptr);
    EXPECT_EQ(Item->parent()->text(0), "QVHTMLPanel1: TQVHTMLPanel");
}

// The view's inner window takes the drop; the component lands where the
// mouse let go on the form, beside the view (which holds no controls).
TEST_F(DesignerEditingTest, ADropOnAViewPlacesTheComponentWhereTheMouseIs) {
    QMimeData Data;
    Data.setData(Ide::TFormDesigner::ComponentClassMimeType,
                 QByteArray(Library::TQVHTMLLabel::staticMetaObject.className()));
    const QPoint OnForm(400, 100); // inside QVHTMLView1 at (262, 52)
    // childAt returns the innermost widget at the point, and the check below makes sure it is not
    // the view's own widget. Events sent to the view itself would not test the inner window.
    QWidget* Target = FormWidget()->childAt(OnForm);
    ASSERT_NE(Target, nullptr);
    ASSERT_NE(Target, Find<Platform::TControl>("QVHTMLView1")->Widget());
    // A drop event holds a point in its receiver's coordinates, so the form point is mapped to the
    // inner window before sending.
    const QPoint At = Target->mapFrom(FormWidget(), OnForm);
    QDragEnterEvent Enter(At, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Target, &Enter);
    QDropEvent Drop(At, Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Target, &Drop);
    auto* Made = Find<Library::TQVHTMLLabel>("QVHTMLLabel2");
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->Parent(), &Window->Form());
    // The form is the parent, so the point is taken as it is. Counted from the view at (262, 52)
    // it would have been (138, 48).
    EXPECT_EQ(QPoint(Made->Left(), Made->Top()), QPoint(400, 100));
}

// Dragging a control onto a panel puts it in the panel where it was let go,
// and out again onto the form; each drag is one step that undo takes back.
TEST_F(DesignerEditingTest, DraggingAControlOntoAPanelPutsItThereAsOneStep) {
    auto* Button = Find<Library::TQVHTMLButton>("QVHTMLButton1"); // at (16, 128)
    auto* Panel = Find<Library::TQVHTMLPanel>("QVHTMLPanel1");    // at (16, 52, 230, 60)
    Click("QVHTMLButton1");
    DragBy("QVHTMLButton1", {40, -64});
    EXPECT_EQ(Button->Parent(), Panel);
    // The button goes from (16, 128) to (56, 64) on the form. Less the panel's (16, 52), that is
    // (40, 12) inside it.
    EXPECT_EQ(Bounds(Button), QRect(40, 12, 110, 30));
    EXPECT_EQ(Window->Structure().ItemOf(Button)->parent()->text(0), "QVHTMLPanel1: TQVHTMLPanel");
    // The move and the change of parent must share one undo step, or the single undo below would
    // restore only one of them.
    EXPECT_EQ(Designer().UndoStack().count(), 1);
    EXPECT_EQ(Window->UndoAction()->text(), "&Undo Move");

    Undo();
    EXPECT_EQ(Button->Parent(), &Window->Form());
    EXPECT_EQ(Bounds(Button), QRect(16, 128, 110, 30));
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    Redo();
    EXPECT_EQ(Button->Parent(), Panel);
    EXPECT_EQ(Bounds(Button), QRect(40, 12, 110, 30));

    // Out of the panel, onto the form below it, where it was let go.
    DragBy("QVHTMLButton1", {0, 80});
    EXPECT_EQ(Button->Parent(), &Window->Form());
    // The top edge is not simply 64 + 80 = 144. Inside the panel 12 + 80 = 92 goes to 96, the next
    // multiple of 8, and 96 + 52 = 148 on the form. Across, 40 is already a multiple of 8 and
    // gives 40 + 16 = 56.
    EXPECT_EQ(Bounds(Button), QRect(56, 148, 110, 30));
    // A panel is never dropped into itself.
    Click("QVHTMLPanel1");
    // After a move of 8 pixels the pointer is still over the panel itself, so a search for a
    // target under the mouse has to leave out the control being dragged.
    DragBy("QVHTMLPanel1", {8, 8});
    EXPECT_EQ(Panel->Parent(), &Window->Form());
}

TEST_F(DesignerEditingTest, PasteWithAPanelSelectedPastesIntoThePanel) {
    Click("QVHTMLButton1");
    Window->findChild<QAction*>("EditCopy")->trigger();
    // The selection at the time of the paste chooses the parent, so the panel is selected after
    // the copy.
    Click("QVHTMLPanel1");
    Window->findChild<QAction*>("EditPaste")->trigger();
    auto* Pasted = Find<Library::TQVHTMLButton>("QVHTMLButton2");
    ASSERT_NE(Pasted, nullptr);
    EXPECT_EQ(Pasted->Parent(), Find<Platform::TControl>("QVHTMLPanel1"));
    Undo();
    EXPECT_EQ(Find("QVHTMLButton2"), nullptr);
}

TEST_F(DesignerEditingTest, DeleteAndUndoBringBackTheHTMLAndTheEventHandler) {
    // The double-click makes sure OnClick has a handler before the delete, so the undo has a
    // binding to restore as well as properties.
    QTest::mouseDClick(Find<Platform::TControl>("QVHTMLButton1")->Widget(), Qt::LeftButton, {},
                       {3, 3});
    Click("QVHTMLButton1");
    QTest::keyClick(FormWidget(), Qt::Key_Delete);
    EXPECT_EQ(Find("QVHTMLButton1"), nullptr);
    EXPECT_FALSE(StructureTexts().contains("QVHTMLButton1: TQVHTMLButton"));
    // With nothing selected the status bar describes the form, by size alone and without a
    // position.
    EXPECT_EQ(Window->SelectionStatus(), "Form1: TForm (744 x 372)");
    Undo();
    auto* Button = Find<Library::TQVHTMLButton>("QVHTMLButton1");
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Button->HTMLCaption(), "<b>OK</b> button");
    EXPECT_EQ(Designer().GetEventHandler(Button, "OnClick"), "QVHTMLButton1Click");
    // The undo also selects the restored component again, since the status bar shows it and not
    // the form.
    EXPECT_EQ(Window->SelectionStatus(), "QVHTMLButton1: TQVHTMLButton (16, 128, 110 x 30)");
    EXPECT_TRUE(StructureTexts().contains("QVHTMLButton1: TQVHTMLButton"));
}

TEST_F(DesignerEditingTest, AGridChangeIsUndoneAndRedoneWithTheStatusBar) {
    Click("QVHTMLButton1");
    Type("Left", "40");
    auto* Button = Find<Platform::TControl>("QVHTMLButton1");
    EXPECT_EQ(Button->Left(), 40);
    EXPECT_EQ(Window->SelectionStatus(), "QVHTMLButton1: TQVHTMLButton (40, 128, 110 x 30)");
    EXPECT_EQ(Window->UndoAction()->text(), "&Undo Change Left");
    Undo();
    EXPECT_EQ(Button->Left(), 16);
    // The grid's editor must be refreshed by the undo too; a stale "40" there could be written
    // back later.
    EXPECT_EQ(Window->PropertyGrid().Row("Left")->ValueEdit()->text(), "16");
    EXPECT_EQ(Window->SelectionStatus(), "QVHTMLButton1: TQVHTMLButton (16, 128, 110 x 30)");
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    Redo();
    EXPECT_EQ(Button->Left(), 40);
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
    // A colour is shown by its name and takes a hex value.
    EXPECT_EQ(Window->PropertyGrid().Row("Color")->ValueEdit()->text(), "clBtnFace");
    Type("Color", "$000000FF");
    // In the $ form the lowest byte is red, so $000000FF is red and not blue.
    EXPECT_EQ(Button->Color(), Platform::clRed);
    EXPECT_EQ(Window->PropertyGrid().Row("Color")->ValueEdit()->text(), "clRed");
    // Every standard colour is taken by its name, in any case.
    for (const auto& [Name, Value] :
         {std::pair{"clYellow", Platform::clYellow}, std::pair{"clSilver", Platform::clSilver},
          std::pair{"clteal", Platform::clTeal}, std::pair{"clFuchsia", Platform::clFuchsia},
          std::pair{"#00FF00", Platform::clLime}}) {
        Type("Color", QString::fromLatin1(Name));
        EXPECT_EQ(Button->Color(), Value) << Name;
    }
    // Depends on the last entry of the loop above: #00FF00 was typed as a number but is shown by
    // its name.
    EXPECT_EQ(Window->PropertyGrid().Row("Color")->ValueEdit()->text(), "clLime");
    EXPECT_TRUE(Window->PropertyGrid().Row("Font")->ValueEdit()->text().contains(", "));
}

TEST_F(DesignerEditingTest, AComponentEditorEditIsOneStepThatUndoes) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    const QString Before = Label->HTMLCaption();
    // Queued before the double-click because the editor is modal: the call that opens it does not
    // return until it is closed, and the script is what closes it. The cast holds only while the
    // label's editor is a TfrmQVHTMLEditor.
    Platform::TestSeam::QueueModalScript([](Platform::TForm& F) {
        auto& D = static_cast<TfrmQVHTMLEditor&>(F);
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<i>Edited</i>"));
        D.OKButton->Click();
    });
    QTest::mouseDClick(Label->Widget(), Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(Label->HTMLCaption(), "<i>Edited</i>");
    EXPECT_EQ(Designer().UndoStack().count(), 1);
    Undo();
    EXPECT_EQ(Label->HTMLCaption(), Before);
    // The grid shows the label because the double-click selected it, and it has to follow the
    // undo.
    EXPECT_EQ(Window->PropertyGrid().Row("Caption")->ValueEdit()->text(), Before);
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
}

TEST_F(DesignerEditingTest, ItemsAddedAndDeletedInACollectionWindowAreUndone) {
    auto* Storage = Find<Library::TQVHTMLStorage>("QVHTMLStorage1");
    QTest::mouseDClick(Designer().WidgetOf(Storage), Qt::LeftButton, {}, {3, 3});
    Ide::TCollectionEditor* Items = Ide::FindCollectionEditor(Storage->GetItems());
    ASSERT_NE(Items, nullptr);
    // The storage starts with two items, Welcome and Footer, so the count goes 2, 3 and then 2
    // again after the delete.
    Items->AddItem();
    EXPECT_EQ(Storage->GetItems()->Count(), 3);
    Items->ListView1->SetItemIndex(0);
    Items->DeleteItem();
    ASSERT_EQ(Storage->GetItems()->Count(), 2);
    EXPECT_EQ(Storage->GetItems()->Items(0)->property("Name").toString(), "Footer");
    // The first undo reverses the delete only, and the item must return to index 0 and not to the
    // end. The collection window stays open and its list has to follow each undo.
    Undo();
    EXPECT_EQ(Storage->GetItems()->Count(), 3);
    EXPECT_EQ(Storage->GetItems()->Items(0)->property("Name").toString(), "Welcome");
    EXPECT_EQ(Items->ListView1->Count(), 3);
    Undo();
    EXPECT_EQ(Storage->GetItems()->Count(), 2);
    EXPECT_EQ(Items->ListView1->Count(), 2);
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
}

TEST_F(DesignerEditingTest, TheStructureListFollowsRenamesAndSelectsBothWays) {
    Click("QVHTMLLabel1");
    Type("Name", "Greeting");
    EXPECT_TRUE(StructureTexts().contains("Greeting: TQVHTMLLabel"));
    EXPECT_EQ(Window->PropertyGrid().Title(), "Greeting: TQVHTMLLabel");
    EXPECT_EQ(Window->UndoAction()->text(), "&Undo Rename");

    Apps::TStructureView& Tree = Window->Structure();
    // The label is still selected here and setSelected adds to the selection, so it is cleared
    // first to leave exactly the two items chosen below.
    Tree.clearSelection();
    Tree.ItemOf(Find("QVHTMLButton1"))->setSelected(true);
    Tree.ItemOf(Find("QVHTMLStorage1"))->setSelected(true);
    EXPECT_EQ(Designer().Selection(),
              (std::vector<QObject*>{Find("QVHTMLButton1"), Find("QVHTMLStorage1")}));
    EXPECT_EQ(Window->SelectionStatus(), "2 components selected");
    // Non-visual components sit right under the form.
    EXPECT_EQ(Tree.ItemOf(Find("QVHTMLStorage1"))->parent(), Tree.ItemOf(Designer().GetRoot()));
    // The other direction: a click on the form must replace the two selected items in the tree by
    // the panel's item.
    Click("QVHTMLPanel1");
    EXPECT_EQ(Tree.selectedItems(), QList<QTreeWidgetItem*>{Tree.ItemOf(Find("QVHTMLPanel1"))});
}

TEST_F(DesignerEditingTest, ALabelGrowsWithItsTextAndAWrappedSecondLineIsNotCut) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    EXPECT_TRUE(Label->AutoSize());
    Click("QVHTMLLabel1");
    Type("Caption", "One");
    // Sizes depend on the font in use, so the test measures one line and a short text and compares
    // with those instead of fixed numbers.
    const int OneLine = Label->Height();
    const int Short = Label->Width();
    Type("Caption", "One two three four five six");
    EXPECT_GT(Label->Width(), Short);
    EXPECT_EQ(Label->Height(), OneLine);
    Label->SetWordWrap(true);
    Label->SetWidth(Short + 4);
    // Six words cannot fit in a width made for "One" plus 4 pixels, so at least two lines are
    // needed. The 4 pixels allow for spacing that is not doubled: with a line of 16 the height
    // must reach 28.
    EXPECT_GE(Label->Height(), 2 * OneLine - 4);
    EXPECT_EQ(Label->Width(), Short + 4);
}

} // namespace
} // namespace QV::Tests
