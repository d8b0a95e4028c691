#include "platform/browser/WebBrowser.h"

#include "platform/browser/BrowserPage.h"
#include "platform/browser/HTMLDocument.h"
#include "platform/browser/WebEngineRuntime.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QWebEngineView>

namespace Platform {
namespace {

// A profile is taken before the view exists, so that a control without the
// runtime fails before it has built anything.
QWebEngineView* NewView() {
    QWebEngineProfile* Profile = WebEngineRuntime::AcquireProfile();
    auto* View = new QWebEngineView;
    View->setPage(new TBrowserPage(Profile, View));
    return View;
}

TestSeam::TDocumentWrapper& DocumentWrapper() {
    static TestSeam::TDocumentWrapper Wrapper;
    return Wrapper;
}

QUrl UrlOf(const String& URL) {
    const QUrl Url(URL);
    // One-letter schemes would be drive letters; everything else with a
    // scheme is an address, the rest a path.
    if (Url.scheme().size() > 1)
        return Url;
    return QUrl::fromLocalFile(QDir::current().absoluteFilePath(URL));
}

} // namespace

TWebBrowser::TWebBrowser(TComponent* AOwner)
    : TWinControl(AOwner, NewView()),
      FPage(static_cast<TBrowserPage*>(static_cast<QWebEngineView*>(Widget())->page())) {
    FPage->OnDocumentComplete = [this](const QString& URL) { DocumentComplete(URL); };
    FPage->OnCommandStateChange = [this](qint32 Command, bool Enable) {
        CommandStateChange(Command, Enable);
    };
}

TWebBrowser::~TWebBrowser() {
    // The page goes with its view; only then is the profile free.
    delete Widget();
    WebEngineRuntime::ReleaseProfile();
}

void TWebBrowser::Navigate(const String& URL) {
    FPage->Navigate(UrlOf(URL));
}

std::shared_ptr<IDispatch> TWebBrowser::Document() {
    if (!FPage->Navigated() || FPage->RendererGone())
        return nullptr;
    std::shared_ptr<IDispatch> Current = CurrentDocument(FPage);
    return DocumentWrapper() ? DocumentWrapper()(std::move(Current)) : Current;
}

tagREADYSTATE TWebBrowser::ReadyState() const {
    if (FPage->RendererGone())
        throw EOleException(QStringLiteral("The browser's render process has ended"),
                            RPC_E_DISCONNECTED);
    return FPage->State();
}

String TWebBrowser::LocationURL() const {
    return FPage->url().toString();
}

void TWebBrowser::DocumentComplete(const String& URL) {
    if (OnDocumentComplete)
        RunGuarded([&] { OnDocumentComplete(this, this, URL); });
}

void TWebBrowser::CommandStateChange(qint32 Command, bool Enable) {
    if (OnCommandStateChange)
        RunGuarded([&] { OnCommandStateChange(this, Command, Enable); });
}

// Typing and clicking move the caret, and with it the editing commands'
// states. The engine's widget that receives them is a child of the view that
// comes and goes with the render process.
bool TWebBrowser::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::ChildAdded:
        if (Watched == Widget())
            static_cast<QChildEvent*>(Event)->child()->installEventFilter(this);
        break;
    case QEvent::KeyPress:
        // Escape belongs to the window, as it does around the platform's
        // control: a dialog closes with it even while the caret is in the
        // document, which keeps the key to itself otherwise. A window of the
        // view's own (the find dialog) keeps its Escape.
        if (Watched != Widget() && Widget()->parentWidget() &&
            !static_cast<QWidget*>(Watched)->isWindow() &&
            static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
            const auto* Key = static_cast<QKeyEvent*>(Event);
            QKeyEvent Copy(QEvent::KeyPress, Key->key(), Key->modifiers(), Key->text());
            QCoreApplication::sendEvent(Widget()->parentWidget(), &Copy);
            return true;
        }
        break;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        if (Watched != Widget())
            FPage->CommandStatesChanged();
        break;
    default:
        break;
    }
    return TWinControl::eventFilter(Watched, Event);
}

namespace TestSeam {

void WrapDocuments(TDocumentWrapper Wrapper) {
    DocumentWrapper() = std::move(Wrapper);
}

} // namespace TestSeam

} // namespace Platform
