// Labels that show an HTML caption: the plain label and the data-aware one,
// which names the data field whose value it shows at run time.
#pragma once

#include "library/QVHTMLCustomControl.h"

namespace QV::Library {

// With AutoSize the label fits its text: its size when the text is on one
// line, its height at the width it has when WordWrap is on.
class TQVHTMLCustomLabel : public TQVHTMLCaptionControl {
    Q_OBJECT
    // The caption again, so that writing it through the property resizes.
    Q_PROPERTY(QV::Library::TQVHTMLCaption Caption READ HTMLCaption WRITE SetHTMLCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
public:
    void SetHTMLCaption(const TQVHTMLCaption& Value);
    void SetCaption(const String& Value) override { SetHTMLCaption(Value); }
    void SetHTMLText(const String& Value) override { SetHTMLCaption(Value); }
    void SetFont(const Platform::TFont& Value) override;
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    void Paint(QPainter& P) override;
    // The target of the link at Point of the window, empty where there is none.
    String LinkAt(QPoint Point) const;
Q_SIGNALS:
    // A click on a link; the pointer shows a hand over one.
    void LinkClicked(const QString& Target);

protected:
    explicit TQVHTMLCustomLabel(Platform::TComponent* AOwner);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void AdjustBounds();

    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FAdjusting = false;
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
