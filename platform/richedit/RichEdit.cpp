#include "platform/richedit/RichEdit.h"

#include "platform/controls/Forms.h"
#include "platform/richedit/BlockSearch.h"
#include "platform/richedit/RichEditDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

namespace Platform {
namespace {

// Every line break (CR LF, CR, LF, U+2028, U+2029) becomes a paragraph mark,
// in one pass: texts of megabytes come this way. A line separator would show
// as a new line but stay one line of the text.
QString ToParagraphs(const String& Value) {
    const QChar* P = Value.constData();
    const qsizetype N = Value.size();
    qsizetype I = 0;
    while (I < N && (!IsLineBreak(P[I]) || P[I] == QLatin1Char('\n')))
        ++I;
    if (I == N)
        return Value;
    QString Text;
    Text.reserve(N);
    qsizetype From = 0;
    for (; I < N; ++I) {
        if (!IsLineBreak(P[I]))
            continue;
        Text += QStringView(P + From, I - From);
        Text += QLatin1Char('\n');
        if (P[I] == QLatin1Char('\r') && I + 1 < N && P[I + 1] == QLatin1Char('\n'))
            ++I;
        From = I + 1;
    }
    Text += QStringView(P + From, N - From);
    return Text;
}

// Turns the line separators in [From, To) into paragraph marks, as part of
// the edit that brought them.
void SeparatorsToParagraphs(QTextDocument* Document, int From, int To) {
    for (QTextCursor Found = Document->find(QString(QChar::LineSeparator), From);
         !Found.isNull() && Found.selectionEnd() <= To;
         Found = Document->find(QString(QChar::LineSeparator), Found.position()))
        Found.insertBlock();
}

// Qt's own paste paths (keys, context menu) go through insertFromMimeData;
// they are turned into WM_PASTE so that the control's handler decides. What
// the control shows as a line break is a paragraph mark in its text, so a
// line separator (Shift+Enter, a pasted or dropped line break) never enters.
class TRichEditWidget : public QTextEdit {
public:
    explicit TRichEditWidget(TRichEdit* Owner) : FOwner(Owner) {
        FRewrap.setSingleShot(true);
        FRewrap.setInterval(RewrapDelay);
        connect(&FRewrap, &QTimer::timeout, this, [this] { RewrapNow(); });
    }
    bool PastingDirectly = false;

protected:
    void insertFromMimeData(const QMimeData* Source) override {
        if (!PastingDirectly) {
            FOwner->Perform(WM_PASTE);
            return;
        }
        QTextCursor Edit(document());
        Edit.beginEditBlock();
        const int From = textCursor().selectionStart();
        QTextEdit::insertFromMimeData(Source);
        SeparatorsToParagraphs(document(), From, textCursor().position());
        Edit.endEditBlock();
    }
    // A drop inserts what was dropped, not what the clipboard holds.
    void dropEvent(QDropEvent* Event) override {
        const bool Outer = std::exchange(PastingDirectly, true);
        QTextEdit::dropEvent(Event);
        PastingDirectly = Outer;
    }
    // Qt makes the caret visible when the control is first shown, which may
    // be before the form has given it its size: a caret at the start must
    // leave the text at its top, not a line or two further down.
    void showEvent(QShowEvent* Event) override {
        QTextEdit::showEvent(Event);
        if (textCursor().position() == 0) {
            horizontalScrollBar()->setValue(0);
            verticalScrollBar()->setValue(0);
        }
    }
    // A new width wraps the text anew, and Qt lays out everything above the
    // view at once to show it: for a long text that takes a while, so while
    // a window is being dragged to another size the text keeps its wrapping,
    // and it is wrapped once the size rests.
    void resizeEvent(QResizeEvent* Event) override {
        const bool Rewraps =
            lineWrapMode() == WidgetWidth && Event->oldSize().width() != Event->size().width();
        if (!Rewraps && !FRewrap.isActive()) {
            QTextEdit::resizeEvent(Event);
            return;
        }
        if (!FRewrap.isActive())
            FWrappedWidth = Event->oldSize().width();
        if (document()->characterCount() > RewrapAtOnce) {
            FRewrap.start();
            return;
        }
        FRewrap.stop();
        RewrapNow();
    }
    void keyPressEvent(QKeyEvent* Event) override {
        const Qt::KeyboardModifiers Mods =
            Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
        if (Enter && Mods == Qt::ShiftModifier) {
            QKeyEvent Plain(Event->type(), Event->key(), Event->modifiers() & ~Qt::ShiftModifier,
                            Event->text(), Event->isAutoRepeat(), Event->count());
            QTextEdit::keyPressEvent(&Plain);
            Event->setAccepted(Plain.isAccepted());
            return;
        }
        if (FOwner->OnKeyPress && Event->text().size() == 1 && Event->text()[0].isPrint()) {
            QChar Key = Event->text()[0];
            FOwner->OnKeyPress(FOwner, Key);
            if (Key.isNull())
                return;
            if (Key != Event->text()[0]) {
                QKeyEvent Changed(Event->type(), Event->key(), Event->modifiers(), QString(Key),
                                  Event->isAutoRepeat(), Event->count());
                QTextEdit::keyPressEvent(&Changed);
                return;
            }
        }
        // The platform's rich edit redoes on Ctrl+Y as well.
        if (Event->key() == Qt::Key_Y && Mods == Qt::ControlModifier && !isReadOnly()) {
            redo();
            return;
        }
        QTextEdit::keyPressEvent(Event);
    }

private:
    // Qt leaves the scroll bar at its old value, which after a rewrap shows
    // another part of the text: the paragraph at the top of the view stays
    // there instead. The view goes to the top first, so that Qt lays out the
    // text above that paragraph only once.
    void Rewrap(QResizeEvent* Event) {
        QScrollBar* Vertical = verticalScrollBar();
        QTextBlock Anchor;
        qreal Offset = 0;
        if (Vertical->value() > 0) {
            const qreal Top = Vertical->value();
            Anchor = BlockAtHeight(document(), Top);
            Offset = Top - document()->documentLayout()->blockBoundingRect(Anchor).top();
            Vertical->setValue(0);
        }
        QTextEdit::resizeEvent(Event);
        if (!Anchor.isValid())
            return;
        const QRectF Place = document()->documentLayout()->blockBoundingRect(Anchor);
        const int Top = qRound(Place.top() + std::clamp(Offset, qreal(0), Place.height()));
        Vertical->setMaximum(std::max(Vertical->maximum(), Top));
        Vertical->setValue(Top);
    }
    void RewrapNow() {
        const QSize Size = viewport()->size();
        QResizeEvent Resized(Size, QSize(FWrappedWidth, Size.height()));
        if (lineWrapMode() == WidgetWidth && FWrappedWidth != Size.width())
            Rewrap(&Resized);
        else
            QTextEdit::resizeEvent(&Resized);
    }

