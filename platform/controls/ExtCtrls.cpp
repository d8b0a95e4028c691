#include "platform/controls/ExtCtrls.h"

#include "platform/controls/PaintedWindow.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace Platform {

class TSplitterWindow : public QWidget {
public:
    explicit TSplitterWindow(TSplitter* Owner) : FOwner(Owner) { setCursor(Qt::SplitHCursor); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        FOwner->Paint(P);
    }
    void mousePressEvent(QMouseEvent* E) override {
        FTarget = FOwner->Target();
        FStartX = E->globalPosition().toPoint().x();
        FStartWidth = FTarget ? FTarget->Width() : 0;
    }
    void mouseMoveEvent(QMouseEvent* E) override {
        if (!FTarget || !(E->buttons() & Qt::LeftButton))
            return;
        const int Delta = E->globalPosition().toPoint().x() - FStartX;
        const int Sign = FTarget->Align() == TAlign::alRight ? -1 : 1;
        FTarget->SetWidth(std::max(FOwner->MinSize(), FStartWidth + Sign * Delta));
    }
    void mouseReleaseEvent(QMouseEvent*) override { FTarget = nullptr; }

private:
    TSplitter* FOwner;
    TControl* FTarget = nullptr;
    int FStartX = 0;
    int FStartWidth = 0;
};

namespace {

void PaintShape(const TShape& Shape, QPainter& P) {
    const QRect R = Shape.Widget()->rect();
    P.fillRect(R, ToQColor(Shape.BrushColor()));
    if (Shape.PenWidth() > 0) {
        P.setPen(QPen(ToQColor(Shape.PenColor()), Shape.PenWidth()));
        P.drawRect(R.adjusted(0, 0, -1, -1));
    }
}

} // namespace

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, new QFrame) {
    static_cast<QFrame*>(Widget())->setFrameShape(QFrame::StyledPanel);
}

void TPanel::SetBevelNone() {
    static_cast<QFrame*>(Widget())->setFrameShape(QFrame::NoFrame);
}

TSplitter::TSplitter(TComponent* AOwner) : TControl(AOwner, new TSplitterWindow(this)) {
    SetAlign(TAlign::alLeft);
    SetWidth(3);
}

void TSplitter::Paint(QPainter& P) {
    if (!OnPaint)
        return;
    FCanvas = &P;
    RunGuarded([this] { OnPaint(this); });
    FCanvas = nullptr;
}

TControl* TSplitter::Target() const {
    if (!Parent())
        return nullptr;
    TControl* Found = nullptr;
    for (TControl* C : Parent()->Controls()) {
        if (C == this)
            return Found;
        if (C->Align() == Align() && C->Visible())
            Found = C;
    }
    return nullptr;
}

TShape::TShape(TComponent* AOwner)
    : TControl(AOwner, new TPaintedWindow([this](QPainter& P) { PaintShape(*this, P); })) {}

void TShape::SetBrushColor(TColor Value) {
    FBrushColor = Value;
    Invalidate();
}

void TShape::SetPenColor(TColor Value) {
    FPenColor = Value;
    Invalidate();
}

void TShape::SetPen(TColor Color, int Width) {
    FPenColor = Color;
    FPenWidth = Width;
    Invalidate();
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(new QTimer(this)) {
    QObject::connect(FTimer, &QTimer::timeout, this, [this] {
        if (OnTimer)
            TControl::RunGuarded([this] { OnTimer(this); });
    });
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int Value) {
    FInterval = Value;
    Restart();
}

void TTimer::SetEnabled(bool Value) {
    FEnabled = Value;
    Restart();
}

void TTimer::Restart() {
    FTimer->stop();
    if (FEnabled && FInterval > 0)
        FTimer->start(FInterval);
}

} // namespace Platform
