/*
 * Wraps the HTML components as widgets for Qt Designer. Constructors hand a component class, and
 * for controls a sizing, to the base class, which creates the component; they then connect its
 * signals, or those of its window, to the widget's own. Setters write to the component, and those
 * for stored properties then call Settled, so that a later difference counts as an editor's
 * change. State such as a current row or a list of items is read back from the component. The
 * static casts are unchecked and rest on the component class that the constructor passed.
 */
#include "plugins/qtdesigner/QVHTMLWidgets.h"

#include "library/QVHTMLButtonGroups.h"
#include "library/QVHTMLButtons.h"
#include "library/QVHTMLComboBox.h"
#include "library/QVHTMLDBView.h"
#include "library/QVHTMLHeaderControl.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLListBox.h"
#include "library/QVHTMLPanels.h"
#include "library/QVHTMLStorage.h"
#include "library/QVHTMLView.h"
#include "plugins/qtdesigner/QVPaletteIcon.h"

#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <utility>

namespace QV::QtDesigner {

namespace {

using Policy = QSizePolicy::Policy;

// Labels and views as QLabel and QTextBrowser, buttons as QPushButton and
// QCheckBox, the groups as QGroupBox, the list as QListWidget, the combo box
// as QComboBox; the header as QHeaderView, one row of sections.
const TQVSizing LabelSizing{.Horizontal = Policy::Preferred, .Vertical = Policy::Preferred};
// Chrome is added to the measured text: a text of 50 by 16 asks for 74 by 28. With the Minimum
// policy a layout may widen the button but not go below that.
const TQVSizing ButtonSizing{.Chrome = {24, 12},
                             .Horizontal = Policy::Minimum,
                             .Vertical = Policy::Fixed,
                             .Focus = Qt::StrongFocus};
// The extra width leaves room for the indicator beside the text: 50 by 16 becomes 72 by 20.
const TQVSizing CheckSizing{.Chrome = {22, 4},
                            .Horizontal = Policy::Minimum,
                            .Vertical = Policy::Fixed,
                            .Focus = Qt::StrongFocus};
// Without FitsText the HTML is not measured for size hints, so a long document does not push the
// layout apart; the view asks for Box and can shrink to Smallest.
const TQVSizing ViewSizing{.FitsText = false,
                           .Box = {200, 150},
                           .Smallest = {60, 40},
                           .Horizontal = Policy::Expanding,
                           .Vertical = Policy::Expanding,
                           .Focus = Qt::StrongFocus};
const TQVSizing ListSizing{.FitsText = false,
                           .Box = {160, 120},
                           .Smallest = {60, 40},
                           .Horizontal = Policy::Expanding,
                           .Vertical = Policy::Expanding,
                           .Focus = Qt::StrongFocus};
// Not captioned, so the base class gives it the same margin on all four sides.
const TQVSizing PanelSizing{
    .FitsText = false, .Box = {160, 100}, .Smallest = {40, 24}, .Container = true};
// Captioned adds the font's height to the top margin, which keeps the held widgets below the
// caption: at a font height of 16 the top margin is 22, the others 6.
const TQVSizing GroupSizing{.FitsText = false,
                            .Box = {160, 100},
                            .Smallest = {60, 40},
                            .Container = true,
                            .Captioned = true};
// Differs from GroupSizing in taking the focus, which the base class passes on to the component's
// window so that keys reach the buttons.
const TQVSizing ButtonGroupSizing{.FitsText = false,
                                  .Box = {160, 100},
                                  .Smallest = {60, 40},
                                  .Container = true,
                                  .Captioned = true,
                                  .Focus = Qt::StrongFocus};
// Box and Smallest share one height and the vertical policy is Fixed, so a layout has just the
// width to vary.
const TQVSizing ComboSizing{.FitsText = false,
                            .Box = {140, 26},
                            .Smallest = {60, 26},
                            .Horizontal = Policy::Preferred,
                            .Vertical = Policy::Fixed,
                            .Focus = Qt::StrongFocus};
// Focus stays at NoFocus, so the base class sets no focus proxy for the header.
const TQVSizing HeaderSizing{.FitsText = false,
                             .Box = {200, 28},
                             .Smallest = {60, 28},
                             .Horizontal = Policy::Preferred,
                             .Vertical = Policy::Fixed};

} // namespace

// ComponentClass must derive from TQVHTMLCustomLabel, as the cast here and the one in setWordWrap
// do not check it.
QVHTMLLabelControl::QVHTMLLabelControl(const QMetaObject& ComponentClass, QWidget* Parent)
    : QVHTMLControl(ComponentClass, LabelSizing, Parent) {
    connect(static_cast<Library::TQVHTMLCustomLabel*>(Component()),
            &Library::TQVHTMLCustomLabel::LinkClicked, this, &QVHTMLLabelControl::linkActivated);
}

void QVHTMLLabelControl::setWordWrap(bool Value) {
    static_cast<Library::TQVHTMLCustomLabel*>(Component())->SetWordWrap(Value);
    // The layout has to learn of the wrapping too: this turns on height-for-width and asks for a
    // new layout. Without it the component would wrap inside a size measured for unwrapped text.
    SetWraps(Value);
}

QVHTMLLabel::QVHTMLLabel(QWidget* Parent)
    : QVHTMLLabelControl(Library::TQVHTMLLabel::staticMetaObject, Parent) {}

QVHTMLHeaderControl::QVHTMLHeaderControl(QWidget* Parent)
    : QVHTMLControl(Library::TQVHTMLHeaderControl::staticMetaObject, HeaderSizing, Parent) {}

// Both signals come from the QListWidget inside the component, so setCurrentRow emits nothing
// itself.
QVHTMLListBox::QVHTMLListBox(QWidget* Parent)
    : QVHTMLControl(Library::TQVHTMLListBox::staticMetaObject, ListSizing, Parent) {
    QListWidget* List = static_cast<Library::TQVHTMLListBox*>(Component())->List();
    connect(List, &QListWidget::currentRowChanged, this, &QVHTMLListBox::currentRowChanged);
    // The list reports an item pointer; it is turned into a row so that users of the widget deal
    // in indexes, as with currentRow.
    connect(List, &QListWidget::itemActivated, this,
            [this, List](QListWidgetItem* Item) { Q_EMIT itemActivated(List->row(Item)); });
}

int QVHTMLListBox::currentRow() const {
    return static_cast<Library::TQVHTMLListBox*>(Component())->ItemIndex();
}

void QVHTMLListBox::setCurrentRow(int Row) {
    static_cast<Library::TQVHTMLListBox*>(Component())->SetItemIndex(Row);
}

QVHTMLPanel::QVHTMLPanel(QWidget* Parent)
    : QVHTMLControl(Library::TQVHTMLPanel::staticMetaObject, PanelSizing, Parent) {}

// The view's window is a text browser that opens no link itself.
QVHTMLViewControl::QVHTMLViewControl(const QMetaObject& ComponentClass, QWidget* Parent)
    : QVHTMLControl(ComponentClass, ViewSizing, Parent) {
    // The component's window must be a QTextBrowser, which goes for the classes passed by
    // QVHTMLView and QVHTMLDBView alike; the connection below needs it.
    auto* Browser =
        qobject_cast<QTextBrowser*>(static_cast<Platform::TControl*>(Component())->Widget());
    connect(Browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& Link) { Q_EMIT linkActivated(Link.toString()); });
}

