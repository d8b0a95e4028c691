// The embedded web-browser control: navigates to local files and blank
// pages, reports the ready state of the current navigation and hands out the
// loaded document through the engine's document interfaces.
#pragma once

#include "platform/browser/ActiveX.h"
#include "platform/controls/Controls.h"

#include <functional>

namespace Platform {

class TBrowserPage;

enum tagREADYSTATE : int {
    READYSTATE_UNINITIALIZED = 0,
    READYSTATE_LOADING = 1,
    READYSTATE_LOADED = 2,
    READYSTATE_INTERACTIVE = 3,
    READYSTATE_COMPLETE = 4
};

// Command identifiers of OnCommandStateChange: the editing commands' states
// may have changed, or the back or forward button's.
constexpr qint32 CSC_UPDATECOMMANDS = -1;
constexpr qint32 CSC_NAVIGATEFORWARD = 1;
constexpr qint32 CSC_NAVIGATEBACK = 2;

// pDisp is the browser whose document completed; URL its address.
using TWebBrowserDocumentComplete =
    std::function<void(TObject* ASender, TObject* pDisp, const OleVariant& URL)>;
using TWebBrowserCommandStateChange =
    std::function<void(TObject* ASender, qint32 Command, bool Enable)>;

// Needs the OLE runtime (OleInitialize); without it the constructor raises
// EOleSysError (CO_E_NOTINITIALIZED). Page scripts never run and nothing but
// local files, "about:" pages and data URLs is loaded.
class TWebBrowser : public TWinControl {
    Q_OBJECT
public:
    explicit TWebBrowser(TComponent* AOwner);
    ~TWebBrowser() override;

    // URL is a plain file path, or an address with a scheme ("about:blank").
    void Navigate(const String& URL);
    // The current document: nullptr before the first navigation and after
    // the render process has ended; an IHTMLDocument2 for an HTML document;
    // a plain IDispatch for any other kind.
    std::shared_ptr<IDispatch> Document();
    // The state of the latest navigation; raises EOleException once the
    // render process of that navigation has ended, so that a wait ends.
    tagREADYSTATE ReadyState() const;
    String LocationURL() const;

    TWebBrowserDocumentComplete OnDocumentComplete;
    TWebBrowserCommandStateChange OnCommandStateChange;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void DocumentComplete(const String& URL);
    void CommandStateChange(qint32 Command, bool Enable);

    TBrowserPage* FPage;
};

namespace TestSeam {

// Lets a test stand a document of its own in front of the engine's: every
// document that a browser control hands out goes through Wrapper first. An
// empty function hands out the engine's documents as they are.
using TDocumentWrapper = std::function<std::shared_ptr<IDispatch>(std::shared_ptr<IDispatch>)>;
void WrapDocuments(TDocumentWrapper Wrapper);

} // namespace TestSeam

} // namespace Platform
