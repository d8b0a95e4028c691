/*
 * Builds tabbed pages and tool bars on Qt widgets. A sheet registers itself with its page control,
 * which maps Qt's current widget back to a sheet to find the active page and run its OnShow. A
 * tool bar lays its buttons out in the order they were inserted, and that same order decides which
 * check buttons form a group. Buttons look up their bar through Parent for images and captions, so
 * they show neither until they are placed on one.
 */
#include "platform/controls/ComCtrls.h"

#include <QTabWidget>
#include <QToolButton>

namespace Platform {

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner, new QWidget) {}

void TTabSheet::SetPageControl(TPageControl* Value) {
    // A sheet joins one page control, once; later calls change nothing.
    if (FPageControl || !Value)
        return;
    FPageControl = Value;
    // The page is listed before its tab is added: the first tab becomes current at once, and
    // PageChanged must then find the page to run its OnShow.
    Value->FPages.push_back(this);
    Value->Tabs()->addTab(Widget(), FCaption);
}

void TTabSheet::SetCaption(const String& Value) {
    FCaption = Value;
    // A caption set before the sheet has joined is only stored; SetPageControl passes it to the
    // new tab.
    if (FPageControl)
        FPageControl->Tabs()->setTabText(FPageControl->Tabs()->indexOf(Widget()), Value);
}

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner, new QTabWidget) {
    QObject::connect(Tabs(), &QTabWidget::currentChanged, this,
                     [this](int Index) { PageChanged(Index); });
}

QTabWidget* TPageControl::Tabs() const {
    return static_cast<QTabWidget*>(Widget());
}

int TPageControl::PageCount() const {
    return int(FPages.size());
}

void TPageControl::SysColorsChanged() {
    TWinControl::SysColorsChanged();
    for (TTabSheet* Page : FPages)
        Page->SysColorsChanged();
}

TTabSheet* TPageControl::ActivePage() const {
    QWidget* Current = Tabs()->currentWidget();
    for (TTabSheet* Page : FPages)
        if (Page->Widget() == Current)
            return Page;
    return nullptr;
}

void TPageControl::SetActivePage(TTabSheet* Page) {
    if (Page && Page->PageControl() == this)
        Tabs()->setCurrentWidget(Page->Widget());
}

void TPageControl::PageChanged(int) {
    // The page is found by its widget, not by the index, and there is none when the last tab has
    // gone.
    if (TTabSheet* Page = ActivePage(); Page && Page->OnShow)
        RunGuarded([Page] { Page->OnShow(Page); });
}

TToolButton::TToolButton(TComponent* AOwner) : TControl(AOwner, new QToolButton) {
    Button()->setAutoRaise(true);
    // A click must not take the focus from the control the user is working in.
    Button()->setFocusPolicy(Qt::NoFocus);
    QObject::connect(Button(), &QToolButton::clicked, this, [this] { Click(); });
}

QToolButton* TToolButton::Button() const {
    return static_cast<QToolButton*>(Widget());
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
    FStyle = Value;
    Button()->setCheckable(Value == TToolButtonStyle::tbsCheck);
    const bool Gap =
        Value == TToolButtonStyle::tbsSeparator || Value == TToolButtonStyle::tbsDivider;
    Button()->setEnabled(!Gap);
    if (Gap) {
        Button()->setAutoRaise(true);
        Button()->setIcon(QIcon());
        // This is only a starting width: the bar lays a gap out at the button's own width, so a
        // later SetWidth still counts.
        SetWidth(8);
    }
}

void TToolButton::SetImageIndex(int Value) {
    FImageIndex = Value;
    UpdateImage();
}

void TToolButton::UpdateImage() {
    auto* Bar = qobject_cast<TToolBar*>(Parent());
    if (Bar && Bar->Images() && FStyle != TToolButtonStyle::tbsSeparator &&
        FStyle != TToolButtonStyle::tbsDivider) {
        // Setting an icon or its size asks the bar for a new layout, which
        // comes back here: only a change may be set.
        const QIcon Icon = Bar->Images()->Icon(FImageIndex, Bar->Color());
        if (Button()->icon().cacheKey() != Icon.cacheKey())
            Button()->setIcon(Icon);
        const QSize Size(Bar->Images()->Width(), Bar->Images()->Height());
        if (Button()->iconSize() != Size)
            Button()->setIconSize(Size);
    }
}

