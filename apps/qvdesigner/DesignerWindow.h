// The designer's main window: the designed form in the middle, the property
// property grid beside it, and the modified mark in the title.
#pragma once

#include "ide/FormDesigner.h"
#include "ide/PropertyGrid.h"

#include <QMainWindow>
#include <memory>

namespace QV::Apps {

class TDesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TDesignerWindow(std::unique_ptr<Platform::TForm> AForm, QWidget* Parent = nullptr);
    ~TDesignerWindow() override;

    Ide::TFormDesigner& Designer() const { return *FDesigner; }
    Ide::TPropertyGrid& PropertyGrid() const { return *FPropertyGrid; }

private:
    void SelectionChanged();
    void UpdateTitle();

    std::unique_ptr<Platform::TForm> FForm;
    std::unique_ptr<Ide::TFormDesigner> FDesigner;
    Ide::TPropertyGrid* FPropertyGrid;
};

} // namespace QV::Apps
