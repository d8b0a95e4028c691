/*
 * Shows the properties that the selected components share and edits them through property editors.
 * SetSelection stores the components, and Rebuild picks the common properties, creates their
 * editors, sorts them by name and wraps each in a TPropertyRow. A row passes typed text, a list
 * choice or a dialog request to its editor, reads the value back and emits ValueChanged, on which
 * the grid refreshes its rows, title and events. Live typing keeps a step open at the designer,
 * which EndTyping must close before the rows are dropped. A second page binds the events of a
 * single control to handler methods.
 */
#include "ide/PropertyGrid.h"

#include "ide/ComponentEditor.h"
#include "ide/Designer.h"
#include "ide/Registration.h"
#include "ide/StandardPropertyEditors.h"
#include "platform/controls/Controls.h"
#include "platform/core/ObjectMetaType.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>
#include <map>

namespace QV::Ide {
namespace {

// Properties of QObject itself are not published, except the object name,
// which is the component's Name.
bool IsPublished(const QMetaObject& Class, int Index) {
    const QMetaProperty P = Class.property(Index);
    if (!P.isReadable() || !P.isDesignable())
        return false;
    // Qt numbers inherited properties first, so an index below QObject's own count belongs to
    // QObject, and one at or above it to a derived class.
    return Index >= QObject::staticMetaObject.propertyCount() ||
           QByteArrayView(P.name()) == "objectName";
}

} // namespace

TPropertyRow::TPropertyRow(std::unique_ptr<TPropertyEditor> AEditor, QWidget* Parent)
    : QWidget(Parent), FEditor(std::move(AEditor)) {
    const TPropertyAttributes A = FEditor->GetAttributes();
    auto* Layout = new QHBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    // A value list that is also read-only gets the line edit instead. Exactly one of FList and
    // FEdit is set, and the other methods test them for null.
    if (A.Contains(paValueList) && !A.Contains(paReadOnly)) {
        FList = new QComboBox(this);
        QStringList Values;
        Guarded([&] { FEditor->GetValues([&](const String& V) { Values << V; }); });
        if (A.Contains(paSortList))
            Values.sort(Qt::CaseInsensitive);
        FList->addItems(Values);
        // The signal comes only from a choice by the user, so UpdateValue can set the current
        // index without applying the value again. The choice is passed on as text, so sorting the
        // list does not matter here.
        connect(FList, &QComboBox::activated, this,
                [this](int Index) { Apply(FList->itemText(Index)); });
        Layout->addWidget(FList, 1);
    } else {
        FEdit = new QLineEdit(this);
        // Values are never cut short: a long caption must survive an inline edit.
        FEdit->setMaxLength(std::numeric_limits<int>::max());
        FEdit->setFrame(false);
        // An object is shown by its class name, which is not a value to type.
        FEdit->setReadOnly(A.Contains(paReadOnly) ||
                           dynamic_cast<const TClassProperty*>(FEditor.get()) != nullptr);
        if (A.Contains(paAutoUpdate)) {
            // What is typed between entering the cell and leaving it is one edit.
            connect(FEdit, &QLineEdit::textEdited, this, [this](const QString& T) {
                // The exchange returns the old flag, so only the first keystroke opens the step:
                // typing "abc" gives one BeginTyping and three Apply calls. It comes before Apply
                // so that the first change already falls inside the step.
                if (!std::exchange(FTyping, true) && FEditor->Designer())
                    FEditor->Designer()->BeginTyping();
                Apply(T);
            });
            connect(FEdit, &QLineEdit::editingFinished, this, [this] { EndTyping(); });
        } else {
            connect(FEdit, &QLineEdit::editingFinished, this, [this] {
                // Setting the text from code clears the modified flag, so entering and leaving the
                // cell without typing writes nothing.
                if (FEdit->isModified())
                    Apply(FEdit->text());
            });
        }
        // The filter sees focus and key events before the line edit does, which lets eventFilter
        // note the starting text and take Escape for itself.
        FEdit->installEventFilter(this);
        connect(FEdit, &QLineEdit::returnPressed, this, [this] { emit EditEnded(); });
        Layout->addWidget(FEdit, 1);
    }
    if (A.Contains(paDialog)) {
        FDialogButton = new QToolButton(this);
        FDialogButton->setText(QStringLiteral("..."));
        FDialogButton->setToolTip(tr("Edit %1").arg(FEditor->GetName()));
        connect(FDialogButton, &QToolButton::clicked, this, [this] { RunEdit(); });
        Layout->addWidget(FDialogButton);
    }
    if (A.Contains(paRevertable)) {
        // The action is not placed in the cell; the grid's context menu offers it, and UpdateValue
        // enables it only while the editor can revert.
        FRevert = new QAction(tr("Revert to inherited"), this);
        connect(FRevert, &QAction::triggered, this, [this] {
            Guarded([this] { FEditor->Revert(); });
            UpdateValue();
            emit ValueChanged();
        });
    }
    UpdateValue();
}

TPropertyRow::~TPropertyRow() {
    // Members outlive the destructor body, so the editor can still be asked here. After an earlier
    // EndTyping the flag is down and the designer is not touched.
    EndTyping();
}

// A read-only line edit falls through to the dialog button, since FList is null beside it. With
// nothing to edit the call does nothing.
void TPropertyRow::BeginEdit() {
    if (FEdit && !FEdit->isReadOnly()) {
        FEdit->setFocus(Qt::OtherFocusReason);
        FEdit->selectAll();
    } else if (FList) {
        FList->setFocus(Qt::OtherFocusReason);
    } else if (FDialogButton) {
        RunEdit();
    }
}

bool TPropertyRow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != FEdit)
        return QWidget::eventFilter(Watched, Event);
    // Noted at each focus gain, so Escape goes back to the value of the latest entry into the
    // cell, not to the one the row was built with.
    if (Event->type() == QEvent::FocusIn)
        FStartText = FEdit->text();
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
        // What was typed live is written back to the value it started from,
        // which leaves nothing to undo.
        if (FTyping && FEdit->text() != FStartText)
            Apply(FStartText);
        // Closed only after the write-back above, so the typing and its reversal lie in the same
        // step.
        EndTyping();
        // With the flag down, a later editingFinished does not apply the discarded text.
        // UpdateValue then restores the editor's value in a cell that was not applied live.
        FEdit->setModified(false);
        UpdateValue();
        FEdit->selectAll();
        emit EditEnded();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TPropertyRow::EndTyping() {
    // The flag is cleared as it is read, so leaving the cell, Escape, Rebuild and the destructor
    // may all call this, and each BeginTyping gets no more than one EndTyping.
    if (std::exchange(FTyping, false) && FEditor->Designer())
        FEditor->Designer()->EndTyping();
}

