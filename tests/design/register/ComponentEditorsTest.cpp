// The component editors' verbs and double-clicks, and the themed collection
// windows in which a row's HTML is edited, on real components with the
// source editor driven by queued scripts.
#include "tests/design/register/HTMLEditFixture.h"

#include "library/QVHTMLButtons.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLStorage.h"
#include "library/QVIdeTheming.h"

#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <tuple>

namespace QV::Tests {
namespace {

using namespace Platform;
using namespace Design::HTML;
using Library::TQVHTMLButton;
using Library::TQVHTMLHeaderControl;
using Library::TQVHTMLLabel;
using Library::TQVHTMLStorage;

// Adds two records to the shared dialog fixture: the texts that the dialogs opened with, and the
// collections whose windows may still be open when a test ends.
class ComponentEditorsTest : public HTMLEditTest {
protected:
    void TearDown() override {
        // Open windows go before the base class takes down its part. The lookup uses the stored
        // pointers, so a test that deletes a component itself has to clear Collections first.
        for (TCollection* C : Collections)
            if (QPointer<Ide::TCollectionEditor> W = Ide::FindCollectionEditor(C))
                delete W.data();
        HTMLEditTest::TearDown();
    }
    // Gives a new editor for each call. Used as a temporary it lives to the end of the full
    // statement, which covers a modal dialog run by ExecuteVerb or Edit.
    std::unique_ptr<Ide::TComponentEditor> EditorOf(TComponent* C) {
        return Ide::DesignRegistry().CreateComponentEditor(C, &Designer);
    }
    // The next dialog records its text and closes with OK (after writing
    // Edited, when given) or with Cancel.
    void Answer(bool Ok, std::optional<QString> Edited = std::nullopt) {
        // The script runs later, when a dialog opens, so Ok and Edited are captured by value.
        Next([this, Ok, Edited](TfrmQVHTMLEditor& D) {
            // Recorded before the edit, so Shown holds what the dialog was given and not what the
            // script typed.
            Shown << D.HtmlEdit->Text();
            if (Edited)
                D.HtmlEdit->Lines()->SetText(*Edited);
            (Ok ? D.OKButton : D.CancelButton)->Click();
        });
    }
    TQVHTMLStorage* StorageWith(const QStringList& Texts) {
        auto* Storage = new TQVHTMLStorage(&Form);
        // The name matters to the tests that read a window's caption, such as "Editing
        // QVHTMLStorage1.Items".
        Storage->SetName(QStringLiteral("QVHTMLStorage1"));
        for (const QString& Text : Texts)
            Storage->GetItems()->Add()->HTML()->SetText(Text);
        Collections.push_back(Storage->GetItems());
        return Storage;
    }
    // The collection window that a component's verb opens.
    template <class T> T* OpenWindow(TComponent* C, int Verb, TCollection* Collection) {
        // Registered before the verb runs, so that TearDown closes the window even if a check
        // fails afterwards or the window is of another class.
        Collections.push_back(Collection);
        EditorOf(C)->ExecuteVerb(Verb);
        // Gives null both when no window is open and when the open one is not a T, so callers test
        // the result before using it.
        return dynamic_cast<T*>(Ide::FindCollectionEditor(Collection));
    }
    static void DoubleClickRow(Ide::TCollectionEditor* W, int Row) {
        QListWidget* L = W->ListView1->List();
        // The list takes mouse events on its viewport, and visualItemRect is in viewport
        // coordinates, so the two have to be used together.
        QTest::mouseDClick(L->viewport(), Qt::LeftButton, Qt::NoModifier,
                           L->visualItemRect(L->item(Row)).center());
    }

