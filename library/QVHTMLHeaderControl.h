// The platform's header control with every section's text drawn as HTML.
#pragma once

#include "library/QVHTMLControl.h"
#include "library/QVHTMLRender.h"
#include "platform/controls/HeaderControl.h"

namespace QV::Library {

class TQVHTMLHeaderControl : public Platform::THeaderControl, public IQVHTMLControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQVHTMLHeaderControl(Platform::TComponent* AOwner);

    // The HTML text of a header is its sections' texts, one line each;
    // setting it adds or removes sections to match the lines.
    String GetHTMLText() const override;
    void SetHTMLText(const String& Value) override;
    void SetNamedValue(const String& Name, const String& Value) override;

protected:
    void DrawSection(QPainter& P, Platform::THeaderSection* Section, const QRect& Rect) override;

private:
    TQVNamedValues FValues;
};

} // namespace QV::Library
