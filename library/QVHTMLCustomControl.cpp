#include "library/QVHTMLCustomControl.h"

#include "library/QVHTMLPaint.h"
#include "platform/controls/PaintedWindow.h"

#include <QPainter>
#include <QTextDocument>
#include <QWidget>

namespace QV::Library {

TQVHTMLCustomControl::TQVHTMLCustomControl(Platform::TComponent* AOwner)
    : TWinControl(AOwner, new Platform::TPaintedWindow([this](QPainter& P) { Paint(P); })) {}

TQVHTMLCustomControl::~TQVHTMLCustomControl() = default;

void TQVHTMLCustomControl::SetNamedValue(const String& Name, const String& Value) {
    FValues.insert(Name, Value);
    HTMLChanged();
}

void TQVHTMLCustomControl::SetFont(const Platform::TFont& Value) {
    TWinControl::SetFont(Value);
    HTMLChanged();
}

void TQVHTMLCustomControl::HTMLChanged() {
    FDocumentValid = false;
    Invalidate();
}

QTextDocument& TQVHTMLCustomControl::Document() const {
    if (!FDocument)
        FDocument = std::make_unique<QTextDocument>();
    if (!FDocumentValid) {
        QVHTMLPrepareDocument(*FDocument, GetHTMLText(), FValues, Widget()->font());
        FDocumentValid = true;
    }
    return *FDocument;
}

String TQVHTMLCustomControl::RenderedText() const {
    return Document().toPlainText();
}

QColor TQVHTMLCustomControl::TextColor() const {
    return Widget()->palette().color(Widget()->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::WindowText);
}

void TQVHTMLCaptionControl::SetHTMLCaption(const TQVHTMLCaption& Value) {
    FCaption = Value;
    HTMLChanged();
}

} // namespace QV::Library
