#include "library/QVHTMLCaption.h"

namespace QV::Library {
namespace {

// Captions convert to and from plain strings, so that generic string
// editing (QVariant::toString, QMetaProperty::write) works on them.
void RegisterCaptionType() {
    QMetaType::registerConverter<TQVHTMLCaption, QString>(
        [](const TQVHTMLCaption& C) { return QString(C); });
    QMetaType::registerConverter<QString, TQVHTMLCaption>(
        [](const QString& S) { return TQVHTMLCaption(S); });
}
Q_CONSTRUCTOR_FUNCTION(RegisterCaptionType)

} // namespace

TQVHTMLCaption::TQVHTMLCaption() = default;

TQVHTMLCaption::TQVHTMLCaption(const Platform::String& Value) : Platform::String(Value) {}

} // namespace QV::Library
