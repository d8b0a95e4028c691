// The designer's main window: the designed form in the middle, the property
// property grid beside it, the modified mark in the title, and the theme that
// every window of the designer shows.
#pragma once

#include "ide/FormDesigner.h"
#include "ide/PropertyGrid.h"

#include <QMainWindow>
#include <memory>

class QAction;

namespace QV::Apps {

enum class TThemeChoice { Light, Dark, Desktop };

// Whether the desktop shows light text on dark windows, judged by the
// palette the application had before a theme was first chosen.
bool DesktopIsDark();

class TDesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TDesignerWindow(std::unique_ptr<Platform::TForm> AForm, QWidget* Parent = nullptr);
    ~TDesignerWindow() override;

    Ide::TFormDesigner& Designer() const { return *FDesigner; }
    Ide::TPropertyGrid& PropertyGrid() const { return *FPropertyGrid; }

    // View → Theme: switching re-themes every open window at once.
    TThemeChoice ThemeChoice() const { return FThemeChoice; }
    void SetThemeChoice(TThemeChoice Value);
    QAction* ThemeAction(TThemeChoice Choice) const;

signals:
    // The user chose a theme in the menu; the host remembers it.
    void ThemeChosen(QV::Apps::TThemeChoice Choice);

private:
    void CreateViewMenu();
    void SelectionChanged();
    void UpdateTitle();

    std::unique_ptr<Platform::TForm> FForm;
    std::unique_ptr<Ide::TFormDesigner> FDesigner;
    Ide::TPropertyGrid* FPropertyGrid;
    TThemeChoice FThemeChoice = TThemeChoice::Light;
    QAction* FThemeActions[3] = {};
};

} // namespace QV::Apps
