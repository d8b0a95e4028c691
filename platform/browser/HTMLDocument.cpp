#include "platform/browser/HTMLDocument.h"

#include "platform/browser/BrowserPage.h"
#include "platform/browser/FindDialog.h"

#include "platform/controls/TestSeam.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>
#include <optional>

namespace Platform {
namespace {

// Every object handed out is bound to the document it came from: the
// document's isolated world carries its number and the element references.
// A call on an object whose document has since been replaced fails as a
// disconnected object instead of reaching into the new document.
QVariant Call(const QPointer<TBrowserPage>& Page, qint64 DocId, const QString& Body,
              const QVariantList& Args = {}) {
    if (!Page)
        throw EOleException(QStringLiteral("The browser control has been freed"),
                            RPC_E_DISCONNECTED);
    const QString Script =
        QStringLiteral(R"((() => {
  const qv = globalThis.__qvDocument;
  if (!qv || qv.id !== %1)
    return {stale: true};
  const refs = qv.refs;
  const args = %2;
  try {
    const value = (() => { %3 })();
    return {ok: true, value: value === undefined ? null : value};
  } catch (e) {
    return {error: String(e && e.message || e)};
  }
})())")
            .arg(DocId)
            .arg(QString::fromUtf8(
                QJsonDocument(QJsonArray::fromVariantList(Args)).toJson(QJsonDocument::Compact)))
            .arg(Body);
    const QVariantMap Result = Page->Evaluate(Script).toMap();
    if (Result.value(QStringLiteral("stale")).toBool())
        throw EOleException(QStringLiteral("The object invoked has disconnected from its clients"),
                            RPC_E_DISCONNECTED);
    if (Result.contains(QStringLiteral("error")))
        throw EOleException(Result.value(QStringLiteral("error")).toString(), DISP_E_EXCEPTION);
    if (!Result.value(QStringLiteral("ok")).toBool())
        throw EOleException(QStringLiteral("The document gave no answer"), RPC_E_SERVERFAULT);
    return Result.value(QStringLiteral("value"));
}

class THTMLElement : public IHTMLElement {
public:
    THTMLElement(QPointer<TBrowserPage> Page, qint64 DocId, int Ref)
        : FPage(std::move(Page)), FDocId(DocId), FRef(Ref) {}

    void setAttribute(const String& strAttributeName, const OleVariant& AttributeValue,
                      qint32 lFlags) override {
        // Without the case flag an existing attribute of any case is reused;
        // a new one is written in lower case, as HTML spells attributes.
        Call(FPage, FDocId, QStringLiteral(R"(
  const [ref, name, value, flags] = args;
  const el = refs[ref];
  let target = name;
  if (!(flags & 1)) {
    const hit = Array.from(el.attributes).find(a => a.name.toLowerCase() === name.toLowerCase());
    target = hit ? hit.name : name.toLowerCase();
  }
  el.setAttribute(target, String(value));)"),
             {FRef, strAttributeName, AttributeValue, lFlags});
    }

    String innerHTML() override {
        return Call(FPage, FDocId, QStringLiteral("return refs[args[0]].innerHTML;"), {FRef})
            .toString();
    }

private:
    QPointer<TBrowserPage> FPage;
    qint64 FDocId;
    int FRef;
};

// The engine's editing commands as the system names them, mapped onto
// Chromium: clipboard and undo go through the page's own actions (a script
// may not touch the clipboard), and colours in the platform layout
// 0x00BBGGRR become CSS colours.
struct TEditAction {
    const char* Command;
    QWebEnginePage::WebAction Action;
};
constexpr TEditAction EditActions[] = {
    {"cut", QWebEnginePage::Cut},     {"copy", QWebEnginePage::Copy},
    {"paste", QWebEnginePage::Paste}, {"undo", QWebEnginePage::Undo},
    {"redo", QWebEnginePage::Redo},   {"selectall", QWebEnginePage::SelectAll},
};

// The engine's dialog for a link target. An empty target is no link.
std::optional<String> AskLink(TBrowserPage* Page) {
    std::optional<String> Url;
    if (TestSeam::HasLinkAnswer()) {
        Url = TestSeam::TakeLinkAnswer();
    } else {
        bool Ok = false;
        const String Text =
            QInputDialog::getText(Page->View(), QStringLiteral("Hyperlink"), QStringLiteral("URL:"),
                                  QLineEdit::Normal, QStringLiteral("http://"), &Ok);
        if (Ok)
            Url = Text;
    }
    if (Url && Url->trimmed().isEmpty())
        Url.reset();
    return Url;
}

// The engine's dialog for an image: a local file, which the document shows
// by its file address.
std::optional<String> AskImage(TBrowserPage* Page) {
    std::optional<String> FileName;
    if (TestSeam::HasImageAnswer()) {
        FileName = TestSeam::TakeImageAnswer();
    } else {
        const String Chosen = QFileDialog::getOpenFileName(
            Page->View(), QStringLiteral("Image"), QString(),
            QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.svg);;All files (*)"));
        if (!Chosen.isEmpty())
            FileName = Chosen;
    }
    if (!FileName || FileName->isEmpty())
        return std::nullopt;
    return QUrl::fromLocalFile(QFileInfo(*FileName).absoluteFilePath()).toString();
}

