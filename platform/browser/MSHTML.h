// The browser engine's document interfaces: an HTML document, its elements,
// and the command group and number of the engine's find dialog.
#pragma once

#include "platform/browser/ActiveX.h"

namespace Platform {

// An element of a loaded document. Failures raise EOleException.
class IHTMLElement : public IDispatch {
public:
    // lFlags 1 matches the name with case, 0 without.
    virtual void setAttribute(const String& strAttributeName, const OleVariant& AttributeValue,
                              qint32 lFlags = 1) = 0;
    virtual String innerHTML() = 0;
};

// An HTML document. Failures raise EOleException with the engine's text.
class IHTMLDocument2 : public IDispatch {
public:
    // The body element, or nullptr when the document has none.
    virtual std::shared_ptr<IHTMLElement> body() = 0;
    // Runs an editing command on the selection; true when the engine ran it.
    virtual bool execCommand(const String& cmdID, bool showUI, const OleVariant& value) = 0;
    // True when the command's state is on at the caret or selection.
    virtual bool queryCommandState(const String& cmdID) = 0;
};

// The browser control's own command group, and its find dialog in it.
inline const TGUID CGID_WebBrowser =
    TGUID(QStringLiteral("{ED016940-BD5B-11CF-BA4E-00C04FD70816}"));
constexpr quint32 HTMLID_FIND = 1;

constexpr quint32 OLECMDEXECOPT_DODEFAULT = 0;

} // namespace Platform