QVHTMLView::QVHTMLView(QWidget* Parent)
    : QVHTMLViewControl(Library::TQVHTMLView::staticMetaObject, Parent) {}

namespace {

// For widgets whose component is a click control. The cast is unchecked, so the caller answers for
// the type.
Library::TQVHTMLClickControl* ClickOf(Platform::TComponent* Component) {
    return static_cast<Library::TQVHTMLClickControl*>(Component);
}

// Check controls are reached through this for their state and through ClickOf for their click
// signal, so their component class must derive from both types.
Library::TQVHTMLCustomCheckControl* CheckOf(Platform::TComponent* Component) {
    return static_cast<Library::TQVHTMLCustomCheckControl*>(Component);
}

} // namespace

QVHTMLButton::QVHTMLButton(QWidget* Parent)
    : QVHTMLControl(Library::TQVHTMLButton::staticMetaObject, ButtonSizing, Parent) {
    connect(ClickOf(Component()), &Library::TQVHTMLClickControl::Clicked, this,
            &QVHTMLButton::clicked);
}

// The component has turned already when it tells of the click.
QVHTMLCheckControl::QVHTMLCheckControl(const QMetaObject& ComponentClass, QWidget* Parent)
    : QVHTMLControl(ComponentClass, CheckSizing, Parent), FChecked(isChecked()) {
    connect(ClickOf(Component()), &Library::TQVHTMLClickControl::Clicked, this, [this] {
        if (std::exchange(FChecked, isChecked()) != FChecked)
            Q_EMIT toggled(FChecked);
        // Sent for every click of the component, whether or not toggled went out before it.
        Q_EMIT clicked();
    });
}

