#include "platform/browser/WebEngineRuntime.h"

#include "platform/browser/ActiveX.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace Platform::WebEngineRuntime {
namespace {

// Only local content loads: files, "about:" pages and data URLs. Anything
// else (http, ftp, ws, ...) is refused before a connection is made, so a
// remote image in edited HTML shows as missing instead of calling home.
// Frames load nothing at all, and a local file loads only as the document
// itself or as an image: a document from someone else must not be able to
// show other local files, nor style itself with them.
class TLocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& Info) override {
        const QString Scheme = Info.requestUrl().scheme();
        const QWebEngineUrlRequestInfo::ResourceType Type = Info.resourceType();
        bool Allowed = Scheme == QLatin1String("about") || Scheme == QLatin1String("data");
        if (Scheme == QLatin1String("file"))
            Allowed = Type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
                      Type == QWebEngineUrlRequestInfo::ResourceTypeImage;
        if (Type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
            Allowed = false;
        if (!Allowed)
            Info.block(true);
    }
};

// Chromium reads its switches once, when the engine first starts.
void AddEngineSwitches() {
    QByteArray Flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* Switch : {"--disable-background-networking", "--disable-gpu"}) {
        if (!Flags.split(' ').contains(Switch))
            Flags += QByteArray(Flags.isEmpty() ? "" : " ") + Switch;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", Flags);
}

void LockDown(QWebEngineSettings* S) {
    // The document's own scripts are off; the control's calls run in an
    // isolated world, which this setting does not cover.
    S->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    S->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    S->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    S->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    S->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    S->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    S->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    S->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    S->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    S->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    S->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    S->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    S->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    S->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    S->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
    S->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    S->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    // A file dropped on the editor would replace the document being edited.
    S->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // Text files come from the platform's string lists, which write UTF-8; a
    // file without a declared encoding must not be read in a legacy code page.
    S->setDefaultTextEncoding(QStringLiteral("UTF-8"));
}

struct TRuntime {
    QPointer<QWebEngineProfile> Profile;
    int Pages = 0;
    bool Running = false;
};

TRuntime& Runtime() {
    static TRuntime R;
    return R;
}

void DropProfileWhenUnused() {
    TRuntime& R = Runtime();
    if (!R.Running && R.Pages == 0)
        delete R.Profile.data();
}

} // namespace

void Start() {
    TRuntime& R = Runtime();
    R.Running = true;
    if (R.Profile)
        return;
    AddEngineSwitches();
    // No storage name: an off-the-record profile keeps nothing on disk. It
    // hangs off the application so that it never outlives the engine.
    R.Profile = new QWebEngineProfile(QCoreApplication::instance());
    R.Profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    R.Profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    R.Profile->setSpellCheckEnabled(false);
    R.Profile->setUrlRequestInterceptor(new TLocalOnlyInterceptor(R.Profile));
    LockDown(R.Profile->settings());
}

void Stop() {
    Runtime().Running = false;
    DropProfileWhenUnused();
}

QWebEngineProfile* AcquireProfile() {
    TRuntime& R = Runtime();
    if (!R.Running || !R.Profile)
        throw EOleSysError(QStringLiteral("CoInitialize has not been called"), CO_E_NOTINITIALIZED);
    ++R.Pages;
    return R.Profile;
}

void ReleaseProfile() {
    --Runtime().Pages;
    DropProfileWhenUnused();
}

} // namespace Platform::WebEngineRuntime
