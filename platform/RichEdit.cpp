/*
 * Presents a QTextEdit as a rich edit control whose text can be read and changed whole, by line or
 * by selection. The QTextDocument holds the text, and both the line list and the control work on
 * it directly, so they need no synchronising. Line breaks become paragraphs on the way in and
 * sLineBreak on the way out. A paste started by Qt is sent to the control as WM_PASTE, whose
 * default handling calls back into the widget with a flag that lets it through.
 */
#include "platform/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace Platform {
namespace {

// Qt's own paste paths (keys, context menu) go through insertFromMimeData;
// they are turned into WM_PASTE so that the control's handler decides.
class TRichEditWidget : public QTextEdit {
public:
    explicit TRichEditWidget(TRichEdit* Owner) : FOwner(Owner) {}
    // True while WndProc runs the control's own paste; without it that paste would come back as
    // WM_PASTE and recurse without end.
    bool PastingDirectly = false;

protected:
    void insertFromMimeData(const QMimeData* Source) override {
        if (PastingDirectly) {
            QTextEdit::insertFromMimeData(Source);
            return;
        }
        FOwner->Perform(WM_PASTE);
    }

private:
    TRichEdit* FOwner;
};

QString ToParagraphs(const String& Value) {
    QString Text = Value;
    // The pairs go first, or "a\r\nb" would end up with two breaks and an empty line between.
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Text;
}

} // namespace

int TRichEditStrings::Count() const {
    const QTextDocument* Doc = FEdit->Editor()->document();
    int N = Doc->blockCount();
    // A block's length includes its separator, so an empty last block has length 1 and is not
    // counted: an empty text gives 0, "a\nb\n" gives 2.
    if (N > 0 && Doc->lastBlock().length() <= 1)
        --N;
    return N;
}

String TRichEditStrings::Get(int Index) const {
    return FEdit->Editor()->document()->findBlockByNumber(Index).text();
}

void TRichEditStrings::Clear() {
    FEdit->SetText(String());
}

void TRichEditStrings::Add(const String& S) {
    QTextCursor C(FEdit->Editor()->document());
    C.movePosition(QTextCursor::End);
    // An empty document already has one block, which the first line fills.
    if (Count() > 0)
        C.insertBlock();
    C.insertText(S);
}

void TRichEditStrings::SetText(const String& Value) {
    FEdit->SetText(Value);
}

void TRichEditStrings::Assign(const TStrings& Source) {
    // The lines are gathered before the document changes, so Source may be this same list.
    QStringList Lines;
    Lines.reserve(Source.Count());
    for (int I = 0; I < Source.Count(); ++I)
        Lines << Source.Get(I);
    FEdit->Editor()->setPlainText(Lines.join(QLatin1Char('\n')));
}

TRichEdit::TRichEdit(TComponent* AOwner)
    : TWinControl(AOwner, new TRichEditWidget(this)),
      FLines(std::make_unique<TRichEditStrings>(this)) {
    Editor()->setAcceptRichText(true);
    Editor()->setTabChangesFocus(false);
}

TRichEdit::~TRichEdit() = default;

QTextEdit* TRichEdit::Editor() const {
    return static_cast<QTextEdit*>(Widget());
}

String TRichEdit::Text() const {
    String Text = Editor()->document()->toRawText();
    Text.replace(QChar::ParagraphSeparator, sLineBreak);
    return Text;
}

void TRichEdit::SetText(const String& Value) {
    Editor()->setPlainText(ToParagraphs(Value));
}

int TRichEdit::SelStart() const {
    return Editor()->textCursor().selectionStart();
}

void TRichEdit::SetSelStart(int Value) {
    QTextCursor C = Editor()->textCursor();
    // characterCount includes the final separator, so the last caret position is 3 for "abc" and 0
    // for an empty text. Moving the caret drops the selection, so set SelStart before SelLength.
    C.setPosition(std::clamp(Value, 0, Editor()->document()->characterCount() - 1));
    Editor()->setTextCursor(C);
}

int TRichEdit::SelLength() const {
    const QTextCursor C = Editor()->textCursor();
    return C.selectionEnd() - C.selectionStart();
}

void TRichEdit::SetSelLength(int Value) {
    QTextCursor C = Editor()->textCursor();
    const int Start = C.selectionStart();
    C.setPosition(Start);
    // In "abcde", Start 3 and Value 10 clamp 13 to 5 and select two characters.
    C.setPosition(std::clamp(Start + Value, 0, Editor()->document()->characterCount() - 1),
                  QTextCursor::KeepAnchor);
    Editor()->setTextCursor(C);
}

String TRichEdit::SelText() const {
    String Text = Editor()->textCursor().selectedText();
    Text.replace(QChar::ParagraphSeparator, sLineBreak);
    return Text;
}

void TRichEdit::SetSelText(const String& Value) {
    QTextCursor C = Editor()->textCursor();
    C.insertText(ToParagraphs(Value));
    Editor()->setTextCursor(C);
}

void TRichEdit::SetWordWrap(bool Value) {
    Editor()->setLineWrapMode(Value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TRichEdit::SetScrollBars(TScrollStyle Value) {
    const bool H = Value == TScrollStyle::ssHorizontal || Value == TScrollStyle::ssBoth;
    const bool V = Value == TScrollStyle::ssVertical || Value == TScrollStyle::ssBoth;
    Editor()->setHorizontalScrollBarPolicy(H ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Editor()->setVerticalScrollBarPolicy(V ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // This overrides an earlier SetWordWrap: lines wrap exactly when there is no horizontal bar.
    SetWordWrap(!H);
}

void TRichEdit::SetHideSelection(bool Value) {
    QPalette P = Editor()->palette();
    const QPalette::ColorGroup Inactive = QPalette::Inactive;
    if (Value) {
        // Without focus the selection is painted in the page's own colours and so disappears. The
        // colours are copied now, so a later palette change needs another call.
        P.setColor(Inactive, QPalette::Highlight, P.color(Inactive, QPalette::Base));
        P.setColor(Inactive, QPalette::HighlightedText, P.color(Inactive, QPalette::Text));
    } else {
        P.setColor(Inactive, QPalette::Highlight, P.color(QPalette::Active, QPalette::Highlight));
        P.setColor(Inactive, QPalette::HighlightedText,
                   P.color(QPalette::Active, QPalette::HighlightedText));
    }
    Editor()->setPalette(P);
}

void TRichEdit::SetBorderNone() {
    Editor()->setFrameShape(QFrame::NoFrame);
}

void TRichEdit::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CUT:
        Editor()->cut();
        return;
    case WM_COPY:
        Editor()->copy();
        return;
    case WM_PASTE: {
        // The control's own paste keeps the clipboard's formatting.
        auto* W = static_cast<TRichEditWidget*>(Editor());
        // The previous value is restored rather than false, so a nested paste leaves the outer one
        // direct.
        const bool Outer = std::exchange(W->PastingDirectly, true);
        W->paste();
        W->PastingDirectly = Outer;
        return;
    }
    default:
        TWinControl::WndProc(Message);
    }
}

} // namespace Platform