// Asks the component, not FChecked, which is the state last recorded here for comparison.
bool QVHTMLCheckControl::isChecked() const {
    return CheckOf(Component())->Checked();
}

// The component is set before toggled goes out, so a slot that calls isChecked meets the updated
// component. A value equal to the recorded one still reaches the component but emits nothing, and
// clicked is left to real clicks.
void QVHTMLCheckControl::setChecked(bool Value) {
    CheckOf(Component())->SetChecked(Value);
    if (std::exchange(FChecked, Value) != Value)
        Q_EMIT toggled(Value);
}

QVHTMLCheckBox::QVHTMLCheckBox(QWidget* Parent)
    : QVHTMLCheckControl(Library::TQVHTMLCheckBox::staticMetaObject, Parent) {}

QVHTMLRadioButton::QVHTMLRadioButton(QWidget* Parent)
    : QVHTMLCheckControl(Library::TQVHTMLRadioButton::staticMetaObject, Parent) {}

QVHTMLGroupBox::QVHTMLGroupBox(QWidget* Parent)
    : QVHTMLControl(Library::TQVHTMLGroupBox::staticMetaObject, GroupSizing, Parent) {}

namespace {

Library::TQVHTMLCustomButtonGroup* GroupOf(Platform::TComponent* Component) {
    return static_cast<Library::TQVHTMLCustomButtonGroup*>(Component);
}

} // namespace

QVHTMLButtonGroupControl::QVHTMLButtonGroupControl(const QMetaObject& ComponentClass,
                                                   QWidget* Parent)
    : QVHTMLControl(ComponentClass, ButtonGroupSizing, Parent) {
    // The base constructor settled just "html". Without this, Changes would compare the live list
    // with a missing entry and report "items" as edited on a new widget. It has to stand in this
    // constructor, where LiveValue already resolves to the override below.
    Settled(QStringLiteral("items"));
}

QStringList QVHTMLButtonGroupControl::items() const {
    // Reads the live list, so it includes what an editor changed, whereas html returns the value
    // last set.
    return LiveValue(QStringLiteral("items")).toStringList();
}

void QVHTMLButtonGroupControl::setItems(const QStringList& Value) {
    GroupOf(Component())->Items()->SetText(Value.join(QLatin1Char('\n')));
    // Reads the list back from the component rather than keeping Value, so whatever form the
    // component gives the lines is what Changes compares with.
    Settled(QStringLiteral("items"));
}

QStringList QVHTMLButtonGroupControl::DesignProperties() const {
    // Extends the base list, so "html" stays a stored property and comes first.
    return QVHTMLControl::DesignProperties() << QStringLiteral("items");
}

