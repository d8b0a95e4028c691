#include "platform/browser/HTMLDocument.h"

#include "platform/browser/BrowserPage.h"
#include "platform/browser/FindDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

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
        const bool Done = Call(FPage, FId,
                               QStringLiteral("return document.execCommand(args[0], args[1], "
                                              "args[2] === null ? undefined : String(args[2]));"),
                               {cmdID, showUI, EngineValue(Command, value)})
                              .toBool();
        FPage->CommandStatesChanged();
        return Done;
    }

    bool queryCommandState(const String& cmdID) override {
        return Call(FPage, FId, QStringLiteral("return document.queryCommandState(args[0]);"),
                    {cmdID})
            .toBool();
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
    QPointer<TBrowserPage> FPage;
    qint64 FId;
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
