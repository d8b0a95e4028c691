// The rich-edit control: text with per-character formatting on a Qt text
// document. Every paste, from the keyboard, a menu or a program, arrives as
// WM_PASTE at the control's message handler. Changes of the text (EN_CHANGE)
// and coming repaints (EN_UPDATE, before every repaint and right after the
// first change since the last one) come back to it as CN_COMMAND.
#pragma once

#include "platform/controls/Controls.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextEdit;

namespace Platform {

class TRichEdit;
class TRichEditDocument;

// The control's lines: one per paragraph, without the paragraph marks.
class TRichEditStrings : public TStrings {
public:
    explicit TRichEditStrings(TRichEdit* Edit) : FEdit(Edit) {}
    int Count() const override;
    String Get(int Index) const override;
    void Clear() override;
    void Add(const String& S) override;
    // The whole text goes in at once; line breaks become paragraph marks.
    void SetText(const String& Value) override;
    // One paragraph per line of Source, set in one go.
    void Assign(const TStrings& Source) override;

private:
    TRichEdit* FEdit;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A background colour over Length characters from Start, shown on top of the
// text's own formats without becoming part of the document or its undo
// history.
struct TTextMark {
    int Start = 0;
    int Length = 0;
    TColor Color = clYellow;
    friend bool operator==(const TTextMark&, const TTextMark&) = default;
};

class TRichEdit : public TWinControl {
    Q_OBJECT
public:
    explicit TRichEdit(TComponent* AOwner);
    ~TRichEdit() override;

    TStrings* Lines() const { return FLines.get(); }
    // The window text: paragraphs joined by CR LF.
    String Text() const;
    void SetText(const String& Value);

    // The characters the caret can pass, a paragraph mark counting one.
    int TextLength() const;
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    String SelText() const;
    // Replaces the selection, as the control's replace-selection operation does.
    void SetSelText(const String& Value);
    // Replaces Length characters from Start with Value in one step that undo
    // takes back; the caret and the selection stay with the text around them.
    // JoinPrevious makes it part of the step before, when nothing came between.
    void ReplaceRange(int Start, int Length, const String& Value, bool JoinPrevious = false);

    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool Value) { FPlainText = Value; }
    void SetWordWrap(bool Value);
    void SetScrollBars(TScrollStyle Value);
    // When false the selection stays visible while another control has the focus.
    void SetHideSelection(bool Value);
    void SetBorderNone();

    // The marks of one layer replace that layer's earlier ones; layers with a
    // higher number are drawn over lower ones.
    void SetMarks(int Layer, std::vector<TTextMark> Marks);
    const std::vector<TTextMark>& Marks(int Layer) const;
    // The characters [first, second) that the viewport shows, in part or whole.
    std::pair<int, int> VisibleRange() const;
    // Where the caret is, in screen coordinates.
    TRect CaretRect() const;

    // Forgets every step that undo and redo could take.
    void ClearUndo();

    void CutToClipboard() { Perform(WM_CUT); }
    void CopyToClipboard() { Perform(WM_COPY); }
    void PasteFromClipboard() { Perform(WM_PASTE); }

    // Destroys the window and makes a new one: WM_DESTROY reaches the handler,
    // the text carries over into a new document, undo history and text object
    // model do not.
    void RecreateWnd();

    QTextEdit* Editor() const;

    // The text changed (EN_CHANGE), by typing, a program or undo.
    TNotifyEvent OnChange;
    // The caret moved or the selection changed.
    TNotifyEvent OnSelectionChange;
    // The viewport shows another part of the text: it scrolled or was resized.
    TNotifyEvent OnScroll;
    TKeyPressEvent OnKeyPress;

protected:
    // Answers EM_GETOLEINTERFACE with the window's text object model.
    void WndProc(TMessage& Message) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void AttachDocument();
    void ShowMarks();
    void DocumentChanged(int From, int Removed, int Added);
    // Reflects an edit-control notification to the control as CN_COMMAND.
    void Notify(quint16 Code);

    std::unique_ptr<TRichEditStrings> FLines;
    bool FPlainText = false;
    // The editor's viewport, which paints the text.
    QPointer<QWidget> FViewport;
    // The text object model of the current window, made on first request.
    std::shared_ptr<TRichEditDocument> FOle;
    QMetaObject::Connection FChangeReport;
    // The change being reported: Added characters at From.
    std::optional<std::pair<int, int>> FReporting;
    bool FChangedSincePaint = false;
    std::map<int, std::vector<TTextMark>> FMarks;
    // The anchor and caret last reported by OnSelectionChange.
    std::pair<int, int> FReportedSelection{0, 0};
};

} // namespace Platform
