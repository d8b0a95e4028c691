#include "library/QVHTMLComboBox.h"

#include "library/QVHTMLPaint.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QWidget>

namespace QV::Library {

TQVHTMLComboBox::TQVHTMLComboBox(Platform::TComponent* AOwner)
    : TQVHTMLCustomControl(AOwner), FItems(std::make_unique<TQVHTMLStrings>()) {
    FItems->OnChange = [this](Platform::TObject*) {
        if (FItemIndex >= FItems->Count())
            FItemIndex = -1;
        HTMLChanged();
    };
    SetBounds(0, 0, 145, 24);
}

TQVHTMLComboBox::~TQVHTMLComboBox() = default;

void TQVHTMLComboBox::SetItemIndex(int Value) {
    FItemIndex = Value < 0 || Value >= FItems->Count() ? -1 : Value;
    Invalidate();
}

void TQVHTMLComboBox::Paint(QPainter& P) {
    QWidget* W = Widget();
    QStyleOptionComboBox Opt;
    Opt.initFrom(W);
    Opt.editable = false;
    W->style()->drawComplexControl(QStyle::CC_ComboBox, &Opt, &P, W);
    if (FItemIndex < 0)
        return;
    const QRect Field =
        W->style()->subControlRect(QStyle::CC_ComboBox, &Opt, QStyle::SC_ComboBoxEditField, W);
    QVHTMLDraw(P, FItems->Get(FItemIndex), NamedValues(), W->font(), Field,
               Qt::AlignLeft | Qt::AlignVCenter, W->palette().color(QPalette::ButtonText));
}

} // namespace QV::Library