OleVariant EngineValue(const String& Command, const OleVariant& Value) {
    const bool Colour = Command == QLatin1String("forecolor") ||
                        Command == QLatin1String("backcolor") ||
                        Command == QLatin1String("hilitecolor");
    if (!Colour || Value.typeId() == QMetaType::QString)
        return Value;
    const quint32 BGR = quint32(Value.toInt());
    return QStringLiteral("#%1%2%3")
        .arg(BGR & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((BGR >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((BGR >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

class THTMLDocument : public IHTMLDocument2, public IOleCommandTarget {
public:
    THTMLDocument(QPointer<TBrowserPage> Page, qint64 Id) : FPage(std::move(Page)), FId(Id) {}

    std::shared_ptr<IHTMLElement> body() override {
        const QVariant Ref = Call(FPage, FId, QStringLiteral(R"(
  const b = document.body;
  if (!b)
    return -1;
  refs.push(b);
  return refs.length - 1;)"));
        if (Ref.toInt() < 0)
            return nullptr;
        return std::make_shared<THTMLElement>(FPage, FId, Ref.toInt());
    }

    bool execCommand(const String& cmdID, bool showUI, const OleVariant& value) override {
        const String Command = cmdID.toLower();
        if (showUI &&
            (Command == QLatin1String("createlink") || Command == QLatin1String("insertimage"))) {
            // The dialog is for this document only.
            Call(FPage, FId, QStringLiteral("return true;"));
            const std::optional<String> Answer =
                Command == QLatin1String("createlink") ? AskLink(FPage) : AskImage(FPage);
            if (!Answer)
                return false;
            return RunCommand(cmdID, *Answer);
        }
        for (const TEditAction& A : EditActions) {
            if (Command == QLatin1String(A.Command)) {
                // The page's action works on whatever document is shown; the
                // call on a replaced document must still fail.
                Call(FPage, FId, QStringLiteral("return true;"));
                FPage->triggerAction(A.Action);
                FPage->CommandStatesChanged();
                return true;
            }
        }
        return RunCommand(cmdID, EngineValue(Command, value));
    }

    // A document that has been replaced has no selection any more, so no
    // state of it is on. State reports race with navigations (a report of
    // the old page is read while the new one arrives); they must not fail.
    bool queryCommandState(const String& cmdID) override {
        try {
            const String Command = cmdID.toLower();
            if (!StateCommands().contains(Command))
                return Call(FPage, FId,
                            QStringLiteral("return document.queryCommandState(args[0]);"), {cmdID})
                    .toBool();
            // The tool bar's states are read together: one call instead of
            // one per button, and all of them from the same moment.
            const quint64 Generation = FPage ? FPage->StatesGeneration() : 0;
            if (FStates.isEmpty() || FStatesGeneration != Generation) {
                FStates = Call(FPage, FId,
                               QStringLiteral("return Object.fromEntries(args[0].map("
                                              "c => [c, document.queryCommandState(c)]));"),
                               {QVariant(StateCommands())})
                              .toMap();
                FStatesGeneration = Generation;
            }
            return FStates.value(Command).toBool();
        } catch (const EOleException& E) {
            if (E.ErrorCode() != RPC_E_DISCONNECTED || !FPage || FPage->RendererGone())
                throw;
            return false;
        }
    }

    HRESULT Exec(const TGUID* pguidCmdGroup, quint32 nCmdID, quint32, const OleVariant&,
                 OleVariant*) override {
        if (!pguidCmdGroup || *pguidCmdGroup != CGID_WebBrowser)
            return OLECMDERR_E_UNKNOWNGROUP;
        if (nCmdID != HTMLID_FIND)
            return OLECMDERR_E_NOTSUPPORTED;
        if (!FPage)
            return RPC_E_DISCONNECTED;
        FPage->FindDialog()->Execute();
        return S_OK;
    }

private:
    // The engine's own dialogs never show from a script, so the value
    // always comes with the command.
    bool RunCommand(const String& cmdID, const OleVariant& value) {
        const bool Done = Call(FPage, FId,
                               QStringLiteral("return document.execCommand(args[0], false, "
                                              "args[1] === null ? undefined : String(args[1]));"),
                               {cmdID, value})
                              .toBool();
        FPage->CommandStatesChanged();
        return Done;
    }

    // The commands whose states a tool bar shows.
    static const QStringList& StateCommands() {
        static const QStringList Commands = {QStringLiteral("bold"),
                                             QStringLiteral("italic"),
                                             QStringLiteral("underline"),
                                             QStringLiteral("strikethrough"),
                                             QStringLiteral("justifyleft"),
                                             QStringLiteral("justifycenter"),
                                             QStringLiteral("justifyright"),
                                             QStringLiteral("justifyfull"),
                                             QStringLiteral("insertorderedlist"),
                                             QStringLiteral("insertunorderedlist"),
                                             QStringLiteral("subscript"),
                                             QStringLiteral("superscript")};
        return Commands;
    }

    QPointer<TBrowserPage> FPage;
    qint64 FId;
    QVariantMap FStates;
    quint64 FStatesGeneration = 0;
};

// A document the engine shows with another viewer (text, image, ...).
class TOtherDocument : public IDispatch {};

} // namespace

std::shared_ptr<IDispatch> CurrentDocument(TBrowserPage* Page) {
    static qint64 LastId = 0;
    const QVariantMap Answer = Page->Evaluate(QStringLiteral(R"((() => {
  if (!globalThis.__qvDocument)
    globalThis.__qvDocument = {id: %1, refs: []};
  return {id: globalThis.__qvDocument.id, type: document.contentType};
})())")
                                                  .arg(++LastId))
                                   .toMap();
    const QString Type = Answer.value(QStringLiteral("type")).toString();
    if (Type != QLatin1String("text/html") && Type != QLatin1String("application/xhtml+xml"))
        return std::make_shared<TOtherDocument>();
    return std::make_shared<THTMLDocument>(Page, Answer.value(QStringLiteral("id")).toLongLong());
}

} // namespace Platform
