// The property grid: the published properties that all selected
// components share, each offered as its property editor's attributes say.
#pragma once

#include "ide/PropertyEditor.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace QV::Ide {

// The value cell of one property: inline text or a value list, the dialog
// button for paDialog, and the revert action for paRevertable.
class TPropertyRow : public QWidget {
    Q_OBJECT
public:
    explicit TPropertyRow(std::unique_ptr<TPropertyEditor> AEditor, QWidget* Parent = nullptr);
    ~TPropertyRow() override;

    TPropertyEditor& Editor() const { return *FEditor; }
    QLineEdit* ValueEdit() const { return FEdit; }
    QComboBox* ValueList() const { return FList; }
    QToolButton* DialogButton() const { return FDialogButton; }
    QAction* RevertAction() const { return FRevert; }

    // Shows the current value; text being typed that equals it stays as it is.
    void UpdateValue();
    // What the dialog button does: the editor's Edit. A change that the
    // editor leaves unreported still marks the form modified; one it
    // reported is not reported again.
    void RunEdit();
    // Closes the undo step of what was typed into the cell, if one is open.
    void EndTyping();
    // F2 or Enter on the row: the value's editor takes the keys (Enter
    // confirms, Escape puts the value back); a dialog-only value opens.
    void BeginEdit();

signals:
    // A component may have changed; the other rows read their values again.
    void ValueChanged();
    // Enter or Escape ended an edit begun from the keyboard.
    void EditEnded();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Apply(const String& Text);
    static void Guarded(const std::function<void()>& Fn);
    String ObservedValue() const;

    std::unique_ptr<TPropertyEditor> FEditor;
    QLineEdit* FEdit = nullptr;
    QComboBox* FList = nullptr;
    QToolButton* FDialogButton = nullptr;
    QAction* FRevert = nullptr;
    bool FTyping = false;
    // The value when the cell took the focus, which Escape puts back.
    String FStartText;
};

class TPropertyGrid : public QWidget {
    Q_OBJECT
public:
    explicit TPropertyGrid(QWidget* Parent = nullptr);
    ~TPropertyGrid() override;

    // Shows the properties of Components; Designer hears of every change.
    void SetSelection(IDesigner* Designer, const std::vector<QObject*>& Components);
    // Reads every shown value again.
    void UpdateValues();

    // "Name: Class", or how many components are shown.
    QString Title() const;
    // The names shown, in the order shown.
    QStringList PropertyNames() const;
    // The row of a shown property, or nullptr.
    TPropertyRow* Row(const String& Name) const;
    // The handler shown on the Events page for an event of the selection.
    String EventHandler(const String& Event) const;
    void OpenEventHandler(const String& Event);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Rebuild();
    // "Name: Class" of the one shown component, or how many are shown.
    void UpdateTitle();
    void ShowContextMenu(const QPoint& Pos);
    void ItemDoubleClicked(QTreeWidgetItem* Item);

    void ShowEvents();
    // The one selected control whose events the Events page shows.
    QObject* EventComponent() const;

    QLabel* FTitle;
    QTabWidget* FTabs;
    QTreeWidget* FTree;
    QTreeWidget* FEvents;
    IDesigner* FDesigner = nullptr;
    std::vector<QPointer<QObject>> FComponents;
};

} // namespace QV::Ide
