// The data-aware HTML view: a view that names the data field whose HTML it
// shows at run time; at design time it shows its own HTML lines.
#pragma once

#include "library/QVHTMLView.h"

namespace QV::Library {

class TQVHTMLDBView : public TQVHTMLView {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    Q_INVOKABLE explicit TQVHTMLDBView(Platform::TComponent* AOwner);
    String DataField() const { return FDataField; }
    void SetDataField(const String& Value) { FDataField = Value; }

private:
    String FDataField;
};

} // namespace QV::Library