void TToolButton::SysColorsChanged() {
    TControl::SysColorsChanged();
    UpdateImage();
}

void TToolButton::SetCaption(const String& Value) {
    FCaption = Value;
    auto* Bar = qobject_cast<TToolBar*>(Parent());
    // The text is decided here, so the button must be on its bar, and the bar's ShowCaptions set,
    // before the caption is.
    Button()->setText(Bar && Bar->ShowCaptions() ? Value : String());
}

bool TToolButton::Down() const {
    return Button()->isChecked();
}

// A grouped check button releases the other down buttons of its group, and
// stays down when clicked again.
void TToolButton::SetDown(bool Value) {
    Button()->setChecked(Value);
    if (!Value || !FGrouped)
        return;
    auto* Bar = qobject_cast<TToolBar*>(Parent());
    if (!Bar)
        return;
    // A group is an unbroken run of grouped check buttons. The two walks go outwards from this
    // button and stop at the first one of another kind: in A B separator C, pressing B releases A
    // but not C. Since setChecked emits no clicked signal, the released buttons run no handler.
    const auto Buttons = Bar->Buttons();
    auto Self = std::find(Buttons.begin(), Buttons.end(), this);
    auto SameGroup = [](TToolButton* B) {
        return B->Grouped() && B->Style() == TToolButtonStyle::tbsCheck;
    };
    for (auto It = Self; It != Buttons.begin() && SameGroup(*(It - 1)); --It)
        (*(It - 1))->Button()->setChecked(false);
    for (auto It = Self + 1; It != Buttons.end() && SameGroup(*It); ++It)
        (*It)->Button()->setChecked(false);
}

void TToolButton::Click() {
    // Qt has already toggled the button when clicked arrives, so a second click would have
    // released it; it is pressed again before the handler can read Down.
    if (FGrouped && FStyle == TToolButtonStyle::tbsCheck)
        SetDown(true);
    RunGuarded([this] { TControl::Click(); });
}

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner, new QWidget) {
    SetHeight(FButtonHeight);
}

void TToolBar::SetImages(TImageList* Value) {
    FImages = Value;
    for (TToolButton* B : Buttons())
        B->UpdateImage();
}

void TToolBar::SetButtonSize(int AWidth, int AHeight) {
    FButtonWidth = AWidth;
    FButtonHeight = AHeight;
    SetHeight(AHeight);
    AlignControls();
}

void TToolBar::SetIndent(int Value) {
    FIndent = Value;
    AlignControls();
}

std::vector<TToolButton*> TToolBar::Buttons() const {
    std::vector<TToolButton*> Result;
    for (TControl* C : Controls())
        if (auto* B = qobject_cast<TToolButton*>(C))
            Result.push_back(B);
    return Result;
}

// Places visible buttons from left to right and ignores their Align. With indent 0 and width 23, a
// button, an 8 wide separator and a button start at 0, 23 and 31.
void TToolBar::AlignControls() {
    int X = FIndent;
    for (TToolButton* B : Buttons()) {
        if (!B->Visible())
            continue;
        const bool Gap = B->Style() == TToolButtonStyle::tbsSeparator ||
                         B->Style() == TToolButtonStyle::tbsDivider;
        // A caption is shown whole: its button widens when it needs to.
        const int CaptionWidth =
            FShowCaptions && !Gap ? B->Widget()->fontMetrics().horizontalAdvance(B->Caption()) + 16
                                  : 0;
        // A caption 40 pixels wide asks for 40 + 16 = 56 and so beats a button width of 23.
        const int W = Gap ? B->Width() : std::max(FButtonWidth, CaptionWidth);
        B->Widget()->setGeometry(X, 0, W, FButtonHeight);
        B->UpdateImage();
        X += W;
    }
}

} // namespace Platform
