#include "platform/browser/BrowserPage.h"

#include "platform/browser/FindDialog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUuid>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace Platform {
namespace {

bool IsErrorPage(const QString& Href) {
    return Href.startsWith(QLatin1String("chrome-error:"));
}

[[noreturn]] void RaiseGone() {
    throw EOleException(QStringLiteral("The browser's render process has ended"),
                        RPC_E_DISCONNECTED);
}

} // namespace

TBrowserPage::TBrowserPage(QWebEngineProfile* Profile, QWebEngineView* View)
    : QWebEnginePage(Profile, View), FView(View),
      FNonce(QUuid::createUuid().toString(QUuid::Id128)) {
    InstallReadyScript();
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& I) {
        // A navigation that ends without a document of its own (refused,
        // stopped or failed without an error page) still ends the wait.
        if ((I.status() == QWebEngineLoadingInfo::LoadFailedStatus ||
             I.status() == QWebEngineLoadingInfo::LoadStoppedStatus) &&
            I.url() == FPending)
            FState = READYSTATE_COMPLETE;
    });
    connect(this, &QWebEnginePage::renderProcessTerminated, this, [this] { FRendererGone = true; });
    connect(this, &QWebEnginePage::selectionChanged, this, [this] { CommandStatesChanged(); });
}

TBrowserPage::~TBrowserPage() = default;

// The document tells its ready states through the console of the isolated
// world, tagged with this page's nonce. The engine's own load signals are no
// help here: a navigation started while "about:blank" is still loading
// reports neither its start nor its end.
void TBrowserPage::InstallReadyScript() {
    QWebEngineScript Script;
    Script.setName(QStringLiteral("qv-ready-state"));
    Script.setWorldId(QWebEngineScript::ApplicationWorld);
    Script.setInjectionPoint(QWebEngineScript::DocumentReady);
    Script.setRunsOnSubFrames(false);
    Script.setSourceCode(QStringLiteral(R"((() => {
  const say = state => console.log('%1:' + state + ':' + location.href);
  say('interactive');
  // Every caret move and every edit may change the editing commands' states.
  document.addEventListener('selectionchange', () => say('commands'));
  document.addEventListener('input', () => say('commands'));
  if (document.readyState === 'complete')
    say('complete');
  else
    addEventListener('load', () => say('complete'), {once: true});
})())")
                             .arg(FNonce));
    scripts().insert(Script);
}

void TBrowserPage::Navigate(const QUrl& Url) {
    FPending = Url;
    FState = READYSTATE_LOADING;
    FNavigated = true;
    FRendererGone = false;
    load(Url);
}

bool TBrowserPage::IsCurrentNavigation(const QString& Href) const {
    return IsErrorPage(Href) ||
           QUrl(Href).adjusted(QUrl::RemoveFragment) == FPending.adjusted(QUrl::RemoveFragment);
}

void TBrowserPage::ReadyStateReported(const QString& State, const QString& Href) {
    if (State == QLatin1String("commands")) {
        if (IsCurrentNavigation(Href))
            CommandStatesChanged();
        return;
    }
    const bool Complete = State == QLatin1String("complete");
    if (IsCurrentNavigation(Href) && FState != READYSTATE_COMPLETE)
        FState = Complete ? READYSTATE_COMPLETE : READYSTATE_INTERACTIVE;
    if (!Complete)
        return;
    Raise([this, Href] {
        if (OnDocumentComplete)
            OnDocumentComplete(Href);
    });
    Raise([this] {
        if (OnCommandStateChange) {
            OnCommandStateChange(CSC_NAVIGATEBACK, history()->canGoBack());
            OnCommandStateChange(CSC_NAVIGATEFORWARD, history()->canGoForward());
        }
    });
    CommandStatesChanged();
}

// Reports that arrive while one is still waiting to be delivered are one
// report: a burst of caret moves re-reads the states once.
void TBrowserPage::CommandStatesChanged() {
    ++FStatesGeneration;
    if (std::exchange(FStatesPending, true))
        return;
    Raise([this] {
        FStatesPending = false;
        if (OnCommandStateChange)
            OnCommandStateChange(CSC_UPDATECOMMANDS, true);
    });
}

void TBrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& Message,
                                            int, const QString&) {
    // Only the ready-state script writes here: the document's own scripts
    // never run. Anything else is dropped.
    const QString Prefix = FNonce + QLatin1Char(':');
    if (!Message.startsWith(Prefix))
        return;
    const qsizetype Colon = Message.indexOf(QLatin1Char(':'), Prefix.size());
    if (Colon < 0)
        return;
    ReadyStateReported(Message.mid(Prefix.size(), Colon - Prefix.size()), Message.mid(Colon + 1));
}

// The control navigates where it is told; a document may not navigate the
// page itself (refresh, links, forms). Frames load nothing: a frame onto a
// local file would show that file inside a document from anyone.
bool TBrowserPage::acceptNavigationRequest(const QUrl&, NavigationType Type, bool IsMainFrame) {
    return IsMainFrame && (Type == NavigationTypeTyped || Type == NavigationTypeBackForward ||
                           Type == NavigationTypeReload);
}

QVariant TBrowserPage::Evaluate(const QString& Script) {
    if (FRendererGone)
        RaiseGone();
    // The callback may still run after this call has given up (the engine
    // answers pending calls when the page goes away), so its state is shared.
    struct TCall {
        QVariant Value;
        bool Done = false;
    };
    auto Call = std::make_shared<TCall>();
    runJavaScript(Script, QWebEngineScript::ApplicationWorld, [Call](const QVariant& Value) {
        Call->Value = Value;
        Call->Done = true;
    });
    // The wait sends posted events itself: a caller that runs from a posted
    // event would otherwise never see the engine's answer, which is queued
    // behind it. User input waits until the call is over.
    const QPointer<TBrowserPage> Self(this);
    while (!Call->Done && Self && !FRendererGone) {
        QCoreApplication::sendPostedEvents();
        if (!Call->Done && Self && !FRendererGone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents |
                                            QEventLoop::ExcludeUserInputEvents);
    }
    if (!Self)
        throw EOleException(QStringLiteral("The browser control has been freed"),
                            RPC_E_DISCONNECTED);
    if (!Call->Done)
        RaiseGone();
    return Call->Value;
}

// Events go through the message loop, so that no handler runs inside an
// engine callback. Each is delivered on its own: a handler that pumps
// messages (a nested call, a modal dialog) does not hold back the next one.
void TBrowserPage::Raise(std::function<void()> Event) {
    QMetaObject::invokeMethod(this, std::move(Event), Qt::QueuedConnection);
}

TFindDialog* TBrowserPage::FindDialog() {
    if (!FFindDialog)
        FFindDialog = new TFindDialog(this, FView);
    return FFindDialog;
}

} // namespace Platform
