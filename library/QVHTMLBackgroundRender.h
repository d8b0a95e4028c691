// Renders HTML of the library's dialect into a new document on a worker
// thread, so that a long text does not hold up the window that shows it.
#pragma once

#include "library/QVHTMLRender.h"

#include <QFont>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;
class QThread;

namespace QV::Library {

// One render runs at a time; a text asked for meanwhile waits, and only the
// newest waiting text is rendered after it. Only the document of the newest
// text reaches Done, in the owner's thread.
class TQVHTMLBackgroundRender : public QObject {
    Q_OBJECT
public:
    using TDone = std::function<void(std::unique_ptr<QTextDocument>)>;
    explicit TQVHTMLBackgroundRender(TDone Done);
    // Waits for a running render and drops its document.
    ~TQVHTMLBackgroundRender() override;

    // The document gets Font as its default font.
    void Start(const String& Html, const TQVNamedValues& Values, const QFont& Font);
    // Nothing asked for so far reaches Done.
    void Cancel();
    bool Busy() const { return FThread != nullptr; }

private:
    struct TRequest {
        String Html;
        TQVNamedValues Values;
        QFont Font;
    };
    void Run(TRequest Request);
    void Finished();

    TDone FDone;
    std::optional<TRequest> FWaiting;
    std::unique_ptr<QThread> FThread;
    // Written by the worker, read once its thread has finished.
    std::unique_ptr<QTextDocument> FResult;
    bool FWanted = false;
};

} // namespace QV::Library
