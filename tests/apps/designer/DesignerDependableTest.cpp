// The designer under keys aimed at its tool windows and under undo: Delete and
// the other form keys reach only the form, a collection window's keys reach
// its items and the window goes with its component, and undo comes back to
// the same file, stacking, handlers and "*" included.
#include "tests/apps/designer/DesignerWindowFixture.h"

#include "apps/qvdesigner/PaletteBar.h"
#include "apps/qvdesigner/RecoveryCopy.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/CollectionEditor.h"
#include "ide/FormStreaming.h"
#include "library/QVHTMLButtons.h"
#include "library/QVHTMLPanels.h"
#include "library/QVHTMLStorage.h"
#include "tests/QStringPrinter.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <csignal>
#include <unistd.h>

namespace QV::Tests {
namespace {

using namespace Platform;

class DesignerDependableTest : public DesignerWindowFixture {
protected:
    void SetUp() override {
        DesignerWindowFixture::SetUp();
        Window->Palette().Refresh();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Saved = Ide::WriteForm(Designer());
    }
    void TearDown() override {
        for (QWidget* W : QApplication::topLevelWidgets())
            if (W != Window.get())
                W->hide();
        DesignerWindowFixture::TearDown();
    }

    Ide::TFormDesigner& Designer() const { return Window->Designer(); }
    QWidget* FormWidget() const { return Window->Form().Widget(); }
    template <class T = TComponent> T* Find(const char* Name) const {
        return dynamic_cast<T*>(Designer().FindComponent(QString::fromLatin1(Name)));
    }
    void Click(const char* Name, Qt::KeyboardModifiers M = {}) const {
        QTest::mouseClick(Find<TControl>(Name)->Widget(), Qt::LeftButton, M, {3, 3});
    }
    Ide::TCollectionEditor* OpenStorageItems() const {
        auto* Storage = Find<Library::TQVHTMLStorage>("QVHTMLStorage1");
        QTest::mouseDClick(Designer().WidgetOf(Storage), Qt::LeftButton, {}, {3, 3});
        Ide::TCollectionEditor* Items = Ide::FindCollectionEditor(Storage->GetItems());
        if (Items)
            Activate(Items->Window(), Items->ListView1->List());
        return Items;
    }
    // Makes Target's window the active one, with the focus in Target, as a
    // click into it does.
    static void Activate(QWidget* Window, QWidget* Target) {
        QApplication::setActiveWindow(Window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window));
        Target->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), Target);
    }
    void Undo() const { Window->UndoAction()->trigger(); }
    void Redo() const { Window->RedoAction()->trigger(); }
    bool Starred() const { return Window->windowTitle().contains(u'*'); }

    QByteArray Saved;
};

// Delete in a collection window deletes its item; Delete in the property grid
// reaches the cell; Delete on the form still deletes the component.
TEST_F(DesignerDependableTest, EachWindowsKeysReachThatWindow) {
    auto* Storage = Find<Library::TQVHTMLStorage>("QVHTMLStorage1");
    Click("QVHTMLButton1");
    Ide::TCollectionEditor* Items = OpenStorageItems();
    ASSERT_NE(Items, nullptr);
    QListWidget* List = Items->ListView1->List();
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                      List->visualItemRect(List->item(1)).center());
    QTest::keyClick(List, Qt::Key_Delete);
    EXPECT_EQ(Storage->GetItems()->Count(), 1);
    EXPECT_NE(Find("QVHTMLButton1"), nullptr) << "the form's selection is not deleted";

    Click("QVHTMLButton1");
    QTreeWidget* Tree = nullptr;
    for (QTreeWidget* T : Window->PropertyGrid().findChildren<QTreeWidget*>())
        if (T->isVisible())
            Tree = T;
    ASSERT_NE(Tree, nullptr);
    Activate(Window.get(), Tree);
    Tree->setCurrentItem(Tree->topLevelItem(0));
    QTest::keyClick(Tree, Qt::Key_Delete);
    EXPECT_NE(Find("QVHTMLButton1"), nullptr) << "Delete in the grid deletes no component";

    Activate(Window.get(), FormWidget());
    QTest::keyClick(FormWidget(), Qt::Key_Delete);
    EXPECT_EQ(Find("QVHTMLButton1"), nullptr);
}

