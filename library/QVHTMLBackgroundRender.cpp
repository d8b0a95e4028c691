#include "library/QVHTMLBackgroundRender.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QThread>

namespace QV::Library {

TQVHTMLBackgroundRender::TQVHTMLBackgroundRender(TDone Done) : FDone(std::move(Done)) {}

TQVHTMLBackgroundRender::~TQVHTMLBackgroundRender() {
    if (FThread)
        FThread->wait();
}

void TQVHTMLBackgroundRender::Start(const String& Html, const TQVNamedValues& Values,
                                    const QFont& Font) {
    TRequest Request{Html, Values, Font};
    FWanted = true;
    if (FThread)
        FWaiting = std::move(Request);
    else
        Run(std::move(Request));
}

void TQVHTMLBackgroundRender::Cancel() {
    FWanted = false;
    FWaiting.reset();
}

// The worker builds a document that belongs to no one and hands it over to
// the owner's thread before it ends; the owner reads it when told the thread
// has finished.
void TQVHTMLBackgroundRender::Run(TRequest Request) {
    QThread* Owner = thread();
    FThread.reset(QThread::create([this, Owner, Request = std::move(Request)] {
        auto Document = std::make_unique<QTextDocument>();
        Document->setUndoRedoEnabled(false);
        Document->setDefaultFont(Request.Font);
        QVHTMLRenderInto(*Document, Request.Html, Request.Values);
        Document->moveToThread(Owner);
        FResult = std::move(Document);
    }));
    connect(FThread.get(), &QThread::finished, this, [this] { Finished(); });
    FThread->start();
}

void TQVHTMLBackgroundRender::Finished() {
    FThread->wait();
    FThread.reset();
    std::unique_ptr<QTextDocument> Result = std::move(FResult);
    if (FWaiting) {
        TRequest Next = std::move(*FWaiting);
        FWaiting.reset();
        Run(std::move(Next));
    } else if (std::exchange(FWanted, false)) {
        FDone(std::move(Result));
    }
}

} // namespace QV::Library
