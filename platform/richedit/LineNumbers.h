// The margin beside a rich edit that numbers its paragraphs: each number at
// the height of its paragraph's first line, drawn for the paragraphs in view.
#pragma once

#include "platform/controls/Controls.h"

#include <QFont>

#include <vector>

class QPainter;
class QTextDocument;
class QTextEdit;

namespace Platform {

class TRichEdit;

class TLineNumbers : public TControl {
    Q_OBJECT
public:
    explicit TLineNumbers(TComponent* AOwner);
    ~TLineNumbers() override;

    // A number and where it shows: the top of its paragraph's first line, in
    // the margin's own coordinates, and that line's ascent.
    struct TLine {
        int Number = 0;
        int Top = 0;
        int Ascent = 0;
        friend bool operator==(const TLine&, const TLine&) = default;
    };

    TRichEdit* Edit() const { return FEdit; }
    // The margin follows the edit's text, wrapping, scrolling, size, font
    // and caret from now on, and takes the width its largest number needs.
    void SetEdit(TRichEdit* Value);

    TColor NumberColor() const { return FNumberColor; }
    void SetNumberColor(TColor Value);
    // The caret's paragraph shows its number in this colour, in bold.
    TColor CurrentNumberColor() const { return FCurrentNumberColor; }
    void SetCurrentNumberColor(TColor Value);

    // The numbers in view, top to bottom.
    std::vector<TLine> VisibleLines() const;
    // The number of the caret's paragraph; 0 without an edit.
    int CurrentLine() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The edit's window while it exists.
    QTextEdit* TextEditor() const;
    void Attach();
    void Detach();
    void Refresh();
    void UpdateWidth();
    void CaretMoved();
    void Paint(QPainter& P);

    QPointer<TRichEdit> FEdit;
    QPointer<QTextDocument> FDocument;
    QPointer<QWidget> FWatchedEditor;
    QPointer<QWidget> FWatchedViewport;
    std::vector<QMetaObject::Connection> FConnections;
    TColor FNumberColor = clGrayText;
    TColor FCurrentNumberColor = clWindowText;
    int FCurrentLine = 0;
    // The digits the margin has room for, in the font it measured them in.
    int FDigits = 0;
    QFont FFont;
};

} // namespace Platform