    // Up to this many characters a new width wraps the text at once.
    static constexpr int RewrapAtOnce = 200'000;
    static constexpr int RewrapDelay = 200;

    TRichEdit* FOwner;
    QTimer FRewrap;
    // The width the text is wrapped to while a rewrap waits.
    int FWrappedWidth = 0;
};

// Qt shapes a paragraph anew, all of it, for each paint that touches it and
// for each hit test in it, so a caret blink on a long line would cost as much
// as the line is long. Long paragraphs keep their shaped text instead, for
// memory in proportion to their length.
constexpr int LongParagraph = 4096;

void KeepLongParagraphsShaped(QTextDocument* Document, int From, int To) {
    QTextBlock Block = Document->findBlock(From);
    for (int At = Block.position(); Block.isValid() && At <= To;
         At += Block.length(), Block = Block.next())
        if (Block.length() >= LongParagraph)
            Block.layout()->setCacheEnabled(true);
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
    String Line = FEdit->Editor()->document()->findBlockByNumber(Index).text();
    Line.replace(QChar::LineSeparator, sLineBreak);
    return Line;
}

void TRichEditStrings::Clear() {
    FEdit->SetText(String());
}

void TRichEditStrings::Add(const String& S) {
    QTextCursor C(FEdit->Editor()->document());
    C.movePosition(QTextCursor::End);
    if (Count() > 0)
        C.insertBlock();
    C.insertText(ToParagraphs(S));
}

void TRichEditStrings::SetText(const String& Value) {
    FEdit->SetText(Value);
}

// The whole content is replaced in one step that undo takes back. A final
// paragraph mark is not a line of its own, so a last empty line gets one.
void TRichEditStrings::Assign(const TStrings& Source) {
    const int N = Source.Count();
    QStringList Lines;
    Lines.reserve(N);
    for (int I = 0; I < N; ++I)
        Lines << Source.Get(I);
    QString Text = ToParagraphs(Lines.join(QLatin1Char('\n')));
    if (N > 0 && (Text.isEmpty() || Text.endsWith(QLatin1Char('\n'))))
        Text += QLatin1Char('\n');
    QTextEdit* E = FEdit->Editor();
    QTextCursor C(E->document());
    C.beginEditBlock();
    C.select(QTextCursor::Document);
    C.insertText(Text, QTextCharFormat());
    C.endEditBlock();
    C.setPosition(0);
    E->setTextCursor(C);
    E->horizontalScrollBar()->setValue(0);
    E->verticalScrollBar()->setValue(0);
}

TRichEdit::TRichEdit(TComponent* AOwner)
    : TWinControl(AOwner, new TRichEditWidget(this)),
      FLines(std::make_unique<TRichEditStrings>(this)) {
    Editor()->setAcceptRichText(true);
    // As the platform's rich edit, the control does not want tabs: Tab and
    // Shift+Tab move the focus on.
    Editor()->setTabChangesFocus(true);
    FViewport = Editor()->viewport();
    FViewport->installEventFilter(this);
    AttachDocument();
    // Qt tells of a moved caret and of a changed selection apart, and of most
    // moves that select twice: each new caret and anchor is reported once.
    auto Selected = [this] {
        const QTextCursor C = Editor()->textCursor();
        const std::pair<int, int> Now{C.anchor(), C.position()};
        if (std::exchange(FReportedSelection, Now) != Now && OnSelectionChange)
            RunGuarded([this] { OnSelectionChange(this); });
    };
    connect(Editor(), &QTextEdit::cursorPositionChanged, this, Selected);
    connect(Editor(), &QTextEdit::selectionChanged, this, Selected);
    auto Scrolled = [this] {
        if (OnScroll)
            RunGuarded([this] { OnScroll(this); });
    };
    connect(Editor()->verticalScrollBar(), &QScrollBar::valueChanged, this, Scrolled);
    connect(Editor()->horizontalScrollBar(), &QScrollBar::valueChanged, this, Scrolled);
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
    KeepLongParagraphsShaped(Editor()->document(), From, From + Added);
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
    if (Event->type() == QEvent::Resize && Watched && Watched == FViewport && OnScroll)
        RunGuarded([this] { OnScroll(this); });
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

void TRichEdit::SetMarks(int Layer, std::vector<TTextMark> Marks) {
    auto& Held = FMarks[Layer];
    if (Held == Marks)
        return;
    Held = std::move(Marks);
    ShowMarks();
}

const std::vector<TTextMark>& TRichEdit::Marks(int Layer) const {
    static const std::vector<TTextMark> None;
    const auto Found = FMarks.find(Layer);
    return Found == FMarks.end() ? None : Found->second;
}

// Qt keeps a cursor for each extra selection and moves it with every edit, so
// callers keep their marks to what is in view.
void TRichEdit::ShowMarks() {
    QList<QTextEdit::ExtraSelection> Selections;
    QTextDocument* Document = Editor()->document();
    const int Last = Document->characterCount() - 1;
    for (const auto& [Layer, Marks] : FMarks) {
        for (const TTextMark& Mark : Marks) {
            const int Start = std::clamp(Mark.Start, 0, Last);
            const int End = std::clamp(Mark.Start + Mark.Length, Start, Last);
            if (Start == End)
                continue;
            QTextEdit::ExtraSelection S;
            S.cursor = QTextCursor(Document);
            S.cursor.setPosition(Start);
            S.cursor.setPosition(End, QTextCursor::KeepAnchor);
            S.format.setBackground(ToQColor(Mark.Color));
            Selections.append(S);
        }
    }
    Editor()->setExtraSelections(Selections);
}

std::pair<int, int> TRichEdit::VisibleRange() const {
    const QTextEdit* E = Editor();
    const qreal Top = E->verticalScrollBar()->value();
    const QTextBlock First = BlockAtHeight(E->document(), Top);
    const QTextBlock Last = BlockAtHeight(E->document(), Top + E->viewport()->height());
    return {First.position(), Last.position() + Last.length()};
}

TRect TRichEdit::CaretRect() const {
    const QRect Caret = Editor()->cursorRect();
    const QPoint TopLeft = Editor()->viewport()->mapToGlobal(Caret.topLeft());
    return {TopLeft.x(), TopLeft.y(), TopLeft.x() + Caret.width(), TopLeft.y() + Caret.height()};
}

void TRichEdit::RecreateWnd() {
    Perform(WM_DESTROY);
    if (FOle) {
        FOle->Detach();
        FOle.reset();
    }
    QObject::disconnect(FChangeReport);
    QTextEdit* E = Editor();
    // Marks hold cursors into the old document.
    FMarks.clear();
    E->setExtraSelections({});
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

// A line separator cannot be typed, pasted or set, but a program may still
// reach the document through Qt; it counts as the line break it shows.
String TRichEdit::Text() const {
    String Text = Editor()->document()->toRawText();
    Text.replace(QChar::ParagraphSeparator, sLineBreak);
    Text.replace(QChar::LineSeparator, sLineBreak);
    return Text;
}

void TRichEdit::SetText(const String& Value) {
    Editor()->setPlainText(ToParagraphs(Value));
}

int TRichEdit::TextLength() const {
    return Editor()->document()->characterCount() - 1;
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
    Text.replace(QChar::LineSeparator, sLineBreak);
    return Text;
}

void TRichEdit::SetSelText(const String& Value) {
    QTextCursor C = Editor()->textCursor();
    C.insertText(ToParagraphs(Value));
    Editor()->setTextCursor(C);
}

void TRichEdit::ReplaceRange(int Start, int Length, const String& Value, bool JoinPrevious) {
    QTextDocument* Document = Editor()->document();
    const int Last = Document->characterCount() - 1;
    QTextCursor C(Document);
    if (JoinPrevious)
        C.joinPreviousEditBlock();
    else
        C.beginEditBlock();
    C.setPosition(std::clamp(Start, 0, Last));
    C.setPosition(std::clamp(Start + Length, C.position(), Last), QTextCursor::KeepAnchor);
    C.removeSelectedText();
    if (!Value.isEmpty())
        C.insertText(ToParagraphs(Value));
    C.endEditBlock();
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

void TRichEdit::ClearUndo() {
    Editor()->document()->clearUndoRedoStacks();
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
    // Lines are the control's paragraphs, as its Lines are, whatever their
    // wrapping; positions count as the caret's do.
    case EM_GETLINECOUNT:
        Message.Result = Editor()->document()->blockCount();
        return;
    case EM_LINEINDEX: {
        const QTextBlock Block = Editor()->document()->findBlockByNumber(int(Message.WParam));
        Message.Result = Block.isValid() ? Block.position() : -1;
        return;
    }
    case CN_COMMAND:
        if (HiWord(Message.WParam) == EN_CHANGE && OnChange)
            OnChange(this);
        TWinControl::WndProc(Message);
        return;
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