void TPropertyRow::Guarded(const std::function<void()>& Fn) {
    Platform::TControl::RunGuarded(Fn);
}

void TPropertyRow::Apply(const String& Text) {
    Guarded([&] { FEditor->SetValue(Text); });
    // The value is read back from the editor, so the cell shows the editor's wording, which may
    // differ from what was typed.
    UpdateValue();
    emit ValueChanged();
}

// What a change can be seen by: the text of a string list, else the inline value.
String TPropertyRow::ObservedValue() const {
    String Result;
    Guarded([&] {
        QStringList Texts;
        // Every selected component is read, so a change to just one of them is seen. The null
        // character between the texts keeps "a", "bc" apart from "ab", "c".
        for (int I = 0; I < FEditor->PropCount(); ++I) {
            const QMetaProperty P = FEditor->GetProperty(I);
            const QVariant V = P.read(FEditor->GetComponent(I));
            if (auto* Lines = dynamic_cast<Platform::TStrings*>(Platform::ObjectOfVariant(V)))
                Texts << Lines->Text();
            else
                Texts << V.toString();
        }
        Result = Texts.join(QChar(0));
    });
    return Result;
}

void TPropertyRow::RunEdit() {
    const String Before = ObservedValue();
    // If the count goes from 2 to 3 during Edit, the editor has told the designer itself. If it
    // stays at 2 and the observed text differs, the designer is told below.
    const int Told = FEditor->Notifications();
    Guarded([this] { FEditor->Edit(); });
    if (FEditor->Notifications() == Told && ObservedValue() != Before && FEditor->Designer())
        FEditor->Designer()->Modified();
    UpdateValue();
    emit ValueChanged();
}

