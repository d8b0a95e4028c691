// The engine page behind a browser control: navigation limited to local
// content, the ready state of the latest navigation, and synchronous calls
// into the document from an isolated script world.
#pragma once

#include "platform/browser/WebBrowser.h"

#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

class QWebEngineView;

namespace Platform {

class TFindDialog;

class TBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    TBrowserPage(QWebEngineProfile* Profile, QWebEngineView* View);
    ~TBrowserPage() override;

    void Navigate(const QUrl& Url);
    QWebEngineView* View() const { return FView; }
    bool Navigated() const { return FNavigated; }
    bool RendererGone() const { return FRendererGone; }
    tagREADYSTATE State() const { return FState; }

    // Runs Script in the isolated world and returns its value, pumping
    // messages (user input held back) until it arrives. Raises EOleException
    // when the render process ends or the page goes away first.
    QVariant Evaluate(const QString& Script);

    // The events of the control, delivered from the message loop.
    std::function<void(const QString& Url)> OnDocumentComplete;
    std::function<void(qint32 Command, bool Enable)> OnCommandStateChange;
    // Reports that the editing commands' states may have changed.
    void CommandStatesChanged();
    // Counts those reports: states read since the last one still hold.
    quint64 StatesGeneration() const { return FStatesGeneration; }

    // The find dialog of this page, created on first use.
    TFindDialog* FindDialog();

protected:
    bool acceptNavigationRequest(const QUrl& Url, NavigationType Type, bool IsMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel Level, const QString& Message,
                                  int LineNumber, const QString& SourceID) override;

private:
    void InstallReadyScript();
    void ReadyStateReported(const QString& State, const QString& Href);
    bool IsCurrentNavigation(const QString& Href) const;
    void Raise(std::function<void()> Event);

    QWebEngineView* FView;
    QString FNonce;
    QUrl FPending;
    tagREADYSTATE FState = READYSTATE_UNINITIALIZED;
    bool FNavigated = false;
    bool FRendererGone = false;
    bool FStatesPending = false;
    quint64 FStatesGeneration = 0;
    QPointer<TFindDialog> FFindDialog;
};

} // namespace Platform
