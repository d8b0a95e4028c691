// Labels that show an HTML caption: the plain label and the data-aware one,
// which names the data field whose value it shows at run time.
#pragma once

#include "library/QVHTMLCustomControl.h"

namespace QV::Library {

class TQVHTMLCustomLabel : public TQVHTMLCaptionControl {
    Q_OBJECT
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
public:
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    void Paint(QPainter& P) override;

protected:
    explicit TQVHTMLCustomLabel(Platform::TComponent* AOwner);

private:
    bool FWordWrap = false;
};

class TQVHTMLLabel : public TQVHTMLCustomLabel {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TQVHTMLLabel(Platform::TComponent* AOwner);
};

class TQVHTMLDBLabel : public TQVHTMLCustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    Q_INVOKABLE explicit TQVHTMLDBLabel(Platform::TComponent* AOwner);
    String DataField() const { return FDataField; }
    void SetDataField(const String& Value);

private:
    String FDataField;
};

} // namespace QV::Library
