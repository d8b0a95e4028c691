// The component object model as the browser control's users see it: interface
// references, variants, command targets, and starting and stopping the OLE
// runtime (here: the browser engine) for the user-interface thread.
#pragma once

#include "platform/core/Classes.h"

#include <QUuid>
#include <QVariant>
#include <memory>

namespace Platform {

using TGUID = QUuid;
using OleVariant = QVariant;

// The root of the interfaces; an interface reference is a shared pointer, so
// the last reference releases the object on every path.
class IUnknown : public virtual TObject {};
class IDispatch : public virtual IUnknown {};

// A plain interface query: the interface, or nullptr when it is not supported.
template <class I, class From> std::shared_ptr<I> Supports(const std::shared_ptr<From>& Obj) {
    return std::dynamic_pointer_cast<I>(Obj);
}

// The checked query ("as"): raises EIntfCastError when the interface is missing.
template <class I, class From> std::shared_ptr<I> InterfaceCast(const std::shared_ptr<From>& Obj) {
    if (auto Result = std::dynamic_pointer_cast<I>(Obj))
        return Result;
    throw EIntfCastError(QStringLiteral("Interface not supported"));
}

constexpr HRESULT CO_E_NOTINITIALIZED = qint32(0x800401F0u);
constexpr HRESULT RPC_E_DISCONNECTED = qint32(0x80010108u);
constexpr HRESULT RPC_E_SERVERFAULT = qint32(0x80010105u);
constexpr HRESULT DISP_E_EXCEPTION = qint32(0x80020009u);
constexpr HRESULT OLECMDERR_E_NOTSUPPORTED = qint32(0x80040100u);
constexpr HRESULT OLECMDERR_E_UNKNOWNGROUP = qint32(0x80040104u);

// Commands sent to an object by group and number.
class IOleCommandTarget : public virtual IUnknown {
public:
    virtual HRESULT Exec(const TGUID* pguidCmdGroup, quint32 nCmdID, quint32 nCmdexecopt,
                         const OleVariant& vaIn, OleVariant* vaOut) = 0;
};

// Starts the runtime for this thread on the first call (S_OK) and counts the
// further calls (S_FALSE); the runtime stops when every call has been undone.
// The browser engine starts with it, so a Qt application must exist (E_FAIL
// without one).
HRESULT OleInitialize(void* pvReserved);
void OleUninitialize();

} // namespace Platform
