// The designer without a mouse: F6 and Ctrl+Tab between the panes, Tab out
// of the form, values edited in the property grid, components placed from
// the palette, the context menu by key, the wheel over the form and the
// accelerators of the unsaved-changes question.
#include "tests/apps/designer/DesignerWindowFixture.h"

#include "apps/qvdesigner/PaletteBar.h"
#include "apps/qvdesigner/StructureView.h"
#include "ide/PropertyGrid.h"
#include "library/QVHTMLButtons.h"
#include "library/QVHTMLLabel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

class DesignerKeyboardTest : public DesignerWindowFixture {
protected:
    void SetUp() override {
        DesignerWindowFixture::SetUp();
        Window->Palette().Refresh();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    Ide::TFormDesigner& Designer() const { return Window->Designer(); }
    QWidget* FormWidget() const { return Window->Form().Widget(); }
    template <class T = Platform::TComponent> T* Find(const char* Name) const {
        return dynamic_cast<T*>(Designer().FindComponent(QString::fromLatin1(Name)));
    }
    // A key pressed on whatever has the focus, with a turn of the event loop
    // after it as a person's pause gives.
    static void Press(int Key, Qt::KeyboardModifiers M = {}) {
        QWidget* Focus = QApplication::focusWidget();
        ASSERT_NE(Focus, nullptr);
        QTest::keyClick(Focus, Qt::Key(Key), M);
        QTest::qWait(10);
    }
    static void Type(const QString& Text) {
        for (const QChar C : Text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(C));
            QTest::qWait(5);
        }
    }
    // Which pane holds the focus.
    QString Pane() const {
        QWidget* Focus = QApplication::focusWidget();
        if (!Focus)
            return "none";
        if (Focus == FormWidget())
            return "form";
        if (Window->Palette().isAncestorOf(Focus))
            return "palette";
        if (Focus == &Window->Structure() || Window->Structure().isAncestorOf(Focus))
            return "structure";
        if (Window->PropertyGrid().isAncestorOf(Focus))
            return "properties";
        return Focus->metaObject()->className();
    }
    QTreeWidget* GridTree() const {
        for (auto* Tree : Window->PropertyGrid().findChildren<QTreeWidget*>())
            if (Tree->headerItem()->text(0) == "Property")
                return Tree;
        return nullptr;
    }
    // The grid's tree at the row of a property, with the focus.
    void FocusRow(const QString& Name) const {
        QTreeWidget* Tree = GridTree();
        const auto Items = Tree->findItems(Name, Qt::MatchExactly);
        ASSERT_EQ(Items.size(), 1);
        Tree->setFocus();
        Tree->setCurrentItem(Items.front());
    }
};

TEST_F(DesignerKeyboardTest, F6AndCtrlTabGoRoundThePanesAndTabLeavesTheForm) {
    FormWidget()->setFocus();
    EXPECT_EQ(Pane(), "form");
    Press(Qt::Key_F6);
    EXPECT_EQ(Pane(), "structure");
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Pane(), "properties");
    Press(Qt::Key_F6);
    EXPECT_EQ(Pane(), "palette");
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Pane(), "properties");
    Press(Qt::Key_F6);
    Press(Qt::Key_F6);
    EXPECT_EQ(Pane(), "form");

    // Tab neither moves among the designed controls nor stays on the form.
    Press(Qt::Key_Tab);
    EXPECT_NE(Pane(), "form");
    EXPECT_FALSE(FormWidget()->isAncestorOf(QApplication::focusWidget()));
    // A designed control that gets the focus hands it to the form.
    Find<Platform::TControl>("QVHTMLButton1")->Widget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Pane(), "form");
}

// F2 or Enter edits the current value, Enter confirms it as one step and
// Escape puts the value back, leaving nothing to undo.
TEST_F(DesignerKeyboardTest, PropertyValuesAreEditedFromTheKeyboard) {
    auto* Button = Find<Library::TQVHTMLButton>("QVHTMLButton1");
    QTest::mouseClick(Button->Widget(), Qt::LeftButton, {}, {3, 3});
    const QString Before = Button->Caption();
    for (const int Key : {int(Qt::Key_F2), int(Qt::Key_Return)}) {
        FocusRow("Caption");
        Press(Key);
        ASSERT_EQ(QApplication::focusWidget(), Window->PropertyGrid().Row("Caption")->ValueEdit());
        Type("Gone");
        Press(Qt::Key_Escape);
        EXPECT_EQ(Button->Caption(), Before) << Key;
        EXPECT_EQ(Window->PropertyGrid().Row("Caption")->ValueEdit()->text(), Before);
        EXPECT_EQ(QApplication::focusWidget(), GridTree());
        EXPECT_FALSE(Designer().IsModified()) << Key;
        EXPECT_EQ(Designer().UndoStack().count(), 0) << Key;
    }
    Press(Qt::Key_F2);
    Type("Kept");
    Press(Qt::Key_Return);
    EXPECT_EQ(Button->Caption(), "Kept");
    EXPECT_EQ(QApplication::focusWidget(), GridTree());
    EXPECT_EQ(Designer().UndoStack().count(), 1);
    Window->UndoAction()->trigger();
    EXPECT_EQ(Button->Caption(), Before);
}