// Opened from the property grid the list shows no highlighted row: Delete and
// Ctrl+Enter do nothing, and a double-click below the rows edits nothing.
TEST_F(DesignerDependableTest, ACollectionWindowWithNoRowSelectedDoesNothing) {
    auto* Storage = Find<Library::TQVHTMLStorage>("QVHTMLStorage1");
    Designer().Select(Storage);
    Ide::TPropertyRow* Row = Window->PropertyGrid().Row(QStringLiteral("Items"));
    ASSERT_NE(Row, nullptr);
    ASSERT_NE(Row->DialogButton(), nullptr);
    Row->DialogButton()->click();
    Ide::TCollectionEditor* Items = Ide::FindCollectionEditor(Storage->GetItems());
    ASSERT_NE(Items, nullptr);
    QListWidget* List = Items->ListView1->List();
    Activate(Items->Window(), List);
    int Opened = 0;
    TestSeam::QueueModalScript([&](TForm& F) {
        ++Opened;
        F.SetModalResult(mrCancel);
    });
    QTest::keyClick(List, Qt::Key_Delete);
    QTest::keyClick(List, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Storage->GetItems()->Count(), 2);
    EXPECT_EQ(Opened, 0);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {},
                      List->visualItemRect(List->item(0)).center());
    QTest::mouseDClick(List->viewport(), Qt::LeftButton, {},
                       QPoint(10, List->viewport()->height() - 4));
    EXPECT_EQ(Opened, 0);
    EXPECT_FALSE(Starred());
    TestSeam::Reset();
}

// Deleting the storage closes its Items window; undo brings the storage back
// and nothing else is undone first.
TEST_F(DesignerDependableTest, ACollectionWindowClosesWithItsComponent) {
    Ide::TCollectionEditor* Items = OpenStorageItems();
    ASSERT_NE(Items, nullptr);
    QPointer<Ide::TCollectionEditor> Watched = Items;
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    auto* Storage = Find<Library::TQVHTMLStorage>("QVHTMLStorage1");
    Designer().Select(Storage);
    FormWidget()->setFocus();
    QTest::keyClick(FormWidget(), Qt::Key_Delete);
    EXPECT_EQ(Find("QVHTMLStorage1"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Watched.isNull());
    Undo();
    EXPECT_EQ(Find("QVHTMLStorage1"), Storage);
    EXPECT_EQ(Ide::WriteForm(Designer()), Saved);
    EXPECT_FALSE(Starred());
}

// Whatever is deleted and put back, the file lists the components in the
// order it did.
TEST_F(DesignerDependableTest, UndoOfADeletePutsComponentsBackInTheirOrder) {
    Click("QVHTMLButton1");
    Click("QVHTMLLabel1", Qt::ControlModifier);
    FormWidget()->setFocus();
    QTest::keyClick(FormWidget(), Qt::Key_Delete);
    Undo();
    EXPECT_EQ(Ide::WriteForm(Designer()), Saved);
    EXPECT_FALSE(Starred());
    Redo();
    Undo();
    EXPECT_EQ(Ide::WriteForm(Designer()), Saved);
}

// Bring to Front, a new overlapping panel, a rubber band, two undos and two
// redos: the panel is on top again, as it was.
TEST_F(DesignerDependableTest, RedoRestoresTheStacking) {
    auto* Button = Find<TControl>("QVHTMLButton1");
    Designer().BringToFront(Button);
    QTest::mouseClick(Window->Palette().Button("QV::Library::TQVHTMLPanel"), Qt::LeftButton);
    QTest::mouseClick(FormWidget(), Qt::LeftButton, {}, Button->Widget()->geometry().topLeft());
    auto* Panel = Find<TControl>("QVHTMLPanel2");
    ASSERT_NE(Panel, nullptr);
    QTest::mousePress(FormWidget(), Qt::LeftButton, {}, {700, 360});
    QTest::mouseMove(FormWidget(), {600, 340});
    QTest::mouseRelease(FormWidget(), Qt::LeftButton, {}, {600, 340});
    const QByteArray Final = Ide::WriteForm(Designer());
    Undo();
    Undo();
    Redo();
    Redo();
    const QWidget* Top =
        FormWidget()->childAt(Button->Widget()->geometry().topLeft() + QPoint(2, 2));
    while (Top && !FindControl(Top))
        Top = Top->parentWidget();
    EXPECT_EQ(Top, Panel->Widget());
    EXPECT_EQ(Ide::WriteForm(Designer()), Final);
}

// A double-click on a button makes its OnClick handler; one undo takes back
// both the binding and the method, and the form is as saved.
TEST_F(DesignerDependableTest, UndoTakesBackAHandlerMadeByADoubleClick) {
    auto* Button = Find<Library::TQVHTMLButton>("QVHTMLButton1");
    Designer().SetEventHandler(Button, QStringLiteral("OnClick"), QString());
    Designer().UndoStack().clear();
    Designer().MarkSaved();
    Saved = Ide::WriteForm(Designer());
    ASSERT_FALSE(Saved.contains("QVHTMLButton1Click"));
    QTest::mouseDClick(Button->Widget(), Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(Designer().GetEventHandler(Button, "OnClick"), "QVHTMLButton1Click");
    EXPECT_TRUE(Starred());
    EXPECT_EQ(Designer().UndoStack().count(), 1);
    Undo();
    EXPECT_FALSE(Starred());
    EXPECT_EQ(Ide::WriteForm(Designer()), Saved);
    Redo();
    EXPECT_TRUE(Ide::WriteForm(Designer()).contains("\"QVHTMLButton1Click\""));
}

// A caption typed into its cell a key at a time, at a person's pace, is one
// step; leaving the cell and typing again is another.
TEST_F(DesignerDependableTest, ACaptionTypedInlineIsOneStep) {
    Click("QVHTMLButton1");
    QLineEdit* Edit = Window->PropertyGrid().Row(QStringLiteral("Caption"))->ValueEdit();
    Edit->setFocus();
    Edit->selectAll();
    for (const QChar C : QStringLiteral("Go!")) {
        QTest::keyClicks(Edit, QString(C));
        QTest::qWait(20);
    }
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_EQ(Find<Library::TQVHTMLButton>("QVHTMLButton1")->HTMLCaption(), "Go!");
    EXPECT_EQ(Designer().UndoStack().count(), 1);
    Edit->setFocus();
    QTest::keyClicks(Edit, QStringLiteral("?"));
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_EQ(Designer().UndoStack().count(), 2);
    Undo();
    Undo();
    EXPECT_FALSE(Starred());
    EXPECT_EQ(Ide::WriteForm(Designer()), Saved);
}

} // namespace
} // namespace QV::Tests