    // Opening text of each dialog answered through Answer, in order. It is separate from
    // Designer.Shown, which lists event handlers.
    QStringList Shown;
    // Not owned; the collections belong to their components.
    std::vector<TCollection*> Collections;
};

TEST_F(ComponentEditorsTest, VerbsPerEditorInOrder) {
    // The order is part of the contract: a verb's position is the index passed to ExecuteVerb, and
    // the other tests rely on 1 being the header's sections.
    const struct {
        TComponent* Component;
        QStringList Verbs;
    } Cases[] = {
        {new TQVHTMLLabel(&Form), {QStringLiteral("Edit HTML...")}},
        {new TQVHTMLButton(&Form), {QStringLiteral("Edit HTML...")}},
        {new TQVHTMLHeaderControl(&Form),
         {QStringLiteral("Edit HTML..."), QStringLiteral("Edit Sections...")}},
        {new TQVHTMLStorage(&Form), {QStringLiteral("Edit Items...")}},
    };
    for (const auto& C : Cases) {
        const auto Editor = EditorOf(C.Component);
        QStringList Verbs;
        for (int I = 0; I < Editor->GetVerbCount(); ++I)
            Verbs << Editor->GetVerb(I);
        EXPECT_EQ(Verbs, C.Verbs) << C.Component->metaObject()->className();
    }
}

TEST_F(ComponentEditorsTest, EditHTMLWritesOnlyWhenConfirmedAndAlwaysThen) {
    auto* Label = new TQVHTMLLabel(&Form);
    Label->SetHTMLCaption(QStringLiteral("<b>old</b>"));
    // The text is changed before the cancel, so the unchanged caption below shows that the edit
    // was thrown away.
    Answer(false, QStringLiteral("changed"));
    EditorOf(Label)->ExecuteVerb(0);
    EXPECT_EQ(Label->HTMLCaption(), QStringLiteral("<b>old</b>"));
    EXPECT_EQ(Designer.ModifiedCount, 0);

    // OK without an edit leaves the same caption but still counts as a modification.
    Answer(true);
    EditorOf(Label)->ExecuteVerb(0);
    EXPECT_EQ(Label->HTMLCaption(), QStringLiteral("<b>old</b>"));
    EXPECT_EQ(Designer.ModifiedCount, 1);

    // Edit, the double-click, leads to the same dialog as verb 0.
    Answer(true, QStringLiteral("<i>new</i>"));
    EditorOf(Label)->Edit();
    EXPECT_EQ(Label->HTMLCaption(), QStringLiteral("<i>new</i>"));
    EXPECT_EQ(Designer.ModifiedCount, 2);
    // All three dialogs opened with the old caption, since the only real change was written after
    // the third had been recorded.
    EXPECT_EQ(Shown, QStringList(3, QStringLiteral("<b>old</b>")));
}

// A button's double-click opens its default event's handler, not the dialog.
TEST_F(ComponentEditorsTest, ButtonsOpenTheirDefaultEventOnDoubleClick) {
    auto* Button = new TQVHTMLButton(&Form);
    Button->SetName(QStringLiteral("QVHTMLButton1"));
    // The first call creates the handler and shows it; the second finds it and only shows it. That
    // gives one entry in Created and two in Designer.Shown.
    EditorOf(Button)->Edit();
    EditorOf(Button)->Edit();
    EXPECT_EQ(Designer.Created, QStringList{QStringLiteral("QVHTMLButton1Click")});
    EXPECT_EQ(Designer.Shown, QStringList(2, QStringLiteral("QVHTMLButton1Click")));
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(ComponentEditorsTest, OutOfRangeIndexesRunTheSingleVerbOrEditHTML) {
    auto* Label = new TQVHTMLLabel(&Form);
    auto* Header = new TQVHTMLHeaderControl(&Form);
    // The label has one verb, so any of these indexes opens its HTML dialog.
    for (const int Index : {-1, 1, 7}) {
        Answer(false);
        EditorOf(Label)->ExecuteVerb(Index);
    }
    // For the header only index 1 means the sections; the indexes here, in range or not, open the
    // HTML dialog.
    for (const int Index : {-1, 0, 2, 7}) {
        Answer(false);
        EditorOf(Header)->ExecuteVerb(Index);
    }
    // Three dialogs for the label and four for the header.
    EXPECT_EQ(Shown.size(), 7);
    EXPECT_EQ(Ide::FindCollectionEditor(Header->Sections()), nullptr);
    TQVHTMLStorage* Storage = StorageWith({});
    // Index 5 is out of range too, and the storage's single verb opens its window.
    EXPECT_NE(OpenWindow<TQVHTMLStorageItemsEditor>(Storage, 5, Storage->GetItems()), nullptr);
}

TEST_F(ComponentEditorsTest, WrongClassesRaiseThePlatformErrorsAndOpenNothing) {
    auto* Plain = new TComponent(&Form);
    auto* Label = new TQVHTMLLabel(&Form);
    // The editors are built directly, past the registry, on components they do not serve. The
    // exception type differs: the default editor raises EIntfCastError, the header and storage
    // editors EInvalidCast.
    EXPECT_THROW(TQVHTMLDefaultEditor(Plain, &Designer).ExecuteVerb(0), EIntfCastError);
    EXPECT_THROW(TQVHTMLHeaderEditor(Label, &Designer).ExecuteVerb(1), EInvalidCast);
    EXPECT_THROW(TQVHTMLStorageEditor(Label, &Designer).ExecuteVerb(0), EInvalidCast);

    auto* Header = new TQVHTMLHeaderControl(&Form);
    Header->Sections()->Add();
    // A window without a collection is enough here, because EditItem takes the item as its
    // argument. A header section is the wrong class for the storage window.
    TQVHTMLStorageItemsEditor Window(nullptr);
    EXPECT_THROW(Window.EditItem(Header->Sections()->Items(0)), EInvalidCast);
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_EQ(Designer.ModifiedCount, 0);
}

TEST_F(ComponentEditorsTest, AStorageItemIsEditedFromItsRow) {
    TQVHTMLStorage* Storage = StorageWith({QStringLiteral("<b>one</b>"), QStringLiteral("two")});
    auto* W = OpenWindow<TQVHTMLStorageItemsEditor>(Storage, 0, Storage->GetItems());
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->Caption(), QStringLiteral("Editing QVHTMLStorage1.Items"));
    // The window class is themed: a theme switch reaches the open window.
    Library::TQVIdeTheming::SetDarkTheme(true);
    EXPECT_EQ(W->Window()->palette().color(QPalette::Window),
              Library::TQVIdeTheming::Palette().color(QPalette::Window));
    Library::TQVIdeTheming::SetDarkTheme(false);
    EXPECT_EQ(W->Window()->palette().color(QPalette::Window),
              Library::TQVIdeTheming::Palette().color(QPalette::Window));
    ASSERT_EQ(W->ListView1->Count(), 2);

    // The list opens with a current row but none selected: Ctrl+Enter opens
    // nothing, and neither does a double-click below the rows after a row
    // was selected.
    QListWidget* L = W->ListView1->List();
    QTest::keyClick(L, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(Shown.isEmpty());
    // A single click selects row 0, so the double-click that follows could open that row if its
    // position were ignored.
    QTest::mouseClick(L->viewport(), Qt::LeftButton, {}, L->visualItemRect(L->item(0)).center());
    EXPECT_EQ(W->ListView1->ItemIndex(), 0);
    // Four pixels above the bottom of the viewport, which is below the two rows.
    QTest::mouseDClick(L->viewport(), Qt::LeftButton, {}, QPoint(10, L->viewport()->height() - 4));
    EXPECT_TRUE(Shown.isEmpty());

    // Each answer is queued before the click, because the dialog is modal and the click does not
    // return until it is closed.
    Answer(false, QStringLiteral("cancelled"));
    DoubleClickRow(W, 1);
    Answer(true, QStringLiteral("<i>two</i>"));
    DoubleClickRow(W, 1);
    // The item's lines come as the list's whole text.
    EXPECT_EQ(Shown, QStringList(2, QStringLiteral("two\r\n")));
    // The text was set without a line break and reads back with one, as the list ends each line
    // with a break.
    EXPECT_EQ(Storage->GetItems()->Items(1)->HTML()->Text(), QStringLiteral("<i>two</i>\r\n"));
    // Two dialogs ran, but only the confirmed one counts.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

// OK without a change still writes the item and then tells the designer,
// in that order, in both collection windows.
TEST_F(ComponentEditorsTest, ConfirmingAnItemUnchangedWritesItThenNotifies) {
    TQVHTMLStorage* Storage = StorageWith({QStringLiteral("<b>one</b>")});
    auto* Header = new TQVHTMLHeaderControl(&Form);
    Header->SetName(QStringLiteral("QVHTMLHeaderControl1"));
    Header->Sections()->Add()->SetText(QStringLiteral("<b>First</b>"));
    struct TCase {
        TComponent* Component;
        int Verb;
        TCollection* Collection;
    };
    for (const TCase& Case :
         {TCase{Storage, 0, Storage->GetItems()}, TCase{Header, 1, Header->Sections()}}) {
        auto* W = OpenWindow<TQVCollectionEditor>(Case.Component, Case.Verb, Case.Collection);
        ASSERT_NE(W, nullptr);
        // Collects the events of both sources in one list, since separate counters could not show
        // which came first.
        QStringList Order;
        // Updated carries the item when a single one changed and null when the change concerns the
        // list as a whole, hence the two labels.
        const QMetaObject::Connection Writes = QObject::connect(
            Case.Collection, &TCollection::Updated,
            [&Order](TCollectionItem* Item) { Order << (Item ? "write" : "list"); });
        Designer.OnModified = [&Order] { Order << "notify"; };
        Answer(true);
        DoubleClickRow(W, 0);
        // Both hooks refer to the local Order, so they are removed before it goes out of scope at
        // the end of the pass.
        QObject::disconnect(Writes);
        Designer.OnModified = nullptr;
        // Guards the front and back calls below, which need at least one entry.
        ASSERT_FALSE(Order.isEmpty()) << Case.Component->Name().toStdString();
        // Only the ends are fixed: further updates may come between the first write and the single
        // notification.
        EXPECT_EQ(Order.front(), "write");
        EXPECT_EQ(Order.back(), "notify");
        EXPECT_EQ(Order.count("notify"), 1);
    }
    // One for each of the two components.
    EXPECT_EQ(Designer.ModifiedCount, 2);
}

// The verbs open their windows with adding, deleting and moving allowed.
TEST_F(ComponentEditorsTest, TheWindowsAddDeleteAndMoveItems) {
    TQVHTMLStorage* Storage = StorageWith({QStringLiteral("one"), QStringLiteral("two")});
    auto* Header = new TQVHTMLHeaderControl(&Form);
    Header->SetName(QStringLiteral("QVHTMLHeaderControl1"));
    Header->Sections()->Add();
    Header->Sections()->Add();
    for (const auto& [Component, Verb, Collection] :
         {std::tuple<TComponent*, int, TCollection*>{Storage, 0, Storage->GetItems()},
          std::tuple<TComponent*, int, TCollection*>{Header, 1, Header->Sections()}}) {
        auto* W = OpenWindow<TQVCollectionEditor>(Component, Verb, Collection);
        ASSERT_NE(W, nullptr);
        QListWidget* L = W->ListView1->List();
        // Row 1 is the last of two, so it can move up but not down.
        QTest::mouseClick(L->viewport(), Qt::LeftButton, {},
                          L->visualItemRect(L->item(1)).center());
        EXPECT_TRUE(W->AddBtn->Enabled());
        EXPECT_TRUE(W->DeleteBtn->Enabled());
        EXPECT_TRUE(W->MoveUpBtn->Enabled());
        EXPECT_FALSE(W->MoveDownBtn->Enabled());
        // On the first row moving down becomes possible.
        QTest::mouseClick(L->viewport(), Qt::LeftButton, {},
                          L->visualItemRect(L->item(0)).center());
        EXPECT_TRUE(W->MoveDownBtn->Enabled()) << Component->Name().toStdString();
    }
}

// Ctrl+Enter edits like a double-click; Enter alone and the other keys stay
// the host's (Insert adds an item).
TEST_F(ComponentEditorsTest, CtrlEnterEditsAndOtherKeysStayTheHosts) {
    TQVHTMLStorage* Storage = StorageWith({QStringLiteral("one")});
    auto* W = OpenWindow<TQVHTMLStorageItemsEditor>(Storage, 0, Storage->GetItems());
    ASSERT_NE(W, nullptr);
    // Gives the keys a row to act on; without a selected row Ctrl+Enter opens nothing, and the
    // check on plain Enter would prove little.
    W->ListView1->SetItemIndex(0);
    QWidget* List = W->ListView1->List();
    QTest::keyClick(List, Qt::Key_Return);
    EXPECT_TRUE(Shown.isEmpty());
    Answer(false);
    // Shift held as well does not stop Ctrl+Enter from editing.
    QTest::keyClick(List, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown, QStringList{QStringLiteral("one\r\n")});
    QTest::keyClick(List, Qt::Key_Insert);
    // The new item is in the collection, and the next check finds it in the window's list too.
    EXPECT_EQ(Storage->GetItems()->Count(), 2);
    EXPECT_EQ(W->ListView1->Count(), 2);
}

TEST_F(ComponentEditorsTest, AHeaderSectionIsEditedAndTheHeaderShowsIt) {
    auto* Header = new TQVHTMLHeaderControl(&Form);
    Header->SetName(QStringLiteral("QVHTMLHeaderControl1"));
    Header->Sections()->Add()->SetText(QStringLiteral("<b>First</b>"));
    auto* W = OpenWindow<TQVHTMLHeaderSectionsEditor>(Header, 1, Header->Sections());
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->Caption(), QStringLiteral("Editing QVHTMLHeaderControl1.Sections"));
    // A row shows its index and the section's text without the tags.
    EXPECT_EQ(W->ListView1->ItemCaption(0), QStringLiteral("0 - First"));
    Answer(true, QStringLiteral("<i>Renamed</i>"));
    DoubleClickRow(W, 0);
    EXPECT_EQ(Shown, QStringList{QStringLiteral("<b>First</b>")});
    EXPECT_EQ(Header->Sections()->Items(0)->Text(), QStringLiteral("<i>Renamed</i>"));
    // The open window follows the write without being opened again.
    EXPECT_EQ(W->ListView1->ItemCaption(0), QStringLiteral("0 - Renamed"));
    EXPECT_EQ(Designer.ModifiedCount, 1);

    // The same verb again brings the same window back.
    EXPECT_EQ(OpenWindow<TQVHTMLHeaderSectionsEditor>(Header, 1, Header->Sections()), W);
}

// The window goes with its component, also while its list has the focus;
// nothing is left that refers to it.
TEST_F(ComponentEditorsTest, DeletingTheComponentClosesItsWindow) {
    TQVHTMLStorage* Storage = StorageWith({QStringLiteral("one")});
    // The QPointer becomes null when the window is destroyed, which is how the test sees it go.
    QPointer<Ide::TCollectionEditor> W =
        OpenWindow<TQVHTMLStorageItemsEditor>(Storage, 0, Storage->GetItems());
    ASSERT_TRUE(W);
    W->ListView1->SetFocus();
    W->ListView1->SetItemIndex(0);
    // The collection dies with the storage, and TearDown would otherwise look up a window by a
    // dangling pointer.
    Collections.clear();
    delete Storage;
    // The window is expected to be gone once pending releases have been carried out.
    FlushReleased();
    EXPECT_TRUE(W.isNull());
    // Runs what is left in the event queue, so that an event still referring to the window would
    // show up within this test.
    QCoreApplication::processEvents();
}

// "Edit All as HTML..." shows every item after its separator line; OK
// writes the changed, removed and added items as one change.
TEST_F(ComponentEditorsTest, EditAllAsHTMLKeepsDeletesAndAddsItemsAsOneChange) {
    TQVHTMLStorage* Storage =
        StorageWith({QStringLiteral("<b>one</b>"), QStringLiteral("two"), QStringLiteral("three")});
    auto& Items = *Storage->GetItems();
    // The name does not appear in the edited text, so finding it afterwards shows that the item
    // was kept and not made anew.
    Items.Items(2)->SetName(QStringLiteral("third"));
    auto* W = OpenWindow<TQVHTMLStorageItemsEditor>(Storage, 0, &Items);
    ASSERT_NE(W, nullptr);
    ASSERT_TRUE(W->EditAllBtn->Enabled());
    // The button shows its whole caption.
    QWidget* Button = W->EditAllBtn->Widget();
    EXPECT_GE(Button->width(), Button->fontMetrics().horizontalAdvance(W->EditAllBtn->Caption()));
    // Watches the object itself, so that the check below can tell a moved item from a copy with
    // equal content.
    const QPointer<TCollectionItem> Third = Items.Items(2);

    // Item 2 comes first, item 0 is changed, item 1 is missing and a new one follows. The result
    // is the old third item, the changed first and the new one, again three in all.
    Answer(true, QStringLiteral("<!-- item: 2 -->\nthree\n"
                                "<!-- item: 0 -->\n<b>one</b> more\n"
                                "<!-- item: new -->\n<i>four</i>\n"));
    QTest::mouseClick(Button, Qt::LeftButton);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown.front(), QStringLiteral("<!-- item: 0 -->\r\n<b>one</b>\r\n\r\n"
                                            "<!-- item: 1 -->\r\ntwo\r\n\r\n"
                                            "<!-- item: 2 -->\r\nthree\r\n\r\n"));
    ASSERT_EQ(Items.Count(), 3);
    EXPECT_EQ(Items.Items(0), Third.data());
    EXPECT_EQ(Items.Items(0)->Name(), QStringLiteral("third"));
    EXPECT_EQ(Items.Items(1)->HTML()->Text(), QStringLiteral("<b>one</b> more\r\n"));
    EXPECT_EQ(Items.Items(2)->HTML()->Text(), QStringLiteral("<i>four</i>\r\n"));
    EXPECT_EQ(W->ListView1->Count(), 3);
    // A move, a change, a removal and an addition are reported to the designer once.
    EXPECT_EQ(Designer.ModifiedCount, 1);

    // OK on the text as shown changes nothing.
    Answer(true);
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_EQ(Shown.size(), 2);
    // Still 1 from the first round. Confirming a single item unchanged does notify, but here an
    // unchanged text does not.
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

// A damaged separator is named with its line, and the text opens again so
// that nothing typed is lost; Cancel then leaves the items as they were.
TEST_F(ComponentEditorsTest, EditAllAsHTMLRefusesADamagedTextAndOpensItAgain) {
    auto* Header = new TQVHTMLHeaderControl(&Form);
    Header->SetName(QStringLiteral("QVHTMLHeaderControl1"));
    Header->Sections()->Add()->SetText(QStringLiteral("<b>First</b>"));
    Header->Sections()->Add()->SetText(QStringLiteral("Second"));
    auto* W = OpenWindow<TQVHTMLHeaderSectionsEditor>(Header, 1, Header->Sections());
    ASSERT_NE(W, nullptr);

    const QString Damaged =
        QStringLiteral("<!-- item: 0 -->\r\n<b>First</b>\r\n<!-- item: 1\r\nSecond\r\n");
    // The three answers are queued in the order they are used: OK on the damaged text, OK on the
    // message, then Cancel in the dialog that opens again.
    Answer(true, Damaged);
    Platform::TestSeam::QueueMessageAnswer(TMsgDlgBtn::mbOK);
    Answer(false);
    W->EditAllAsHTML();
    EXPECT_TRUE(Platform::TestSeam::LastMessage().startsWith(
        QStringLiteral("Line 3: a damaged item separator")))
        << Platform::TestSeam::LastMessage().toStdString();
    ASSERT_EQ(Shown.size(), 2);
    // The second dialog starts from the damaged text as typed, not from the items.
    EXPECT_EQ(Shown[1], Damaged);
    EXPECT_EQ(Header->Sections()->Count(), 2);
    EXPECT_EQ(Header->Sections()->Items(1)->Text(), QStringLiteral("Second"));
    EXPECT_EQ(Designer.ModifiedCount, 0);

    // Mended, it goes through.
    Answer(true, QStringLiteral("<!-- item: 1 -->\nSecond\n"));
    W->EditAllAsHTML();
    // The mended text no longer names item 0, so that section is removed and "Second" moves to
    // index 0.
    ASSERT_EQ(Header->Sections()->Count(), 1);
    EXPECT_EQ(Header->Sections()->Items(0)->Text(), QStringLiteral("Second"));
    EXPECT_EQ(Designer.ModifiedCount, 1);
}

} // namespace
} // namespace QV::Tests