void TPropertyRow::UpdateValue() {
    String Text;
    Guarded([&] {
        // Components with differing values show an empty cell; a single component skips the
        // comparison.
        Text = FEditor->PropCount() > 1 && !FEditor->AllEqual() ? String() : FEditor->GetValue();
    });
    // Equal text is left alone, because setting it would move the cursor and clear the modified
    // flag in the middle of typing. Setting it does not emit textEdited, so nothing is applied
    // from here.
    if (FEdit && FEdit->text() != Text) {
        FEdit->setText(Text);
        FEdit->setCursorPosition(0);
    }
    if (FList)
        FList->setCurrentIndex(FList->findText(Text));
    if (FRevert)
        FRevert->setEnabled(FEditor->CanRevert());
}

TPropertyGrid::TPropertyGrid(QWidget* Parent)
    : QWidget(Parent), FTitle(new QLabel(this)), FTabs(new QTabWidget(this)),
      FTree(new QTreeWidget), FEvents(new QTreeWidget) {
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(FTitle);
    Layout->addWidget(FTabs, 1);
    // Both trees were created without a parent; adding them as pages makes the tab widget their
    // owner.
    FTabs->addTab(FTree, tr("Properties"));
    FTabs->addTab(FEvents, tr("Events"));
    FEvents->setColumnCount(2);
    FEvents->setHeaderLabels({tr("Event"), tr("Handler")});
    FEvents->setRootIsDecorated(false);
    FEvents->setColumnWidth(0, 110);
    connect(FEvents, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* Item) { OpenEventHandler(Item->text(0)); });
    FTitle->setMargin(4);
    FTree->setColumnCount(2);
    FTree->setHeaderLabels({tr("Property"), tr("Value")});
    FTree->setRootIsDecorated(false);
    FTree->setAlternatingRowColors(true);
    FTree->setSelectionMode(QAbstractItemView::SingleSelection);
    FTree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    FTree->header()->setStretchLastSection(true);
    FTree->setColumnWidth(0, 110);
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTree, &QTreeWidget::customContextMenuRequested, this, &TPropertyGrid::ShowContextMenu);
    connect(FTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* Item) { ItemDoubleClicked(Item); });
    FTree->installEventFilter(this);
    // The keyboard comes to the grid's values.
    setFocusProxy(FTree);
}