namespace QV::Tests {
namespace {

// Run as a child of the next test: changes the form, waits for its recovery
// copy and is killed as a crash would end it.
TEST_F(DesignerDependableTest, ChildChangesAndDies) {
    if (!qEnvironmentVariableIsSet("QV_RECOVERY_CHILD"))
        GTEST_SKIP() << "runs as the child of KilledDesignersChangesAreOfferedBack";
    qputenv("QV_RECOVERY_DIR", qgetenv("QV_RECOVERY_CHILD"));
    Window->Form().SetCaption(QStringLiteral("Changed before the crash"));
    Designer().Modified();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QDir(Apps::RecoveryFolder()).isEmpty(); }, 10000));
    ::kill(::getpid(), SIGKILL);
}

// A designer killed (kill -9) with unsaved changes leaves a copy that the
// next start offers; recovered, it is the form, unsaved; a clean close and a
// save leave no copy.
TEST_F(DesignerDependableTest, KilledDesignersChangesAreOfferedBack) {
    QProcess Child;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert(QStringLiteral("QV_RECOVERY_CHILD"), RecoveryDir.path());
    Child.setProcessEnvironment(Env);
    Child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DesignerDependableTest.ChildChangesAndDies")});
    ASSERT_TRUE(Child.waitForFinished(60000));
    EXPECT_EQ(Child.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(Apps::LeftRecoveryCopies().size(), 1u);

    Platform::TestSeam::QueueMessageAnswer(Platform::TMsgDlgBtn::mbYes);
    Window->OfferRecovery();
    EXPECT_TRUE(Platform::TestSeam::LastMessage().contains("Recover the unsaved changes"));
    EXPECT_EQ(Window->Form().Caption(), "Changed before the crash");
    EXPECT_TRUE(Starred());
    EXPECT_TRUE(Apps::LeftRecoveryCopies().empty());

    // This designer's own copy comes after a change and goes with a save.
    Designer().Modified();
    Window->Form().SetCaption(QStringLiteral("Changed again"));
    Designer().Modified();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !QDir(RecoveryDir.path()).isEmpty(); }, 10000));
    Window->SaveFile(RecoveryDir.filePath(QStringLiteral("saved.qvform")));
    EXPECT_EQ(QDir(RecoveryDir.path()).entryList({QStringLiteral("*.qvform.json")}, QDir::Files),
              QStringList());
}

} // namespace
} // namespace QV::Tests
