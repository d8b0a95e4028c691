/*
 * Wraps Qt's application clipboard in a single shared object that keeps no state, so each call
 * sees the clipboard's current content.
 */
#include "platform/controls/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Platform {

bool TClipboard::HasFormat(int Format) const {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    if (!Data)
        return false;
    // Qt hands out text as Unicode whatever its source, so both text formats get the same answer.
    switch (Format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
        return Data->hasText();
    default:
        return false;
    }
}

String TClipboard::AsText() const {
    return QGuiApplication::clipboard()->text();
}

void TClipboard::SetAsText(const String& Value) {
    QGuiApplication::clipboard()->setText(Value);
}

void TClipboard::Clear() {
    QGuiApplication::clipboard()->clear();
}

TClipboard* Clipboard() {
    static TClipboard Instance;
    return &Instance;
}

} // namespace Platform
