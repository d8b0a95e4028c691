// The form designer: the designed form, its selection and its modified
// state. Clicks on the form select components instead of reaching them.
#pragma once

#include "ide/Designer.h"
#include "platform/controls/Forms.h"

#include <QObject>
#include <QPointer>
#include <map>
#include <set>
#include <vector>

class QWidget;

namespace QV::Ide {

class TFormDesigner : public QObject, public IDesigner {
    Q_OBJECT
public:
    // The designer works on ARoot's window, which the caller places.
    explicit TFormDesigner(Platform::TForm* ARoot, QObject* Parent = nullptr);
    ~TFormDesigner() override;

    Platform::TComponent* GetRoot() const override { return FRoot; }
    void Modified() override;
    QVariant GetInheritedValue(QObject* Component, const String& PropName) const override;
    void SelectComponent(QObject* Component) override { Select(Component); }
    String GetEventHandler(QObject* Component, const String& Event) const override;
    void SetEventHandler(QObject* Component, const String& Event, const String& Method) override;
    bool MethodExists(const String& Name) const override;
    void CreateMethod(const String& Name) override;
    void ShowMethod(const String& Name) override;

    bool IsModified() const { return FModified; }
    // The current state becomes the unmodified one (after a save or a load).
    void MarkSaved();
    // The bound handlers of a component's events, by event name.
    std::map<String, String> EventHandlers(QObject* Component) const;
    // The names of the code methods, sorted.
    const std::set<String>& Methods() const { return FMethods; }
    // The components on the form, in the order they were created.
    std::vector<Platform::TComponent*> Components() const;
    Platform::TComponent* FindComponent(const String& Name) const;

    std::vector<QObject*> Selection() const;
    // Selects Component alone, or with Add toggles it in the selection.
    void Select(QObject* Component, bool Add = false);
    // Records the current values of every component's properties as the
    // inherited state that "Revert to inherited" returns to.
    void RecordInheritedValues();
    // The component under a widget of the form (the form itself when none).
    QObject* ComponentAt(QWidget* W) const;
    // The widget that stands for a component on the form: its control's, or
    // the icon of a non-visual component; nullptr when none.
    QWidget* WidgetOf(QObject* Component) const;
    // Shows the non-visual components that have no icon yet as icons on the
    // form; call after the form's components exist.
    void ShowNonVisualComponents();

    // Takes components just created on the form (owned by the root, named,
    // placed) into the design: they become the selection and the form is
    // modified.
    void InsertComponents(const std::vector<Platform::TComponent*>& Created);
    // Removes components from the form; the form is selected afterwards.
    void DeleteComponents(const std::vector<Platform::TComponent*>& Doomed);

signals:
    void SelectionChanged();
    // Modified or MarkSaved was called.
    void Changed();
    // A component editor asked to show an event's code handler.
    void MethodShown(const QString& Name);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool OnForm(QWidget* W) const;
    void MousePressed(QObject* Component, QMouseEvent* Event);
    void EditComponent(QObject* Component);
    void UpdateMarks();

    QPointer<Platform::TForm> FRoot;
    bool FModified = false;
    std::vector<QPointer<QObject>> FSelection;
    std::map<QObject*, std::map<String, QVariant>> FInherited;
    std::set<String> FMethods;
    // The handler of each component's events, by event name.
    std::map<QObject*, std::map<String, String>> FEventHandlers;
    // The icons of non-visual components; they belong to the form's window.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QObject>>> FIcons;
    QPointer<QWidget> FMarks;
};

} // namespace QV::Ide
