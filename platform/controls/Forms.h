// Forms shown modally or not, and the application object that pumps
// messages, owns application-wide components and reports errors.
#pragma once

#include "platform/controls/Controls.h"

#include <functional>

class QDialog;
class QEventLoop;

namespace Platform {

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

enum class TPosition { poDesigned, poScreenCenter, poOwnerFormCenter };
enum class TFormBorderStyle { bsSizeable, bsDialog };
// What closing a form that is not shown modally does with it.
enum class TCloseAction { caNone, caHide, caFree };

class TForm : public TWinControl {
    Q_OBJECT
    Q_CLASSINFO("Events", "OnCreate OnDestroy OnShow OnKeyDown")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    String Caption() const override;
    void SetCaption(const String& Value) override;
    void SetClientSize(int AWidth, int AHeight);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }
    void SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }
    void SetPosition(TPosition Value) { FPosition = Value; }
    void SetBorderStyle(TFormBorderStyle Value);
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetActiveControl(TControl* Value) { FActiveControl = Value; }
    TControl* ActiveControl() const { return FActiveControl; }

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value);
    // Shows the form and runs a nested message loop until a modal result is set.
    TModalResult ShowModal();
    void Show();
    void Close();
    bool Showing() const;
    // Frees the form once control is back in the message loop.
    void Release();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TKeyEvent OnKeyDown;

    QDialog* Window() const;
    // The form whose window W is; nullptr for any other widget.
    static TForm* OfWindow(const QWidget* W);
    // True from the start of the form's destruction on.
    bool Destroying() const { return FDestroyed; }

protected:
    // Subclasses call DoCreate at the end of their constructor and DoDestroy
    // at the start of their destructor, so the handlers see a whole form.
    void DoCreate();
    void DoDestroy();
    // Decides what closing the form (its close box, Escape, Close) does when
    // it is not shown modally; Action comes in as caHide.
    virtual void DoClose(TCloseAction& Action);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TFormWindow;
    // The window was asked to close: a modal form ends its loop with
    // mrCancel, any other closes as DoClose decides.
    void CloseRequested();
    bool PreviewKey(QObject* Watched, QEvent* Event);
    void PlaceOnScreen();

    TModalResult FModalResult = mrNone;
    QEventLoop* FLoop = nullptr;
    bool FKeyPreview = false;
    bool FDestroyed = false;
    TPosition FPosition = TPosition::poDesigned;
    TControl* FActiveControl = nullptr;
    const QEvent* FLastPreviewed = nullptr;
    QObject* FLastPreviewTarget = nullptr;
};

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// The application object: owner of application-wide forms, message pump and
// the standard error report.
class TApplication : public TComponent {
    Q_OBJECT
public:
    TApplication();
    void ProcessMessages();
    // Lets windows repaint and timers run while keys and clicks wait until
    // the caller, which is changing what they would act on, is done.
    void ProcessMessagesExceptInput();
    // Processes the pending messages, or waits a little for the next one when
    // there are none: a loop that waits for a condition with it does not spin.
    void HandleMessage();
    // Shows the error to the user, or hands it to OnException when set.
    void HandleException(const Exception& E);
    TExceptionEvent OnException;
};

// The application object; created with the Qt application and freed with it.
TApplication* Application();

} // namespace Platform
