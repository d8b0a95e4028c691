#include "library/QVHTMLView.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>

namespace QV::Library {

TQVHTMLView::TQVHTMLView(Platform::TComponent* AOwner)
    : TWinControl(AOwner, new QTextBrowser), FLines(std::make_unique<TQVHTMLStrings>()),
      FBackground(std::make_unique<TQVHTMLBackgroundRender>(
          [this](std::unique_ptr<QTextDocument> Document) { ShowRendered(std::move(Document)); })) {
    FLines->OnChange = [this](Platform::TObject*) {
        if (FSettingLines)
            return;
        FHTML = FLines->Text();
        Render();
    };
    Browser()->setOpenLinks(false);
    Browser()->setOpenExternalLinks(false);
    Browser()->setUndoRedoEnabled(false);
}

TQVHTMLView::~TQVHTMLView() = default;

QTextBrowser* TQVHTMLView::Browser() const {
    return static_cast<QTextBrowser*>(Widget());
}

// A new text is shown from its top: the browser's caret goes to the start,
// or the browser would scroll to where the rendering left it (the end) once
// it is shown.
void TQVHTMLView::Render() {
    FBackground->Cancel();
    QVHTMLRenderInto(*Browser()->document(), FHTML, FValues);
    Browser()->setTextCursor(QTextCursor(Browser()->document()));
    Browser()->verticalScrollBar()->setValue(0);
    FitTextToPage();
}

void TQVHTMLView::SetHTMLText(const String& Value) {
    SetSource(Value);
    Render();
}

// The text is kept as given; the lines follow it without echoing back. A
// refresh on its way is overtaken.
void TQVHTMLView::SetSource(const String& Value) {
    FBackground->Cancel();
    FHTML = Value;
    const QScopedValueRollback<bool> Guard(FSettingLines, true);
    FLines->SetText(Value);
}

void TQVHTMLView::RefreshHTMLText(const String& Value) {
    if (Value == FHTML)
        return;
    SetSource(Value);
    FBackground->Start(FHTML, FValues, Browser()->document()->defaultFont());
}

bool TQVHTMLView::Refreshing() const {
    return FBackground->Busy();
}

// A new document starts at the top and Qt lays it out in steps, reporting its
// growing size later: the part down to the old place is laid out now and the
// scroll bar is let reach it, so that the first paint is already there; a
// shorter text gets its own range with Qt's next report.
void TQVHTMLView::ShowRendered(std::unique_ptr<QTextDocument> Document) {
    QScrollBar* Vertical = Browser()->verticalScrollBar();
    QScrollBar* Horizontal = Browser()->horizontalScrollBar();
    const int Top = Vertical->value();
    const int Left = Horizontal->value();
    // Qt deletes the browser's first document itself, the ones given to it not.
    const QPointer<QTextDocument> Old = Browser()->document();
    Document->setParent(Browser());
    Browser()->setDocument(Document.release());
    delete Old.data();
    Browser()->document()->documentLayout()->hitTest(
        QPointF(0, Top + Browser()->viewport()->height()), Qt::FuzzyHit);
    Vertical->setMaximum(std::max(Vertical->maximum(), Top));
    Vertical->setValue(Top);
    Horizontal->setValue(Left);
    FitTextToPage();
}

void TQVHTMLView::SetNamedValue(const String& Name, const String& Value) {
    const auto Old = FValues.constFind(Name);
    if (Old != FValues.cend() && *Old == Value)
        return;
    FValues.insert(Name, Value);
    Render();
}

void TQVHTMLView::SetWordWrap(bool Value) {
    FWordWrap = Value;
    Browser()->setLineWrapMode(Value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TQVHTMLView::SetBorderNone() {
    Browser()->setFrameShape(QFrame::NoFrame);
}

void TQVHTMLView::SetTransparent(bool Value) {
    Browser()->viewport()->setAutoFillBackground(!Value);
}

void TQVHTMLView::SetGradient(TColor StartColor, TColor EndColor) {
    FGradientStart = StartColor;
    FGradientEnd = EndColor;
}

void TQVHTMLView::SetColor(TColor Value) {
    TWinControl::SetColor(Value);
    QPalette P = Browser()->palette();
    P.setColor(QPalette::Base, Platform::ToQColor(Value));
    Browser()->setPalette(P);
}

void TQVHTMLView::SetFontColor(TColor Value) {
    FFontColor = Value;
    FitTextToPage();
}

void TQVHTMLView::SysColorsChanged() {
    TWinControl::SysColorsChanged();
    SetColor(Color());
    FitTextToPage();
}

// Links get the same care: a light blue for a dark page, a dark blue for a
// light one.
void TQVHTMLView::FitTextToPage() {
    using namespace Platform;
    TColor Text = FFontColor;
    TColor Link = ColorToRGB(clHotLight);
    const QBrush Page = Browser()->document()->rootFrame()->frameFormat().background();
    if (Page.style() == Qt::SolidPattern) {
        const TColor Back = FromQColor(Page.color());
        const bool LightPage = ContrastRatio(clBlack, Back) >= ContrastRatio(clWhite, Back);
        if (ContrastRatio(Text, Back) < 4.5)
            Text = LightPage ? clBlack : clWhite;
        if (ContrastRatio(Link, Back) < 4.5)
            Link = LightPage ? RGB(0x06, 0x45, 0xAD) : RGB(0x8A, 0xB4, 0xF8);
    }
    QPalette P = Browser()->palette();
    P.setColor(QPalette::Text, ToQColor(Text));
    P.setColor(QPalette::Link, ToQColor(Link));
    Browser()->setPalette(P);
}

void TQVHTMLView::ShowNear(double Fraction) {
    QTextDocument* Doc = Browser()->document();
    const int Position =
        std::clamp(int(Fraction * (Doc->characterCount() - 1)), 0, Doc->characterCount() - 1);
    const QTextBlock Block = Doc->findBlock(Position);
    qreal Y = Doc->documentLayout()->blockBoundingRect(Block).top();
    if (const QTextLayout* Layout = Block.layout())
        if (const QTextLine Line = Layout->lineForTextPosition(Position - Block.position());
            Line.isValid())
            Y += Line.y();
    QScrollBar* Vertical = Browser()->verticalScrollBar();
    const int Top = std::max(0, int(Y) - Browser()->viewport()->height() / 2);
    Vertical->setMaximum(std::max(Vertical->maximum(), Top));
    Vertical->setValue(Top);
}

String TQVHTMLView::RenderedText() const {
    return Browser()->document()->toPlainText();
}

} // namespace QV::Library
