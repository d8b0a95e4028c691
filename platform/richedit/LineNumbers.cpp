#include "platform/richedit/LineNumbers.h"

#include "platform/richedit/RichEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>

namespace Platform {
namespace Internal {

constexpr int PaddingLeft = 8;
constexpr int PaddingRight = 4;

// The margin's window: it paints through its control, and the wheel over it
// scrolls the text beside it.
class TLineNumbersWindow : public QWidget {
public:
    TLineNumbersWindow(std::function<void(QPainter&)> Paint, std::function<QWidget*()> Text)
        : FPaint(std::move(Paint)), FText(std::move(Text)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter P(this);
        TControl::RunGuarded([&] { FPaint(P); });
    }
    void wheelEvent(QWheelEvent* Event) override {
        if (QWidget* Text = FText())
            QApplication::sendEvent(Text, Event);
    }

private:
    std::function<void(QPainter&)> FPaint;
    std::function<QWidget*()> FText;
};

int Digits(int Count) {
    int N = 1;
    for (; Count >= 10; Count /= 10)
        ++N;
    return N;
}

} // namespace Internal

TLineNumbers::TLineNumbers(TComponent* AOwner)
    : TControl(AOwner, new Internal::TLineNumbersWindow([this](QPainter& P) { Paint(P); },
                                                        [this]() -> QWidget* {
                                                            return TextEditor()
                                                                       ? TextEditor()->viewport()
                                                                       : nullptr;
                                                        })) {
    SetColor(clWindow);
}

TLineNumbers::~TLineNumbers() {
    Detach();
}

QTextEdit* TLineNumbers::TextEditor() const {
    return FEdit ? FEdit->Editor() : nullptr;
}

void TLineNumbers::SetEdit(TRichEdit* Value) {
    Detach();
    FEdit = Value;
    Attach();
}

// Everything that moves a paragraph's first line only asks for a repaint,
// which costs what is in view; the width changes with the number of digits.
void TLineNumbers::Attach() {
    QTextEdit* E = TextEditor();
    if (!E)
        return;
    FDocument = E->document();
    auto Repaint = [this] { Refresh(); };
    FConnections = {
        connect(E->verticalScrollBar(), &QScrollBar::valueChanged, this, Repaint),
        connect(FDocument->documentLayout(), &QAbstractTextDocumentLayout::update, this, Repaint),
        connect(FDocument, &QTextDocument::blockCountChanged, this, [this] { UpdateWidth(); }),
        connect(E, &QTextEdit::cursorPositionChanged, this, [this] { CaretMoved(); }),
    };
    FWatchedEditor = E;
    FWatchedViewport = E->viewport();
    FWatchedEditor->installEventFilter(this);
    FWatchedViewport->installEventFilter(this);
    FCurrentLine = CurrentLine();
    UpdateWidth();
    Refresh();
}

void TLineNumbers::Detach() {
    for (const QMetaObject::Connection& C : FConnections)
        disconnect(C);
    FConnections.clear();
    // The form may have taken the edit's windows down before this control.
    for (QWidget* Watched : {FWatchedEditor.data(), FWatchedViewport.data()})
        if (Watched)
            Watched->removeEventFilter(this);
    FDocument = nullptr;
}

// The edit's window gets a new document when it is made anew; the margin
// notices at the next paint of the text and follows the new one.
bool TLineNumbers::eventFilter(QObject* Watched, QEvent* Event) {
    if (FEdit && Watched && (Watched == FWatchedViewport || Watched == FWatchedEditor)) {
        switch (Event->type()) {
        case QEvent::Paint:
            if (FEdit->Editor()->document() != FDocument)
                SetEdit(FEdit);
            break;
        case QEvent::Resize:
        case QEvent::Move:
            Refresh();
            break;
        case QEvent::FontChange:
            UpdateWidth();
            Refresh();
            break;
        default:
            break;
        }
    }
    return TControl::eventFilter(Watched, Event);
}

// Only asks for a paint, and only while the margin's window exists.
void TLineNumbers::Refresh() {
    if (QWidget* Window = Widget())
        Window->update();
}

// A new width narrows or widens the text beside the margin, and Qt then lays
// out the whole text down to the view anew, which takes seconds at ten
// megabytes. So the margin keeps room for one digit more than the numbers
// need: crossing into another digit (an Enter at line 99,999, a paste that
// doubles the text) leaves it as it is, and it narrows only once two digits
// are spare.
void TLineNumbers::UpdateWidth() {
    if (!TextEditor() || !Widget())
        return;
    const QTextDocument* Document = TextEditor()->document();
    const int Needed = Internal::Digits(Document->blockCount());
    if (FDigits >= Needed && FDigits <= Needed + 2 && FFont == Document->defaultFont())
        return;
    FDigits = Needed + 1;
    FFont = Document->defaultFont();
    const QFontMetrics Metrics(FFont);
    SetWidth(Internal::PaddingLeft + Metrics.horizontalAdvance(QString(FDigits, u'9')) +
             Internal::PaddingRight);
}

void TLineNumbers::CaretMoved() {
    const int Line = CurrentLine();
    if (Line != FCurrentLine) {
        FCurrentLine = Line;
        Refresh();
    }
}

void TLineNumbers::SetNumberColor(TColor Value) {
    FNumberColor = Value;
    Invalidate();
}

void TLineNumbers::SetCurrentNumberColor(TColor Value) {
    FCurrentNumberColor = Value;
    Invalidate();
}

int TLineNumbers::CurrentLine() const {
    return TextEditor() ? TextEditor()->textCursor().blockNumber() + 1 : 0;
}

// The walk starts at the first paragraph in view, found by the edit's hit
// test, and stops below the viewport: a long text costs no more than a short
// one.
std::vector<TLineNumbers::TLine> TLineNumbers::VisibleLines() const {
    std::vector<TLine> Lines;
    const QTextEdit* E = TextEditor();
    if (!E || E->document() != FDocument)
        return Lines;
    const QAbstractTextDocumentLayout* Layout = FDocument->documentLayout();
    const QWidget* Viewport = E->viewport();
    const int Scroll = E->verticalScrollBar()->value();
    const int Offset = Viewport->mapToGlobal(QPoint()).y() - Widget()->mapToGlobal(QPoint()).y();
    const int Height = Viewport->height();
    QTextBlock Block = FDocument->findBlock(FEdit->VisibleRange().first);
    for (int Number = Block.blockNumber() + 1; Block.isValid(); Block = Block.next(), ++Number) {
        const QRectF Rect = Layout->blockBoundingRect(Block);
        if (Rect.top() - Scroll >= Height)
            break;
        const QTextLayout* Shaped = Block.layout();
        if (!Block.isVisible() || Shaped->lineCount() == 0)
            continue;
        const QTextLine Line = Shaped->lineAt(0);
        const qreal First = Rect.top() + Line.y();
        if (First + Line.height() - Scroll <= 0)
            continue;
        Lines.push_back({Number, qRound(First) - Scroll + Offset, qRound(Line.ascent())});
    }
    return Lines;
}

void TLineNumbers::Paint(QPainter& P) {
    P.fillRect(Widget()->rect(), ToQColor(Color()));
    if (!TextEditor() || TextEditor()->document() != FDocument)
        return;
    const QFont Font = FDocument->defaultFont();
    QFont Bold = Font;
    Bold.setBold(true);
    const int Right = Widget()->width() - Internal::PaddingRight;
    const int Current = CurrentLine();
    for (const TLine& Line : VisibleLines()) {
        const bool IsCurrent = Line.Number == Current;
        P.setFont(IsCurrent ? Bold : Font);
        P.setPen(ToQColor(IsCurrent ? FCurrentNumberColor : FNumberColor));
        const QString Text = QString::number(Line.Number);
        P.drawText(Right - P.fontMetrics().horizontalAdvance(Text), Line.Top + Line.Ascent, Text);
    }
}

} // namespace Platform