// Enter on a palette button places its class where it covers no other
// control, selected, with the keyboard on the form to move it.
TEST_F(DesignerKeyboardTest, EnterOnAPaletteButtonPlacesAtAFreeSpot) {
    QToolButton* LabelButton = Window->Palette().Button("QV::Library::TQVHTMLLabel");
    LabelButton->setFocus();
    Press(Qt::Key_Return);
    auto* Made = Find<Library::TQVHTMLLabel>("QVHTMLLabel2");
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Designer().Selection(), std::vector<QObject*>{Made});
    const QRect Placed(Made->Left(), Made->Top(), Made->Width(), Made->Height());
    EXPECT_EQ(Placed.left() % Ide::TFormDesigner::GridSize, 0);
    EXPECT_EQ(Placed.top() % Ide::TFormDesigner::GridSize, 0);
    for (Platform::TComponent* C : Designer().Components()) {
        auto* Other = dynamic_cast<Platform::TControl*>(C);
        if (Other && Other != Made && Other->Parent() == &Window->Form()) {
            EXPECT_FALSE(Placed.intersects(
                QRect(Other->Left(), Other->Top(), Other->Width(), Other->Height())))
                << Other->Name().toStdString();
        }
    }
    EXPECT_EQ(Pane(), "form");
    Press(Qt::Key_Right);
    EXPECT_EQ(Made->Left(), Placed.left() + 1);
    Window->UndoAction()->trigger();
    Window->UndoAction()->trigger();
    EXPECT_EQ(Find("QVHTMLLabel2"), nullptr);
}

// The menu key and Shift+F10 open the selected component's menu, verbs first.
TEST_F(DesignerKeyboardTest, TheMenuKeyAndShiftF10OpenTheContextMenu) {
    QTest::mouseClick(Find<Platform::TControl>("QVHTMLButton1")->Widget(), Qt::LeftButton, {},
                      {3, 3});
    for (const auto& [Key, Mods] :
         {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        QStringList Entries;
        QTimer::singleShot(0, [&Entries] {
            if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* A : Menu->actions())
                    Entries << (A->isSeparator() ? QStringLiteral("-") : A->text());
                Menu->close();
            }
        });
        QTest::keyClick(FormWidget(), Key, Mods);
        ASSERT_FALSE(Entries.isEmpty()) << Key;
        EXPECT_EQ(Entries.front(), "Edit HTML...");
        EXPECT_EQ(Entries.back(), "Send to Back");
    }
}

TEST_F(DesignerKeyboardTest, TheWheelOverTheFormScrollsTheFormWindow) {
    Window->resize(500, 400);
    QTest::qWait(20);
    auto* Surface = qobject_cast<QScrollArea*>(FormWidget()->parentWidget()->parentWidget());
    ASSERT_NE(Surface, nullptr);
    ASSERT_GT(Surface->verticalScrollBar()->maximum(), 0);
    QWidget* Over = Find<Platform::TControl>("QVHTMLButton1")->Widget();
    QWheelEvent Wheel(QPointF(5, 5), Over->mapToGlobal(QPointF(5, 5)), {}, {0, -120}, Qt::NoButton,
                      {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Over, &Wheel);
    EXPECT_GT(Surface->verticalScrollBar()->value(), 0);
}

// Ctrl+Q asks about unsaved changes; each answer has its accelerator.
TEST_F(DesignerKeyboardTest, TheUnsavedChangesQuestionAnswersByAccelerator) {
    QTest::mouseClick(Find<Platform::TControl>("QVHTMLButton1")->Widget(), Qt::LeftButton, {},
                      {3, 3});
    FormWidget()->setFocus();
    Press(Qt::Key_Right);
    ASSERT_TRUE(Designer().IsModified());
    for (const auto& [Key, StaysOpen] : {std::pair{Qt::Key_C, true}, std::pair{Qt::Key_D, false}}) {
        QStringList Texts;
        QTimer::singleShot(50, [&Texts, Key = Key] {
            QMessageBox* Box = nullptr;
            for (QWidget* W : QApplication::topLevelWidgets())
                if (auto* B = qobject_cast<QMessageBox*>(W); B && B->isVisible())
                    Box = B;
            ASSERT_NE(Box, nullptr);
            for (QAbstractButton* B : Box->buttons())
                Texts << B->text();
            QTest::keyClick(Box, Key, Qt::AltModifier);
        });
        QApplication::setActiveWindow(Window.get());
        FormWidget()->setFocus();
        QTest::keyClick(FormWidget(), Qt::Key_Q, Qt::ControlModifier);
        QTest::qWait(100);
        Texts.sort();
        EXPECT_EQ(Texts, QStringList({"&Cancel", "&Discard", "&Save"}));
        EXPECT_EQ(Window->isVisible(), StaysOpen) << Key;
    }
}

} // namespace
} // namespace QV::Tests