bool TPropertyGrid::eventFilter(QObject* Watched, QEvent* Event) {
    // The focus test keeps out keys that travel up from a cell's own editor. Without it the Enter
    // that ends an edit would begin the next one.
    if (Watched == FTree && Event->type() == QEvent::KeyPress && FTree->hasFocus()) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        QTreeWidgetItem* Item = FTree->currentItem();
        auto* Row = Item ? qobject_cast<TPropertyRow*>(FTree->itemWidget(Item, 1)) : nullptr;
        if (Row && (Key == Qt::Key_F2 || Key == Qt::Key_Return || Key == Qt::Key_Enter)) {
            Row->BeginEdit();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

TPropertyGrid::~TPropertyGrid() = default;

void TPropertyGrid::SetSelection(IDesigner* Designer, const std::vector<QObject*>& Components) {
    FDesigner = Designer;
    // The list holds QPointer entries, which turn null when a component is destroyed, so the
    // methods that read it test each entry before use.
    FComponents.assign(Components.begin(), Components.end());
    Rebuild();
}

void TPropertyGrid::Rebuild() {
    // The view deletes its rows later, when the designer they report to may be gone.
    for (int I = 0; I < FTree->topLevelItemCount(); ++I)
        if (auto* Row = qobject_cast<TPropertyRow*>(FTree->itemWidget(FTree->topLevelItem(I), 1)))
            Row->EndTyping();
    FTree->clear();
    FEvents->clear();
    ShowEvents();
    std::vector<QObject*> Components;
    for (const auto& C : FComponents)
        if (C)
            Components.push_back(C);
    // Called before the early return, so that an empty selection also clears the title.
    UpdateTitle();
    if (Components.empty())
        return;
    const QObject* First = Components.front();

    const TDesignRegistry& Registry = DesignRegistry();
    // The key is the editor's name compared without case, which sets the order of the rows. Names
    // that are equal in this sense share one entry, and the later editor replaces the earlier.
    std::map<String, std::unique_ptr<TPropertyEditor>, bool (*)(const String&, const String&)>
        Editors(
            [](const String& A, const String& B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
    const QMetaObject& FirstClass = *First->metaObject();
    // Only the first component is compared with the root; when it is the root, the properties
    // named in RootPlacement() are left out.
    const bool Root = FDesigner && First == FDesigner->GetRoot();
    for (int I = 0; I < FirstClass.propertyCount(); ++I) {
        if (!IsPublished(FirstClass, I) ||
            (Root && RootPlacement().count(FirstClass.property(I).name())))
            continue;
        const QMetaProperty Property = FirstClass.property(I);
        std::optional<TPropertyEditorClass> EditorClass;
        bool Shared = true;
        // The first component goes through the same tests, since being unlisted or having no
        // editor class rules a property out for a single selection too. With several, a property
        // that is an int in one class and a double in another is dropped.
        for (const QObject* C : Components) {
            const QMetaObject& Class = *C->metaObject();
            const int Index = Class.indexOfProperty(Property.name());
            if (Index < 0 || !IsPublished(Class, Index) ||
                Class.property(Index).metaType() != Property.metaType() ||
                Registry.IsUnlisted(Class, QString::fromLatin1(Property.name()))) {
                Shared = false;
                break;
            }
            const auto ThisClass = Registry.PropertyEditorClass(Class, Class.property(Index));
            // EditorClass is empty on the first pass and is set there. Later components must yield
            // the same class, because one editor serves them all.
            if (!ThisClass || (EditorClass && !(*EditorClass == *ThisClass))) {
                Shared = false;
                break;
            }
            EditorClass = ThisClass;
        }
        if (!Shared || !EditorClass)
            continue;
        std::unique_ptr<TPropertyEditor> Editor = EditorClass->Create();
        Editor->Initialize(FDesigner, Components, Property.name());
        // Asked after Initialize, because an override of GetAttributes may depend on the
        // components and property it was given. A skipped editor is freed by its unique_ptr.
        if (Components.size() > 1 && !Editor->GetAttributes().Contains(paMultiSelect))
            continue;
        const String Name = Editor->GetName();
        Editors[Name] = std::move(Editor);
    }
    for (auto& [Name, Editor] : Editors) {
        auto* Item = new QTreeWidgetItem(FTree, {Name});
        auto* Row = new TPropertyRow(std::move(Editor));
        // Queued, so the refresh runs after the row's own handler has returned. It reaches all
        // rows, since writing one property may change others.
        connect(Row, &TPropertyRow::ValueChanged, this, &TPropertyGrid::UpdateValues,
                Qt::QueuedConnection);
        // Queued: the Enter that ended the edit goes on to the tree, which
        // must not take it as a new F2.
        connect(
            Row, &TPropertyRow::EditEnded, FTree,
            [this, Item] {
                FTree->setCurrentItem(Item);
                FTree->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
        FTree->setItemWidget(Item, 1, Row);
    }
}

void TPropertyGrid::UpdateTitle() {
    std::vector<QObject*> Components;
    // Destroyed components are not counted: three selected with one gone reads as two.
    for (const auto& C : FComponents)
        if (C)
            Components.push_back(C);
    if (Components.empty()) {
        FTitle->setText(QString());
        return;
    }
    const QObject* First = Components.front();
    // The namespace is cut from the class name, so Button1 of class Platform::TButton reads
    // "Button1: TButton".
    FTitle->setText(
        Components.size() == 1
            ? QStringLiteral("%1: %2").arg(First->objectName(),
                                           QString::fromLatin1(First->metaObject()->className())
                                               .section(QStringLiteral("::"), -1))
            : tr("%1 components selected").arg(Components.size()));
}

void TPropertyGrid::UpdateValues() {
    // An edit of the object name changes the title, so it is refreshed together with the values.
    UpdateTitle();
    for (int I = 0; I < FTree->topLevelItemCount(); ++I)
        if (auto* Row = qobject_cast<TPropertyRow*>(FTree->itemWidget(FTree->topLevelItem(I), 1)))
            Row->UpdateValue();
    ShowEvents();
}

QObject* TPropertyGrid::EventComponent() const {
    if (!FDesigner || FComponents.size() != 1 || !FComponents.front())
        return nullptr;
    QObject* C = FComponents.front();
    // The root is left out even when it is a control, and an object that is no TControl gives
    // nullptr; ShowEvents then empties the page.
    return C != FDesigner->GetRoot() && dynamic_cast<Platform::TControl*>(C) ? C : nullptr;
}

// A control's events and the handlers the designer bound to them.
void TPropertyGrid::ShowEvents() {
    QObject* C = EventComponent();
    if (!C) {
        FEvents->clear();
        return;
    }
    const QStringList Events = Platform::PublishedEvents(*C->metaObject());
    // Items are reused while the count matches, so a refresh keeps the current item and rewrites
    // only the texts.
    if (FEvents->topLevelItemCount() != Events.size()) {
        FEvents->clear();
        for (const String& Event : Events)
            new QTreeWidgetItem(FEvents, {Event, String()});
    }
    for (int I = 0; I < Events.size(); ++I) {
        FEvents->topLevelItem(I)->setText(0, Events[I]);
        FEvents->topLevelItem(I)->setText(1, FDesigner->GetEventHandler(C, Events[I]));
    }
}

// An unknown event and an event without a handler both give an empty string.
String TPropertyGrid::EventHandler(const String& Event) const {
    for (int I = 0; I < FEvents->topLevelItemCount(); ++I)
        if (FEvents->topLevelItem(I)->text(0) == Event)
            return FEvents->topLevelItem(I)->text(1);
    return {};
}

// A double-click on an event opens its handler, making one as the default
// editor names it when there is none.
void TPropertyGrid::OpenEventHandler(const String& Event) {
    QObject* C = EventComponent();
    if (!C)
        return;
    String Name = FDesigner->GetEventHandler(C, Event);
    // The first two characters of the event are dropped: Button1 with OnClick gives Button1Click.
    if (Name.isEmpty())
        Name = C->objectName() + Event.mid(2);
    // A method that already has this name is bound as it is. A missing one is created first, so
    // that the name exists when it is bound and shown.
    if (!FDesigner->MethodExists(Name))
        FDesigner->CreateMethod(Name);
    FDesigner->SetEventHandler(C, Event, Name);
    FDesigner->ShowMethod(Name);
    ShowEvents();
}

QString TPropertyGrid::Title() const {
    return FTitle->text();
}

QStringList TPropertyGrid::PropertyNames() const {
    QStringList Names;
    for (int I = 0; I < FTree->topLevelItemCount(); ++I)
        Names << FTree->topLevelItem(I)->text(0);
    return Names;
}

// The name must match exactly, case included, although the rows are sorted without regard to case.
TPropertyRow* TPropertyGrid::Row(const String& Name) const {
    for (int I = 0; I < FTree->topLevelItemCount(); ++I) {
        QTreeWidgetItem* Item = FTree->topLevelItem(I);
        if (Item->text(0) == Name)
            return qobject_cast<TPropertyRow*>(FTree->itemWidget(Item, 1));
    }
    return nullptr;
}

void TPropertyGrid::ShowContextMenu(const QPoint& Pos) {
    QTreeWidgetItem* Item = FTree->itemAt(Pos);
    auto* Row = Item ? qobject_cast<TPropertyRow*>(FTree->itemWidget(Item, 1)) : nullptr;
    // Only rows whose editor has paRevertable carry the action, so the others get no menu.
    if (!Row || !Row->RevertAction())
        return;
    QMenu Menu;
    // Adding an existing action does not hand it over: the row still owns it when the menu goes
    // out of scope.
    Menu.addAction(Row->RevertAction());
    Menu.exec(FTree->viewport()->mapToGlobal(Pos));
}

void TPropertyGrid::ItemDoubleClicked(QTreeWidgetItem* Item) {
    auto* Row = qobject_cast<TPropertyRow*>(FTree->itemWidget(Item, 1));
    // Without a dialog button a double-click does nothing, so Edit is not run for editors that
    // lack paDialog.
    if (Row && Row->DialogButton())
        Row->RunEdit();
}

} // namespace QV::Ide