QVariant QVHTMLButtonGroupControl::LiveValue(const QString& Name) const {
    // Names other than "items" go to the base class, which answers "html" and returns an invalid
    // QVariant for the rest.
    if (Name != QLatin1String("items"))
        return QVHTMLControl::LiveValue(Name);
    const Library::TQVHTMLStrings& Items = *GroupOf(Component())->Items();
    QStringList Lines;
    for (int I = 0; I < Items.Count(); ++I)
        Lines << Items.Get(I);
    return Lines;
}

QVHTMLCheckGroup::QVHTMLCheckGroup(QWidget* Parent)
    : QVHTMLButtonGroupControl(Library::TQVHTMLCheckGroup::staticMetaObject, Parent) {
    // The signal carries just the index, so the item's state is asked for at the moment of the
    // click.
    connect(GroupOf(Component()), &Library::TQVHTMLCustomButtonGroup::ItemClicked, this,
            [this](int Index) { Q_EMIT itemToggled(Index, isItemChecked(Index)); });
}

bool QVHTMLCheckGroup::isItemChecked(int Index) const {
    return GroupOf(Component())->ItemChecked(Index);
}

void QVHTMLCheckGroup::setItemChecked(int Index, bool Checked) {
    if (isItemChecked(Index) == Checked)
        return;
    static_cast<Library::TQVHTMLCheckGroup*>(Component())->SetItemChecked(Index, Checked);
    // Asks again after setting, so a request that the component did not take emits nothing. With
    // the early return above, itemToggled from here stands for a real change.
    if (isItemChecked(Index) == Checked)
        Q_EMIT itemToggled(Index, Checked);
}

// A click on the checked item changes nothing and tells nothing.
QVHTMLRadioGroup::QVHTMLRadioGroup(QWidget* Parent)
    : QVHTMLButtonGroupControl(Library::TQVHTMLRadioGroup::staticMetaObject, Parent),
      FIndex(currentIndex()) {
    // The clicked index is ignored: what matters is the group's current index, which
    // IndexMayHaveChanged reads from the component.
    connect(GroupOf(Component()), &Library::TQVHTMLCustomButtonGroup::ItemClicked, this,
            [this](int) { IndexMayHaveChanged(); });
}

void QVHTMLRadioGroup::IndexMayHaveChanged() {
    if (std::exchange(FIndex, currentIndex()) != FIndex)
        Q_EMIT currentIndexChanged(FIndex);
}

int QVHTMLRadioGroup::currentIndex() const {
    return static_cast<Library::TQVHTMLRadioGroup*>(Component())->ItemIndex();
}

void QVHTMLRadioGroup::setCurrentIndex(int Index) {
    static_cast<Library::TQVHTMLRadioGroup*>(Component())->SetItemIndex(Index);
    // Has to follow SetItemIndex, since the new index is read back from the component and not
    // taken from the argument.
    IndexMayHaveChanged();
}

QVHTMLComboBox::QVHTMLComboBox(QWidget* Parent)
    : QVHTMLControl(Library::TQVHTMLComboBox::staticMetaObject, ComboSizing, Parent) {
    // A choice made in the component is passed straight on, without comparing; the comparison in
    // setCurrentIndex is for changes made by code.
    connect(static_cast<Library::TQVHTMLComboBox*>(Component()), &Library::TQVHTMLComboBox::Chosen,
            this, &QVHTMLComboBox::currentIndexChanged);
}

int QVHTMLComboBox::currentIndex() const {
    return static_cast<Library::TQVHTMLComboBox*>(Component())->ItemIndex();
}

void QVHTMLComboBox::setCurrentIndex(int Index) {
    auto* Box = static_cast<Library::TQVHTMLComboBox*>(Component());
    // The index is read before and after, so the signal tells what the component really holds.
    // Going from 2 to 2 emits nothing, and neither does a request that leaves it at 2.
    const int Was = Box->ItemIndex();
    Box->SetItemIndex(Index);
    if (Box->ItemIndex() != Was)
        Q_EMIT currentIndexChanged(Box->ItemIndex());
}

// Gets linkActivated and word wrap from the label base, which treats the component as a
// TQVHTMLCustomLabel.
QVHTMLDBLabel::QVHTMLDBLabel(QWidget* Parent)
    : QVHTMLLabelControl(Library::TQVHTMLDBLabel::staticMetaObject, Parent) {}

