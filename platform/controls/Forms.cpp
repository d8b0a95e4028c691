#include "platform/controls/Forms.h"

#include "platform/controls/TestSeam.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace Platform {

// The form's window: a dialog whose rejection (Escape, close box) closes the
// form, and whose buttons never become default on their own.
class TFormWindow : public QDialog {
public:
    explicit TFormWindow(TForm* Form)
        : QDialog(QApplication::activeWindow(), Qt::Dialog), FForm(Form) {}
    void reject() override { FForm->CloseRequested(); }
    void accept() override { FForm->SetModalResult(mrOk); }

private:
    friend class TForm;
    TForm* FForm;
};

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new TFormWindow(this)) {
    TFont F;
    F.Name = QStringLiteral("Segoe UI");
    F.Height = 12;
    SetFont(F);
    qApp->installEventFilter(this);
}

TForm::~TForm() {
    qApp->removeEventFilter(this);
    DoDestroy();
}

QDialog* TForm::Window() const {
    return static_cast<QDialog*>(Widget());
}

TForm* TForm::OfWindow(const QWidget* W) {
    const auto* FormWindow = dynamic_cast<const TFormWindow*>(W);
    return FormWindow ? FormWindow->FForm : nullptr;
}

void TForm::DoCreate() {
    if (OnCreate)
        OnCreate(this);
}

void TForm::DoDestroy() {
    if (std::exchange(FDestroyed, true))
        return;
    if (OnDestroy)
        OnDestroy(this);
}

String TForm::Caption() const {
    return Window()->windowTitle();
}
void TForm::SetCaption(const String& Value) {
    Window()->setWindowTitle(Value);
}

void TForm::SetClientSize(int AWidth, int AHeight) {
    Window()->resize(AWidth, AHeight);
}
int TForm::ClientWidth() const {
    return Window()->width();
}
int TForm::ClientHeight() const {
    return Window()->height();
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
    if (Value == TFormBorderStyle::bsDialog)
        Window()->setFixedSize(Window()->size());
    else
        Window()->setMinimumSize(0, 0), Window()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm::SetModalResult(TModalResult Value) {
    FModalResult = Value;
    if (FLoop && Value != mrNone)
        FLoop->quit();
}

void TForm::PlaceOnScreen() {
    QWidget* W = Window();
    QRect Area;
    if (FPosition == TPosition::poOwnerFormCenter && W->parentWidget())
        Area = W->parentWidget()->window()->geometry();
    else if (FPosition != TPosition::poDesigned && W->screen())
        Area = W->screen()->availableGeometry();
    if (Area.isValid())
        W->move(Area.center() - QPoint(W->width() / 2, W->height() / 2));
}

void TForm::Show() {
    PlaceOnScreen();
    Window()->show();
    if (FActiveControl && FActiveControl->CanFocus())
        FActiveControl->SetFocus();
    if (OnShow)
        RunGuarded([this] { OnShow(this); });
}

TModalResult TForm::ShowModal() {
    FModalResult = mrNone;
    Window()->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop Loop;
    FLoop = &Loop;
    struct Reset {
        QEventLoop*& Slot;
        ~Reset() { Slot = nullptr; }
    } Guard{FLoop};
    if (auto Script = TestSeam::TakeModalScript()) {
        QPointer<TForm> Self(this);
        QTimer::singleShot(0, this, [Self, Script] {
            if (Self)
                Script(*Self);
        });
    }
    if (FModalResult == mrNone)
        Loop.exec();
    Window()->hide();
    return FModalResult;
}

void TForm::DoClose(TCloseAction&) {}

void TForm::CloseRequested() {
    if (FLoop) {
        if (FModalResult == mrNone)
            SetModalResult(mrCancel);
        return;
    }
    TCloseAction Action = TCloseAction::caHide;
    DoClose(Action);
    if (Action == TCloseAction::caNone)
        return;
    Window()->hide();
    if (Action == TCloseAction::caFree)
        Release();
}

void TForm::Close() {
    if (FLoop)
        SetModalResult(mrCancel);
    else
        Window()->close();
}

bool TForm::Showing() const {
    return Window()->isVisible();
}

void TForm::Release() {
    deleteLater();
}

// Key preview: the form sees every key before the focused control. A key
// event that Qt passes on to parent widgets is previewed only once.
bool TForm::PreviewKey(QObject* Watched, QEvent* Event) {
    auto* W = qobject_cast<QWidget*>(Watched);
    if (!W || W->window() != Window())
        return false;
    QWidget* Focus = QApplication::focusWidget();
    const bool FirstDelivery =
        W == Focus || !(Event == FLastPreviewed && FLastPreviewTarget &&
                        W->isAncestorOf(static_cast<QWidget*>(FLastPreviewTarget)));
    FLastPreviewed = Event;
    FLastPreviewTarget = W;
    if (!FirstDelivery)
        return false;
    auto* KeyEvent = static_cast<QKeyEvent*>(Event);
    quint16 Key = VirtualKeyOf(KeyEvent);
    if (Key == 0)
        return false;
    RunGuarded([&] { OnKeyDown(this, Key, ShiftStateOf(KeyEvent->modifiers())); });
    return Key == 0;
}

bool TForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && FKeyPreview && OnKeyDown && PreviewKey(Watched, Event))
        return true;
    return TWinControl::eventFilter(Watched, Event);
}

TApplication::TApplication() : TComponent(nullptr) {
    setParent(qApp);
}

// Posted events are sent first: when the caller itself runs from a posted
// event, the ones queued behind it would otherwise wait until it returns.
void TApplication::ProcessMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ProcessMessagesExceptInput() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// What the posted events changed cannot be told, so the wait for the next
// message is cut short by a tick: a caller's condition that they made true
// is seen within it.
void TApplication::HandleMessage() {
    QCoreApplication::sendPostedEvents();
    QAbstractEventDispatcher* Dispatcher = QAbstractEventDispatcher::instance();
    if (Dispatcher->processEvents(QEventLoop::AllEvents))
        return;
    QTimer Tick;
    Tick.setSingleShot(true);
    Tick.start(5);
    Dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::HandleException(const Exception& E) {
    if (OnException) {
        OnException(this, E);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          E.Message());
}

TApplication* Application() {
    static QPointer<TApplication> Instance;
    if (!Instance)
        Instance = new TApplication;
    return Instance;
}

} // namespace Platform
