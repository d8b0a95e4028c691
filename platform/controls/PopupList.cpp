/*
 * Runs a floating choice list whose keys are taken from another widget by an event filter. Popup
 * fills, places and shows the list and starts watching the target and its window; eventFilter then
 * moves the choice, accepts it or closes the list. Each way of closing goes through CloseUp, which
 * stops the watching but keeps the rows, so the choice can still be read. The list window belongs
 * to the target's window and may be destroyed with it, hence the guarded pointers and the null
 * tests.
 */
#include "platform/controls/PopupList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

namespace Platform {
namespace {

constexpr int VisibleRows = 8;
constexpr int MinimumWidth = 120;

} // namespace

TPopupList::TPopupList(TComponent* AOwner) : TComponent(AOwner) {}

TPopupList::~TPopupList() {
    Watch(false);
    // The list is a child of the target's window, not of this component, so it has to be deleted
    // here; the pointer is null if that window went first.
    delete FList.data();
}

// The list is a tool tip window of the target's window: it has no frame,
// never becomes active, is not held back by a modal window it belongs to,
// and goes away with that window.
void TPopupList::Popup(TWinControl* Target, const TRect& Below, const QStringList& Items,
                       TKeys Keys) {
    // Must come before FTarget and FTargetWindow change, because Watch removes the filter only
    // from the widgets they hold now.
    CloseUp();
    FKeys = Keys;
    QWidget* Window = Target->Widget()->window();
    // The list window is reused while the target stays in the same top-level window; another one
    // needs a new list, as the parent ties it to that window.
    if (!FList || FList->parentWidget() != Window) {
        delete FList.data();
        FList = new QListWidget(Window);
        FList->setObjectName(Name());
        FList->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        FList->setAttribute(Qt::WA_ShowWithoutActivating);
        FList->setFocusPolicy(Qt::NoFocus);
        FList->setFrameStyle(QFrame::Box | QFrame::Plain);
        FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FList->setUniformItemSizes(true);
        FList->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
        connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
            // Makes the clicked row current first, so that an OnAccept handler reads the same
            // choice after a click as after a key.
            FList->setCurrentItem(Item);
            Accept();
        });
        // Colours and font set before the list existed, or given to an earlier list window, are
        // applied to the new one.
        SetColors(FColors[0], FColors[1], FColors[2], FColors[3]);
        SetFont(FFont);
    }
    FTarget = Target->Widget();
    FTargetWindow = Window;
    FList->clear();
    FList->addItems(Items);
    FList->setCurrentRow(0);
    FBelow = Below;
    FitSize(Below);
    Watch(true);
    FList->show();
}

void TPopupList::SetItems(const QStringList& Items) {
    if (!Active() || Items == this->Items())
        return;
    // Has to be read before the rows are cleared. With "b" chosen, new items "a", "b" select row
    // 1; if "b" is gone, indexOf gives -1 and row 0 is chosen. Among equal texts the first one
    // wins.
    const String Chosen = Selected();
    FList->clear();
    FList->addItems(Items);
    FList->setCurrentRow(std::max<int>(0, int(Items.indexOf(Chosen))));
    FitSize(FBelow);
}

QStringList TPopupList::Items() const {
    QStringList Result;
    if (FList)
        for (int I = 0; I < FList->count(); ++I)
            Result << FList->item(I)->text();
    return Result;
}

void TPopupList::CloseUp() {
    Watch(false);
    // Hiding leaves the rows and the current row in place, which ItemIndex and Selected depend on
    // after closing.
    if (FList)
        FList->hide();
}

bool TPopupList::Active() const {
    return FList && FList->isVisible();
}

int TPopupList::ItemIndex() const {
    return FList ? FList->currentRow() : -1;
}

String TPopupList::Selected() const {
    const int Index = ItemIndex();
    return Index < 0 ? String() : FList->item(Index)->text();
}

void TPopupList::SetColors(TColor Background, TColor Text, TColor SelectedBackground,
                           TColor SelectedText) {
    FColors[0] = Background;
    FColors[1] = Text;
    FColors[2] = SelectedBackground;
    FColors[3] = SelectedText;
    if (!FList)
        return;
    QPalette P = FList->palette();
    // The list does not become the active window, so the Inactive colours have to be set as well
    // as the Active ones.
    for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
        P.setColor(Group, QPalette::Base, ToQColor(Background));
        P.setColor(Group, QPalette::Window, ToQColor(Background));
        P.setColor(Group, QPalette::Text, ToQColor(Text));
        P.setColor(Group, QPalette::WindowText, ToQColor(Text));
        P.setColor(Group, QPalette::Highlight, ToQColor(SelectedBackground));
        P.setColor(Group, QPalette::HighlightedText, ToQColor(SelectedText));
    }
    FList->setPalette(P);
}