QVHTMLDBView::QVHTMLDBView(QWidget* Parent)
    : QVHTMLViewControl(Library::TQVHTMLDBView::staticMetaObject, Parent) {}

namespace {

// Gives the component's own collection, not a copy: changes made through the reference are changes
// to the storage.
Library::TQVHTMLStorageItems& ItemsOf(Platform::TComponent* Storage) {
    return *static_cast<Library::TQVHTMLStorage*>(Storage)->GetItems();
}

// Gives the storage Count items, keeping those it has.
void Resize(Library::TQVHTMLStorageItems& Items, qsizetype Count) {
    // Deletes from the end so that the items kept do not change index: going from 5 to 3 removes
    // 4, then 3. At most one of the two loops does anything.
    while (Items.Count() > Count)
        Items.Delete(Items.Count() - 1);
    while (Items.Count() < Count)
        Items.Add();
}

} // namespace

QVHTMLStorage::QVHTMLStorage(QWidget* Parent)
    : TQVComponentWidget(Library::TQVHTMLStorage::staticMetaObject, Parent) {
    auto* Icon = new QLabel(this);
    Icon->setPixmap(PaletteIcon(Library::TQVHTMLStorage::staticMetaObject).pixmap(24, 24));
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Icon);
    // Both lists start from what the component holds, because each setter uses the length of the
    // other list to decide how many items to keep.
    FItemNames = LiveValue(QStringLiteral("itemNames")).toStringList();
    FItems = LiveValue(QStringLiteral("items")).toStringList();
    Settled(QStringLiteral("itemNames"));
    Settled(QStringLiteral("items"));
    // A program shows nothing of the storage and its layout gives it no room;
    // Qt Designer shows it (see TQVWidgetPlugin::createWidget).
    hide();
}

// As with the HTML of a control, setting an unchanged value still sets the
// component, which takes back what an editor did.
void QVHTMLStorage::setItemNames(const QStringList& Value) {
    FItemNames = Value;
    auto& Items = ItemsOf(Component());
    // The two properties describe the same items but are set one after the other, so the longer
    // list decides the count. With five texts stored, setting three names keeps five items; sizing
    // to the names alone would delete the last two with their HTML.
    Resize(Items, std::max(Value.size(), FItems.size()));
    for (int I = 0; I < Items.Count(); ++I)
        Items.Items(I)->SetName(Value.value(I));
    // Both properties are settled, because resizing changes the length of both live lists. Three
    // names set on an empty storage also make "items" three entries long, which would otherwise
    // count as an editor's change.
    Settled(QStringLiteral("itemNames"));
    Settled(QStringLiteral("items"));
}

void QVHTMLStorage::setItems(const QStringList& Value) {
    FItems = Value;
    auto& Items = ItemsOf(Component());
    // The same rule from the other side: two texts set while four names are stored keep four
    // items, and the last two get empty HTML. FItems still holds two, so it can be shorter than
    // the live list.
    Resize(Items, std::max(Value.size(), FItemNames.size()));
    for (int I = 0; I < Items.Count(); ++I)
        Items.Items(I)->HTML()->SetText(Value.value(I));
    Settled(QStringLiteral("itemNames"));
    Settled(QStringLiteral("items"));
}

QStringList QVHTMLStorage::DesignProperties() const {
    // The names match the ones that LiveValue tests for.
    return {QStringLiteral("itemNames"), QStringLiteral("items")};
}

QVariant QVHTMLStorage::LiveValue(const QString& Name) const {
    const auto& Items = ItemsOf(Component());
    QStringList Values;
    for (int I = 0; I < Items.Count(); ++I) {
        if (Name == QLatin1String("itemNames"))
            Values << Items.Items(I)->Name();
        else if (Name == QLatin1String("items"))
            Values << StoredText(Items.Items(I)->HTML()->Text());
        else
            return {};
    }
    return Values;
}

} // namespace QV::QtDesigner
