/*
 * Mirrors the components of the form in a tree and keeps the selection the same on both sides. A
 * change of the form rebuilds the whole tree, and FItems maps each component to its current item.
 * Selection travels from designer to tree through ShowSelection and back through SelectOnForm;
 * FSyncing is set while either side is being updated, so that one does not set off the other. The
 * items store plain object pointers, which hold only until the next rebuild.
 */
#include "apps/qvdesigner/StructureView.h"

#include "apps/qvdesigner/PaletteBar.h"
#include "ide/FormDesigner.h"
#include "ide/Registration.h"

#include <utility>

namespace QV::Apps {
namespace {

// Gives for example "Button1: TButton", with the namespace of the class left out.
QString Caption(const QObject* C) {
    return QStringLiteral("%1: %2").arg(
        C->objectName(),
        QString::fromLatin1(C->metaObject()->className()).section(QStringLiteral("::"), -1));
}

} // namespace

TStructureView::TStructureView(QWidget* Parent) : QTreeWidget(Parent) {
    setObjectName(QStringLiteral("Structure"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TStructureView::SelectOnForm);
}

void TStructureView::SetDesigner(Ide::TFormDesigner* Designer) {
    if (FDesigner)
        disconnect(FDesigner, nullptr, this, nullptr);
    FDesigner = Designer;
    if (FDesigner) {
        connect(FDesigner, &Ide::TFormDesigner::Changed, this, &TStructureView::Rebuild);
        connect(FDesigner, &Ide::TFormDesigner::SelectionChanged, this,
                &TStructureView::ShowSelection);
    }
    // Also needed for nullptr, where it empties the tree.
    Rebuild();
}

QTreeWidgetItem* TStructureView::ItemOf(const QObject* Component) const {
    const auto It = FItems.find(Component);
    return It == FItems.end() ? nullptr : It->second;
}

QObject* TStructureView::ComponentOf(const QTreeWidgetItem* Item) const {
    return Item ? Item->data(0, Qt::UserRole).value<QObject*>() : nullptr;
}

// A control goes under the control that holds it; the rest under the form.
QTreeWidgetItem* TStructureView::AddItem(QObject* Component) {
    // The component may already be there because a control inside it came first and added it.
    if (QTreeWidgetItem* Known = ItemOf(Component))
        return Known;
    QTreeWidgetItem* Parent = ItemOf(FDesigner->GetRoot());
    // Adds the holding control first, and through it that control's own holder, so the result does
    // not depend on the order of the components. If a button is listed before its panel, the
    // button's turn creates both items.
    if (auto* Control = dynamic_cast<Platform::TControl*>(Component);
        Control && Control->Parent() && Control->Parent() != FDesigner->GetRoot())
        Parent = AddItem(Control->Parent());
    auto* Item = new QTreeWidgetItem(Parent, {Caption(Component)});
    Item->setData(0, Qt::UserRole, QVariant::fromValue(Component));
    if (Ide::DesignRegistry().FindComponentClass(Component->metaObject()->className()))
        Item->setIcon(0, PaletteImage(*Component->metaObject(), 16));
    FItems[Component] = Item;
    return Item;
}

void TStructureView::Rebuild() {
    // The old value is kept and put back, since a rebuild can be set off while SelectOnForm is
    // still changing the designer. Clearing and filling the tree must not be taken for a choice by
    // the user, which would change the selection on the form.
    const bool Was = std::exchange(FSyncing, true);
    clear();
    // clear() has deleted the items, so the pointers in the map must go with them.
    FItems.clear();
    if (FDesigner) {
        QObject* Root = FDesigner->GetRoot();
        // The root has to be in the map before the components are added, because AddItem looks it
        // up as the default parent.
        auto* RootItem = new QTreeWidgetItem(this, {Caption(Root)});
        RootItem->setData(0, Qt::UserRole, QVariant::fromValue(Root));
        FItems[Root] = RootItem;
        for (Platform::TComponent* C : FDesigner->Components())
            AddItem(C);
        expandAll();
    }
    FSyncing = Was;
    // Must follow the reset of FSyncing, since it does nothing while that is set.
    ShowSelection();
}

void TStructureView::ShowSelection() {
    if (!FDesigner || FSyncing)
        return;
    FSyncing = true;
    clearSelection();
    QTreeWidgetItem* Current = nullptr;
    for (QObject* C : FDesigner->Selection())
        if (QTreeWidgetItem* Item = ItemOf(C)) {
            Item->setSelected(true);
            // Keeps the first selected item as the one to scroll to.
            Current = Current ? Current : Item;
        }
    if (Current)
        scrollToItem(Current);
    FSyncing = false;
}

void TStructureView::SelectOnForm() {
    if (!FDesigner || FSyncing)
        return;
    std::vector<QObject*> Selected;
    for (QTreeWidgetItem* Item : selectedItems())
        if (QObject* C = ComponentOf(Item))
            Selected.push_back(C);
    // The designer answers with SelectionChanged. Without the flag, ShowSelection would clear and
    // set the tree's selection again while the user is still making it.
    FSyncing = true;
    FDesigner->SetSelection(Selected);
    FSyncing = false;
}

} // namespace QV::Apps
