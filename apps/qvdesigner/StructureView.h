// The structure of the designed form: a tree of its components as "Name:
// Class", controls under the control that holds them and non-visual
// components under the form, selected in step with the designer both ways.
#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <map>

namespace QV::Ide {
class TFormDesigner;
}

namespace QV::Apps {

class TStructureView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TStructureView(QWidget* Parent = nullptr);

    void SetDesigner(Ide::TFormDesigner* Designer);
    // The item of a component, or nullptr.
    QTreeWidgetItem* ItemOf(const QObject* Component) const;
    QObject* ComponentOf(const QTreeWidgetItem* Item) const;

private:
    void Rebuild();
    void ShowSelection();
    void SelectOnForm();
    QTreeWidgetItem* AddItem(QObject* Component);

    QPointer<Ide::TFormDesigner> FDesigner;
    std::map<const QObject*, QTreeWidgetItem*> FItems;
    bool FSyncing = false;
};

} // namespace QV::Apps
