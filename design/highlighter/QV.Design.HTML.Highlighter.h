// THtmlHighlighter: live HTML syntax colouring of a rich edit, and plain-text
// paste into it, by taking over the control's message handler.
#pragma once

#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"
#include "platform/richedit/RichEdit.h"
#include "platform/richedit/TextObjectModel.h"

#include <array>
#include <memory>

namespace QV::Design::HTML {

class THtmlHighlighter : public Platform::TObject {
public:
    using TToken = THtmlTokenizer::TToken;
    using enum THtmlTokenizer::TToken;
    using TRunProc = THtmlTokenizer::TRunProc;
    // The colour of each token class, indexed by TToken.
    using TColors = std::array<Platform::TColor, 8>;

    // Attaches to AEdit; the first colouring waits for its first repaint.
    explicit THtmlHighlighter(Platform::TRichEdit* AEdit);
    // Gives the control back the handler it had before; call while it exists.
    ~THtmlHighlighter() override;
    THtmlHighlighter(const THtmlHighlighter&) = delete;
    THtmlHighlighter& operator=(const THtmlHighlighter&) = delete;

    // One colouring pass; unless forced it stops when the text is unchanged.
    void Update(bool AForce);

    Platform::TColor TextColor() const { return GetColor(tOther); }
    void SetTextColor(Platform::TColor Value) { SetColor(tOther, Value); }
    Platform::TColor TagColor() const { return GetColor(tTagInside); }
    void SetTagColor(Platform::TColor Value) { SetColor(tTagInside, Value); }
    Platform::TColor ValueColor() const { return GetColor(tStringS); }
    void SetValueColor(Platform::TColor Value) { SetColor(tStringS, Value); }
    Platform::TColor VariableColor() const { return GetColor(tVariable); }
    void SetVariableColor(Platform::TColor Value) { SetColor(tVariable, Value); }
    Platform::TColor CommentColor() const { return GetColor(tComment); }
    void SetCommentColor(Platform::TColor Value) { SetColor(tComment, Value); }

    Platform::TColor GetColor(TToken Token) const { return FColors[Token]; }
    // The two tag tokens share one colour, and so do the two value tokens. A
    // new colour repaints the control and recolours it at that repaint.
    void SetColor(TToken Token, Platform::TColor Color);

    static TToken NextToken(TToken Previous, const char16_t*& Position) {
        return THtmlTokenizer::NextToken(Previous, Position);
    }
    static void Parse(const char16_t* Position, TToken Start, const TRunProc& Proc) {
        THtmlTokenizer::Parse(Position, Start, Proc);
    }

private:
    static Platform::TWndMethod Hook(Platform::TControl* Control, Platform::TWndMethod NewProc);
    std::shared_ptr<Platform::ITextDocument> GetTextDoc();
    // Colours every run of AText, which is the text of FRange.
    void Parse(const Platform::String& AText);
    void Apply(int Start, int Length, TToken Token);
    void PastePlainText();
    void WndProc(Platform::TMessage& Message);

    Platform::TRichEdit* FEdit;
    Platform::TWndMethod FOldProc;
    std::shared_ptr<Platform::ITextDocument> FDoc;
    // The whole document and its character format, while a pass runs.
    std::shared_ptr<Platform::ITextRange> FRange;
    std::shared_ptr<Platform::ITextFont> FFont;
    // The text as of the last pass.
    Platform::String FText;
    bool FValid = false;
    TColors FColors;
};

} // namespace QV::Design::HTML
