// The host's collection window as a person uses it: the tool bar and the
// keys on the list add, delete and move items, the rows follow every change,
// a row's item shows in the property grid, and the window goes with its
// component.
#include "ide/CollectionEditor.h"
#include "tests/ide/FakeComponents.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Platform;

// Keeps the last object handed to SelectComponent, which TFakeDesigner does not record, so a test
// can compare it with the expected item or component.
class TSelectingDesigner : public TFakeDesigner {
public:
    QObject* Selected = nullptr;
    void SelectComponent(QObject* Component) override { Selected = Component; }
};

// Form owns the header control, which starts with three sections. A test calls Open, then works on
// Window and checks the collection and the rows separately.
class CollectionEditorTest : public testing::Test {
protected:
    void SetUp() override {
        Header = new THeaderControl(&Form);
        Header->SetName(QStringLiteral("Header1"));
        for (const char* Text : {"A", "B", "C"})
            Header->Sections()->Add()->SetText(QString::fromLatin1(Text));
        Designer.Root = &Form;
    }
    void TearDown() override {
        // If the test has already destroyed the window, the pointer is null and the delete does
        // nothing. Otherwise the window goes here, before the Designer and Form it was opened
        // with.
        delete Window.data();
        // Carries out deletions left pending by deleteLater, which would otherwise wait for an
        // event loop that the test does not run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Open(Ide::TColOptions Options = {Ide::coAdd, Ide::coDelete, Ide::coMove}) {
        Window = Ide::ShowCollectionEditorClass(
            &Designer, Ide::TCollectionEditorClass::Of<Ide::TCollectionEditor>(), Header,
            Header->Sections(), QStringLiteral("Sections"), Options);
    }
    QStringList Rows() const {
        QStringList R;
        for (int I = 0; I < Window->ListView1->Count(); ++I)
            R << Window->ListView1->ItemCaption(I);
        return R;
    }
    // Reads the collection itself, while Rows reads the list, so a test can tell a wrong edit from
    // a row that was not refreshed.
    QStringList Texts() const {
        QStringList T;
        for (int I = 0; I < Header->Sections()->Count(); ++I)
            T << Header->Sections()->Items(I)->Text();
        return T;
    }
    // The key goes straight to the inner list widget, so the commands are tried as they work from
    // the list.
    void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(Window->ListView1->List(), K, M);
    }

    TComponent Form{nullptr};
    THeaderControl* Header = nullptr;
    TSelectingDesigner Designer;
    // Turns null when the window is destroyed, which is how the last test sees that it has gone.
    QPointer<Ide::TCollectionEditor> Window;
};

TEST_F(CollectionEditorTest, OneWindowPerCollectionTitledAfterComponentAndProperty) {
    Open();
    ASSERT_TRUE(Window);
    EXPECT_EQ(Window->Caption(), QStringLiteral("Editing Header1.Sections"));
    EXPECT_TRUE(Window->Showing());
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("0 - A"), QStringLiteral("1 - B"),
                                   QStringLiteral("2 - C")}));
    Ide::TCollectionEditor* First = Window;
    // A second call for the same collection must return the window already open, not make another.
    Open();
    EXPECT_EQ(Window.data(), First);
}

TEST_F(CollectionEditorTest, ToolBarAndKeysAddDeleteAndMoveTheSelectedItem) {
    Open();
    Window->ListView1->SetItemIndex(1);
    // B at index 1 changes places with C, giving A, C, B, and the selection follows B to index 2.
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Texts(),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));
    EXPECT_EQ(Window->ListView1->ItemIndex(), 2);
    Window->MoveUpBtn->Click();
    // Two clicks take B from index 2 to 0, where there is no row above it and the button goes
    // disabled.
    Window->MoveUpBtn->Click();
    EXPECT_EQ(Texts(),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_FALSE(Window->MoveUpBtn->Enabled());
    Key(Qt::Key_Delete);
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    Key(Qt::Key_Insert);
    Window->AddBtn->Click();
    EXPECT_EQ(Header->Sections()->Count(), 4);
    // Both new items are appended after A and C, and the last one added, at index 3, is selected.
    EXPECT_EQ(Window->ListView1->ItemIndex(), 3);
    EXPECT_EQ(Rows().size(), 4);
    EXPECT_EQ(Rows()[1], QStringLiteral("1 - C"));
    // One call for each change: one move down, two up, one delete and two adds.
    EXPECT_EQ(Designer.ModifiedCount, 6);
}

TEST_F(CollectionEditorTest, OptionsDecideWhichCommandsWork) {
    Open({Ide::coAdd});
    Window->ListView1->SetItemIndex(1);
    EXPECT_TRUE(Window->AddBtn->Enabled());
    EXPECT_FALSE(Window->DeleteBtn->Enabled());
    EXPECT_FALSE(Window->MoveDownBtn->Enabled());
    // The keys must obey the options as well as the buttons do; neither may change the items or
    // report a modification.
    Key(Qt::Key_Delete);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Texts(),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(CollectionEditorTest, RowsFollowChangesMadeElsewhereAndShowNoMarkup) {
    Open();
    // The row drops the tags, turns the entity into a plain ampersand and the line break into one
    // space, so the item stays on one line.
    Header->Sections()->Items(0)->SetText(QStringLiteral("<b>Bold</b> &amp;\r\nmore"));
    Header->Sections()->Delete(2);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("0 - Bold & more"), QStringLiteral("1 - B")}));
}

TEST_F(CollectionEditorTest, TheSelectedRowsItemShowsInThePropertyGrid) {
    Open();
    Window->ListView1->SetItemIndex(2);
    EXPECT_EQ(Designer.Selected, Header->Sections()->Items(2));
    Key(Qt::Key_Delete);
    // Deleting C, the last item, selects the new last one, B at index 1.
    EXPECT_EQ(Designer.Selected, Header->Sections()->Items(1));
    // With no row selected, the component that holds the collection is shown instead.
    Window->ListView1->SetItemIndex(-1);
    EXPECT_EQ(Designer.Selected, Header);
}

TEST_F(CollectionEditorTest, TheWindowGoesWithItsComponentAndItsForm) {
    Open();
    Window->ListView1->SetFocus();
    delete Header;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Window.isNull());

    // Open works on Header, which has been deleted by now, so a second header control is made and
    // its window opened directly.
    auto* Other = new THeaderControl(&Form);
    Other->Sections()->Add();
    Window = Ide::ShowCollectionEditorClass(
        &Designer, Ide::TCollectionEditorClass::Of<Ide::TCollectionEditor>(), Other,
        Other->Sections(), QStringLiteral("Sections"), {Ide::coAdd});
    ASSERT_TRUE(Window);
    // Closing destroys the window once the deferred deletion runs; it is not merely hidden.
    Window->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Window.isNull());
}

} // namespace
} // namespace QV::Tests
