// The designer's main window: the designed form in the middle, the property
// grid beside it, the form's file and modified mark in the title, the File
// and Edit menus, and the theme that every window of the designer shows.
#pragma once

#include "ide/FormDesigner.h"
#include "ide/PackageModule.h"
#include "ide/PropertyGrid.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;

namespace QV::Apps {

class TFindInHTMLDialog;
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
    // The packages that Component → Packages lists; the caller keeps them.
    void SetPackages(const Ide::TPackageList* Packages) { FPackages = Packages; }
    // Component → Packages: the loaded packages, in a modal dialog.
    void ShowPackages();
    // Designs AForm instead of the current form, which is freed.
    void SetForm(std::unique_ptr<Platform::TForm> AForm);
    Ide::TPropertyGrid& PropertyGrid() const { return *FPropertyGrid; }
    TPaletteBar& Palette() const { return *FPalette; }
    TStructureView& Structure() const { return *FStructure; }
    // What the status bar tells of the selection.
    QString SelectionStatus() const;
    QAction* UndoAction() const { return FUndoAction; }
    QAction* RedoAction() const { return FRedoAction; }

    // The form's file; empty while the form was never saved.
    const Platform::String& FileName() const { return FFileName; }
    // Designs the form in FileName, which becomes the window's file. Raises
    // the read error and keeps the current form when it cannot be read.
    void OpenFile(const Platform::String& FileName);
    // Writes the form to FileName, which becomes the window's file; raises
    // and keeps the form modified when it cannot be written.
    void SaveFile(const Platform::String& FileName);

    // Offers the newest recovery copy that a designer which did not close
    // left behind: recovered, it becomes the form, unsaved, under its source
    // file's name; declined, it is removed.
    void OfferRecovery();

    // File menu: each asks before unsaved changes are lost and reports errors.
    void NewForm();
    void Open();
    // False when the form was not saved (cancelled or failed).
    bool Save();
    bool SaveAs();
    // Edit menu: the selected components (with the controls on them) go to
    // the clipboard as form-file JSON; Paste puts the clipboard's components
    // beside the selection.
    void Cut();
    void Copy();
    void Paste();
    // Edit → Find in HTML: the find and replace window over the form's HTML.
    TFindInHTMLDialog& FindInHTML();

    // View → Theme: switching re-themes every open window at once.
    TThemeChoice ThemeChoice() const { return FThemeChoice; }
    void SetThemeChoice(TThemeChoice Value);
    QAction* ThemeAction(TThemeChoice Choice) const;

signals:
    // Another form is designed; Designer() is new.
    void FormChanged();
    // The user chose a theme in the menu; the host remembers it.
    void ThemeChosen(QV::Apps::TThemeChoice Choice);

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateViewMenu();
    // Gives the keyboard to the next (Step 1) or previous (Step -1) of the
    // palette, the form, the structure list and the property grid.
    void FocusPane(int Step);
    void CreateComponentMenu();
    // Asks whether to save unsaved changes; false when the user cancelled
    // or the save failed.
    bool ConfirmDiscard();
    // The file's name, or the form's while it has none.
    Platform::String DocumentName() const;
    void SelectionChanged();
    void UpdateTitle();
    // The palette, the structure list, the Edit menu and the status bar.
    void CreateEditingParts();
    void BindEditingParts();
    void FillEditMenu();
    void ScopeToForm(QAction* Action);
    void UpdateSelectionStatus();

    QScrollArea* FSurface;
    // The designer is declared after the form, so it goes first.
    std::unique_ptr<Platform::TForm> FForm;
    std::unique_ptr<Ide::TFormDesigner> FDesigner;
    Ide::TPropertyGrid* FPropertyGrid;
    Platform::String FFileName;
    TPaletteBar* FPalette = nullptr;
    TStructureView* FStructure = nullptr;
    QMenu* FEditMenu = nullptr;
    QAction* FUndoAction = nullptr;
    QAction* FRedoAction = nullptr;
    QLabel* FSelectionStatus = nullptr;
    TThemeChoice FThemeChoice = TThemeChoice::Light;
    const Ide::TPackageList* FPackages = nullptr;
    QAction* FThemeActions[3] = {};
    // A modified form's recovery copy is written this long after a change.
    QTimer* FRecoveryTimer = nullptr;
    TFindInHTMLDialog* FFindInHTML = nullptr;
};

} // namespace QV::Apps
