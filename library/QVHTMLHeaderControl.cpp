/*
 * Maps a header's sections to lines of HTML and back, and draws each section's text with the named
 * values held here. Nothing rendered is kept: DrawSection passes the HTML to the renderer at each
 * draw, so a new named value needs only a repaint.
 */
#include "library/QVHTMLHeaderControl.h"

#include "library/QVHTMLPaint.h"

#include <QWidget>

namespace QV::Library {

TQVHTMLHeaderControl::TQVHTMLHeaderControl(Platform::TComponent* AOwner) : THeaderControl(AOwner) {
    SetBounds(0, 0, 240, 24);
}

String TQVHTMLHeaderControl::GetHTMLText() const {
    Platform::TStringList Lines;
    for (int I = 0; I < Sections()->Count(); ++I)
        Lines.Add(Sections()->Items(I)->Text());
    return Lines.Text();
}

void TQVHTMLHeaderControl::SetHTMLText(const String& Value) {
    const QStringList Lines = Platform::SplitLines(Value);
    // Sections are removed and added at the end, so those that remain keep their objects and only
    // their text changes. Going from three sections to five lines adds two before the texts are
    // set.
    while (Sections()->Count() > Lines.size())
        Sections()->Delete(Sections()->Count() - 1);
    while (Sections()->Count() < Lines.size())
        Sections()->Add();
    for (int I = 0; I < Lines.size(); ++I)
        Sections()->Items(I)->SetText(Lines[I]);
}

void TQVHTMLHeaderControl::SetNamedValue(const String& Name, const String& Value) {
    FValues.insert(Name, Value);
    Invalidate();
}

void TQVHTMLHeaderControl::DrawSection(QPainter& P, Platform::THeaderSection* Section,
                                       const QRect& Rect) {
    QVHTMLDraw(P, Section->Text(), FValues, Widget()->font(), Rect,
               Qt::AlignLeft | Qt::AlignVCenter, Widget()->palette().color(QPalette::ButtonText));
}

} // namespace QV::Library
