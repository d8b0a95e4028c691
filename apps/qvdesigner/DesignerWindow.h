// The designer's main window: the designed form in the middle, the property
// property grid beside it, the modified mark in the title, and the theme that
// every window of the designer shows.
#pragma once

#include "ide/FormDesigner.h"
#include "ide/PropertyGrid.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;

namespace QV::Apps {

class TPaletteBar;
class TStructureView;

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
    Platform::TForm& Form() const { return *FForm; }
    // Designs AForm instead of the current form, which is freed.
    void SetForm(std::unique_ptr<Platform::TForm> AForm);
    Ide::TPropertyGrid& PropertyGrid() const { return *FPropertyGrid; }
    TPaletteBar& Palette() const { return *FPalette; }
    TStructureView& Structure() const { return *FStructure; }
    // What the status bar tells of the selection.
    QString SelectionStatus() const;
    QAction* UndoAction() const { return FUndoAction; }
    QAction* RedoAction() const { return FRedoAction; }

    // View → Theme: switching re-themes every open window at once.
    TThemeChoice ThemeChoice() const { return FThemeChoice; }
    void SetThemeChoice(TThemeChoice Value);
    QAction* ThemeAction(TThemeChoice Choice) const;

signals:
    // Another form is designed; Designer() is new.
    void FormChanged();
    // The user chose a theme in the menu; the host remembers it.
    void ThemeChosen(QV::Apps::TThemeChoice Choice);

private:
    void CreateViewMenu();
    void SelectionChanged();
    void UpdateTitle();
    // The palette, the structure list, the Edit menu and the status bar.
    void CreateEditingParts();
    void BindEditingParts();
    void FillEditMenu();
    void UpdateSelectionStatus();

    QScrollArea* FSurface;
    // The designer is declared after the form, so it goes first.
    std::unique_ptr<Platform::TForm> FForm;
    std::unique_ptr<Ide::TFormDesigner> FDesigner;
    Ide::TPropertyGrid* FPropertyGrid;
    TPaletteBar* FPalette = nullptr;
    TStructureView* FStructure = nullptr;
    QMenu* FEditMenu = nullptr;
    QAction* FUndoAction = nullptr;
    QAction* FRedoAction = nullptr;
    QLabel* FSelectionStatus = nullptr;
    TThemeChoice FThemeChoice = TThemeChoice::Light;
    QAction* FThemeActions[3] = {};
};

} // namespace QV::Apps
