/*
 * Keeps one shared count, so the browser engine runs from the first successful initialization
 * until the last is undone.
 */
#include "platform/browser/ActiveX.h"

#include "platform/browser/WebEngineRuntime.h"

#include <QCoreApplication>

namespace Platform {
namespace {

int& InitCount() {
    static int Count = 0;
    return Count;
}

} // namespace

HRESULT OleInitialize(void*) {
    if (!QCoreApplication::instance())
        return E_FAIL;
    if (InitCount()++ > 0)
        return S_FALSE;
    WebEngineRuntime::Start();
    return S_OK;
}

void OleUninitialize() {
    // The zero test comes first, so a surplus call cannot make the count negative.
    if (InitCount() == 0 || --InitCount() > 0)
        return;
    WebEngineRuntime::Stop();
}

} // namespace Platform
