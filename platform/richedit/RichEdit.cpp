#include "platform/richedit/RichEdit.h"

#include "platform/controls/Forms.h"
#include "platform/richedit/RichEditDocument.h"

#include <QPaintEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace Platform {
namespace {

// Qt's own paste paths (keys, context menu) go through insertFromMimeData;
// they are turned into WM_PASTE so that the control's handler decides.
class TRichEditWidget : public QTextEdit {
public:
    explicit TRichEditWidget(TRichEdit* Owner) : FOwner(Owner) {}
    bool PastingDirectly = false;

protected:
    void insertFromMimeData(const QMimeData* Source) override {
        if (PastingDirectly) {
            QTextEdit::insertFromMimeData(Source);
            return;
        }
        FOwner->Perform(WM_PASTE);
    }
    // A drop inserts what was dropped, not what the clipboard holds.
    void dropEvent(QDropEvent* Event) override {
        const bool Outer = std::exchange(PastingDirectly, true);
        QTextEdit::dropEvent(Event);
        PastingDirectly = Outer;
    }

private:
    TRichEdit* FOwner;
};

// CR LF and CR become LF, in one pass: texts of megabytes come this way.
QString ToParagraphs(const String& Value) {
    qsizetype Cr = Value.indexOf(QLatin1Char('\r'));
    if (Cr < 0)
        return Value;
    QString Text;
    Text.reserve(Value.size());
    qsizetype From = 0;
    for (; Cr >= 0; Cr = Value.indexOf(QLatin1Char('\r'), From)) {
        Text += QStringView(Value).mid(From, Cr - From);
        Text += QLatin1Char('\n');
        From = Cr + 1;
        if (From < Value.size() && Value[From] == QLatin1Char('\n'))
            ++From;
    }
    Text += QStringView(Value).mid(From);
    return Text;
}

// A notification's handler runs inside Qt's edit or paint handling, where a
// message box must not open: its error is reported once that is over.
void ReportLater(const Exception& E) {
    QTimer::singleShot(0, Application(), [E] { Application()->HandleException(E); });
}

} // namespace

int TRichEditStrings::Count() const {
    const QTextDocument* Doc = FEdit->Editor()->document();
    int N = Doc->blockCount();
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
    if (Count() > 0)
        C.insertBlock();
    C.insertText(S);
}

void TRichEditStrings::SetText(const String& Value) {
    FEdit->SetText(Value);
}

void TRichEditStrings::Assign(const TStrings& Source) {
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
    FViewport = Editor()->viewport();
    FViewport->installEventFilter(this);
    AttachDocument();
}

TRichEdit::~TRichEdit() {
    QObject::disconnect(FChangeReport);
    if (FOle)
        FOle->Detach();
    if (FViewport)
        FViewport->removeEventFilter(this);
}

void TRichEdit::AttachDocument() {
    FChangeReport = connect(
        Editor()->document(), &QTextDocument::contentsChange, this,
        [this](int From, int Removed, int Added) { DocumentChanged(From, Removed, Added); });
}

void TRichEdit::DocumentChanged(int From, int Removed, int Added) {
    // The text object model follows first, so that a handler may read it.
    if (FOle) {
        FOle->ContentsChanged(From, Removed, Added);
        FOle->BeginChange(From, Added);
    }
    FReporting.emplace(From, Added);
    Notify(EN_CHANGE);
    // Qt lays out the change once this report is over and the control then
    // repaints, so EN_UPDATE comes now and formats set on it are laid out
    // with the change. A program's burst of changes gets one EN_UPDATE for
    // them all, at the repaint; a change that empties the text (as setting a
    // new text does first) has nothing to show and does not count.
    if (!Editor()->document()->isEmpty() && !std::exchange(FChangedSincePaint, true))
        Notify(EN_UPDATE);
    FReporting.reset();
    if (FOle)
        FOle->EndChange();
}

void TRichEdit::Notify(quint16 Code) {
    try {
        Perform(CN_COMMAND, MakeWParam(0, Code), reinterpret_cast<LPARAM>(this));
    } catch (const Exception& E) {
        ReportLater(E);
    } catch (const std::exception& E) {
        ReportLater(Exception(String::fromUtf8(E.what())));
    }
}

bool TRichEdit::eventFilter(QObject* Watched, QEvent* Event) {
    // The widgets may be on their way out here, so they are only compared.
    if (Event->type() == QEvent::Paint && Watched &&
        (Watched == Widget() || Watched == FViewport)) {
        FChangedSincePaint = false;
        Notify(EN_UPDATE);
        if (FOle && Watched == FViewport)
            FOle->PreparePaint(static_cast<QPaintEvent*>(Event)->rect());
    }
    return TWinControl::eventFilter(Watched, Event);
}

void TRichEdit::RecreateWnd() {
    Perform(WM_DESTROY);
    if (FOle) {
        FOle->Detach();
        FOle.reset();
    }
    QObject::disconnect(FChangeReport);
    QTextEdit* E = Editor();
    const QPointer<QTextDocument> Old = E->document();
    QTextDocument* New = Old->clone(E);
    New->clearUndoRedoStacks();
    E->setDocument(New);
    // Qt deletes the old document only when the editor is its parent.
    delete Old.data();
    AttachDocument();
}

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
    SetWordWrap(!H);
}

void TRichEdit::SetHideSelection(bool Value) {
    QPalette P = Editor()->palette();
    const QPalette::ColorGroup Inactive = QPalette::Inactive;
    if (Value) {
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
    case EM_GETOLEINTERFACE: {
        auto* Out = reinterpret_cast<std::shared_ptr<TObject>*>(Message.LParam);
        if (!Out)
            return;
        if (!FOle) {
            FOle = std::make_shared<TRichEditDocument>(Editor());
            if (FReporting)
                FOle->BeginChange(FReporting->first, FReporting->second);
        }
        *Out = FOle;
        Message.Result = 1;
        return;
    }
    case WM_PASTE: {
        // The control's own paste keeps the clipboard's formatting.
        auto* W = static_cast<TRichEditWidget*>(Editor());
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
