// The designer's main window: the designed form in the middle, the property
// inspector beside it, and the modified mark in the title.
#pragma once

#include "ide/FormDesigner.h"
#include "ide/PropertyInspector.h"

#include <QMainWindow>
#include <memory>

namespace QV::Apps {

class TDesignerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TDesignerWindow(std::unique_ptr<Platform::TForm> AForm, QWidget* Parent = nullptr);
    ~TDesignerWindow() override;

    Ide::TFormDesigner& Designer() const { return *FDesigner; }
    Ide::TPropertyInspector& Inspector() const { return *FInspector; }

private:
    void SelectionChanged();
    void UpdateTitle();

    std::unique_ptr<Platform::TForm> FForm;
    std::unique_ptr<Ide::TFormDesigner> FDesigner;
    Ide::TPropertyInspector* FInspector;
};

} // namespace QV::Apps
