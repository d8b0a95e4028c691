/*
 * Paints a bar of sections from left to right in one self-drawing window. That window gets a
 * function calling PaintSections, so a repaint walks the collection, draws each frame through the
 * Qt style and hands the inner rectangle to the virtual DrawSection. The control's setters store a
 * value and ask for a repaint; the collection's OnUpdate handler asks for one too. Section
 * positions are not stored: each is the sum of the widths before it.
 */
#include "platform/controls/HeaderControl.h"

#include "platform/controls/PaintedWindow.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionHeader>
#include <QWidget>

namespace Platform {

THeaderSection::THeaderSection(TCollection* ACollection) : TCollectionItem(ACollection) {}

void THeaderSection::SetText(const String& Value) {
    FText = Value;
    Changed();
}

void THeaderSection::SetWidth(int Value) {
    // A negative width becomes 0, so a section cannot pull the ones after it to the left.
    FWidth = std::max(0, Value);
    Changed();
}

String THeaderSection::DisplayName() const {
    return FText.isEmpty() ? TCollectionItem::DisplayName() : FText;
}

THeaderSections::THeaderSections(THeaderControl* AHeaderControl)
    : TCollection(THeaderSection::staticMetaObject, AHeaderControl) {}

THeaderSection* THeaderSections::Items(int Index) const {
    // The cast relies on the collection making its items from the THeaderSection meta-object
    // passed to its constructor.
    return static_cast<THeaderSection*>(TCollection::Items(Index));
}

THeaderSection* THeaderSections::Add() {
    return static_cast<THeaderSection*>(TCollection::Add());
}

THeaderControl::THeaderControl(TComponent* AOwner)
    : TWinControl(AOwner, new TPaintedWindow([this](QPainter& P) { PaintSections(P); })),
      FSections(new THeaderSections(this)) {
    FSections->OnUpdate = [this](TCollectionItem*) { Invalidate(); };
    SetHeight(24);
}

THeaderControl::~THeaderControl() = default;

void THeaderControl::SetImages(TImageList* Value) {
    FImages = Value;
    Invalidate();
}

void THeaderControl::SetCheckBoxes(bool Value) {
    FCheckBoxes = Value;
    Invalidate();
}

void THeaderControl::SetStyle(THeaderStyle Value) {
    FStyle = Value;
    Invalidate();
}

void THeaderControl::PaintSections(QPainter& P) {
    QWidget* W = Widget();
    int X = 0;
    for (int I = 0; I < FSections->Count(); ++I) {
        THeaderSection* Section = FSections->Items(I);
        const QRect Rect(X, 0, Section->Width(), W->height());
        QStyleOptionHeader Opt;
        Opt.initFrom(W);
        Opt.rect = Rect;
        Opt.section = I;
        if (FStyle == hsFlat)
            Opt.state &= ~QStyle::State_Raised;
        W->style()->drawControl(QStyle::CE_HeaderSection, &Opt, &P, W);
        // A first section 50 wide leaves 42 pixels for content, from x 4 to 45; a 16 pixel check
        // box then moves the left edge to 24 and leaves 22.
        QRect Content = Rect.adjusted(4, 0, -4, 0);
        if (FCheckBoxes) {
            QStyleOptionButton Box;
            Box.initFrom(W);
            const int Size = W->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, W);
            Box.rect = QRect(Content.left(), Content.center().y() - Size / 2, Size, Size);
            Box.state |= QStyle::State_Off;
            W->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &Box, &P, W);
            Content.setLeft(Content.left() + Size + 4);
        }
        // Keeps the clip, and any pen or font an override of DrawSection sets, from reaching the
        // next section.
        P.save();
        P.setClipRect(Content);
        DrawSection(P, Section, Content);
        P.restore();
        X += Section->Width();
    }
    // X is now the sum of all widths: sections of 50 and 70 in a bar 200 wide leave 80 pixels from
    // x 120.
    if (X < W->width()) {
        QStyleOptionHeader Rest;
        Rest.initFrom(W);
        Rest.rect = QRect(X, 0, W->width() - X, W->height());
        W->style()->drawControl(QStyle::CE_HeaderEmptyArea, &Rest, &P, W);
    }
    // A bar without sections would show nothing where it stands.
    if (FSections->Count() == 0) {
        P.save();
        P.setPen(QPen(W->palette().color(QPalette::Dark), 1, Qt::DashLine));
        P.drawRect(W->rect().adjusted(0, 0, -1, -1));
        P.restore();
    }
}

void THeaderControl::DrawSection(QPainter& P, THeaderSection* Section, const QRect& Rect) {
    P.drawText(Rect, Qt::AlignLeft | Qt::AlignVCenter, Section->Text());
}

} // namespace Platform