void TPopupList::SetFont(const TFont& Value) {
    FFont = Value;
    if (!FList)
        return;
    // Starting from the application font makes it the fallback for an empty name or a height that
    // is not positive.
    QFont F = QApplication::font();
    if (!Value.Name.isEmpty())
        F.setFamily(Value.Name);
    if (Value.Height > 0)
        F.setPixelSize(Value.Height);
    FList->setFont(F);
}

void TPopupList::Watch(bool On) {
    // Either pointer is null before the first Popup and after its widget is destroyed.
    for (QWidget* W : {FTarget.data(), FTargetWindow.data()}) {
        if (!W)
            continue;
        if (On)
            W->installEventFilter(this);
        else
            W->removeEventFilter(this);
    }
}

bool TPopupList::eventFilter(QObject* Watched, QEvent* Event) {
    if (!Active())
        return false;
    switch (Event->type()) {
    case QEvent::KeyPress: {
        if (Watched != FTarget)
            break;
        const auto* Key = static_cast<QKeyEvent*>(Event);
        if (!TakesKey(VirtualKeyOf(Key), ShiftStateOf(Key->modifiers())))
            break;
        // A page is one row less than fits, so one row stays in view as a guide: a height of 162
        // with rows of 20 gives 8 - 1 = 7. The inner max avoids a division by zero or by the -1
        // hint of an empty list.
        const int Page = std::max(1, FList->height() / std::max(1, FList->sizeHintForRow(0)) - 1);
        switch (VirtualKeyOf(Key)) {
        case VK_UP:
            Move(-1);
            break;
        case VK_DOWN:
            Move(1);
            break;
        case VK_PRIOR:
            Move(-Page);
            break;
        case VK_NEXT:
            Move(Page);
            break;
        case VK_ESCAPE:
            CloseUp();
            break;
        default:
            // TakesKey has let through only Tab and Enter besides the keys above, so both choose
            // here. A key added there would also choose unless it gets its own case.
            Accept();
            break;
        }
        // Consumes the key, so the target does not act on it too.
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        // Focus counts only for the target itself; the other events close the list whether they
        // come from the target or its window, since the spot it hangs from may have moved or
        // vanished.
        if (Event->type() != QEvent::FocusOut || Watched == FTarget)
            CloseUp();
        break;
    default:
        break;
    }
    return false;
}

bool TPopupList::TakesKey(quint16 Key, TShiftState Shift) const {
    if (!Active())
        return false;
    // Keeps combinations such as Shift+Tab or Shift+Down for the target, while Escape is taken
    // with any modifiers and Enter also with Shift.
    const bool Plain =
        !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    switch (Key) {
    case VK_ESCAPE:
        return true;
    case VK_TAB:
        return Plain;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        return FKeys == pkAskedFor && Plain;
    case VK_RETURN:
        return FKeys == pkAskedFor && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    default:
        return false;
    }
}

void TPopupList::Move(int Rows) {
    const int Last = FList->count() - 1;
    FList->setCurrentRow(std::clamp(FList->currentRow() + Rows, 0, Last));
}

void TPopupList::Accept() {
    // Closes before the handler runs, so a handler that calls Popup again does not have its new
    // list closed afterwards.
    CloseUp();
    if (OnAccept)
        TControl::RunGuarded([this] { OnAccept(this); });
}

void TPopupList::FitSize(const TRect& Below) {
    const int Rows = std::min(VisibleRows, FList->count());
    const int Frame = 2 * FList->frameWidth();
    int Width = std::max(MinimumWidth, FList->sizeHintForColumn(0) + Frame + 8);
    // Above eight rows the vertical scroll bar needs its own width, or it would cover the ends of
    // the texts.
    if (FList->count() > VisibleRows)
        Width += FList->verticalScrollBar()->sizeHint().width();
    const int Height = Rows * std::max(1, FList->sizeHintForRow(0)) + Frame;
    QPoint At(Below.Left, Below.Bottom);
    if (const QScreen* Screen = QGuiApplication::screenAt(At)) {
        const QRect Area = Screen->availableGeometry();
        // Goes above the spot only if the list fits there. With a height of 162, a spot from 680
        // to 700 and a screen area from 0 to 767, 862 is too low, so the list starts at 518.
        if (At.y() + Height > Area.bottom() && Below.Top - Height >= Area.top())
            At.setY(Below.Top - Height);
        // The inner max keeps the upper bound from falling below the lower one when the list is
        // wider than the screen; it then starts at the left edge.
        At.setX(std::clamp(At.x(), Area.left(), std::max(Area.left(), Area.right() - Width)));
    }
    FList->setGeometry(At.x(), At.y(), Width, Height);
}

} // namespace Platform
