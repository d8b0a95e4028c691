// Page controls with their pages, and tool bars with their buttons.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/controls/ImgList.h"

class QTabWidget;
class QToolButton;

namespace Platform {

class TPageControl;

// One page of a page control; OnShow runs each time it becomes the shown page.
class TTabSheet : public TWinControl {
    Q_OBJECT
public:
    explicit TTabSheet(TComponent* AOwner);
    void SetPageControl(TPageControl* Value);
    TPageControl* PageControl() const { return FPageControl; }
    String Caption() const override { return FCaption; }
    void SetCaption(const String& Value) override;
    TNotifyEvent OnShow;

private:
    TPageControl* FPageControl = nullptr;
    String FCaption;
};

class TPageControl : public TWinControl {
    Q_OBJECT
public:
    explicit TPageControl(TComponent* AOwner);
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* Page);
    int PageCount() const;
    // The pages hear of the change as well as the children.
    void SysColorsChanged() override;

private:
    friend class TTabSheet;
    QTabWidget* Tabs() const;
    void PageChanged(int Index);
    std::vector<TTabSheet*> FPages;
};

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsSeparator, tbsDivider };

class TToolButton : public TControl {
    Q_OBJECT
public:
    explicit TToolButton(TComponent* AOwner);
    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool Value) { FGrouped = Value; }
    bool Down() const;
    void SetDown(bool Value);
    String Caption() const override { return FCaption; }
    void SetCaption(const String& Value) override;
    // Clicks the button as the user would.
    void Click() override;
    void UpdateImage();
    // The image follows the bar's face.
    void SysColorsChanged() override;

private:
    QToolButton* Button() const;
    TToolButtonStyle FStyle = TToolButtonStyle::tbsButton;
    int FImageIndex = -1;
    bool FGrouped = false;
    String FCaption;
};

// Buttons side by side, sized alike; separators are gaps of their own width.
class TToolBar : public TWinControl {
    Q_OBJECT
public:
    explicit TToolBar(TComponent* AOwner);
    void SetImages(TImageList* Value);
    TImageList* Images() const { return FImages; }
    void SetButtonSize(int AWidth, int AHeight);
    int ButtonWidth() const { return FButtonWidth; }
    int ButtonHeight() const { return FButtonHeight; }
    void SetIndent(int Value);
    void SetShowCaptions(bool Value) { FShowCaptions = Value; }
    bool ShowCaptions() const { return FShowCaptions; }
    void AlignControls() override;
    bool Realigns(const TControl*) const override { return true; }
    std::vector<TToolButton*> Buttons() const;

private:
    TImageList* FImages = nullptr;
    int FButtonWidth = 23;
    int FButtonHeight = 22;
    int FIndent = 0;
    bool FShowCaptions = false;
};

} // namespace Platform
