// The source pane's text as its text object model reads it: positions count
// as the caret does (a paragraph mark is one CR), and reading the whole text
// costs no copy as long as the reader lets go of it before the next edit.
#pragma once

#include "platform/richedit/RichEdit.h"
#include "platform/richedit/TextObjectModel.h"

#include <memory>

namespace QV::Design::HTML {

class TSourceText {
public:
    explicit TSourceText(Platform::TRichEdit* Edit) : FEdit(Edit) {}

    Platform::String Text() { return Text(0, 0x7FFFFFFF); }
    Platform::String Text(int Start, int End);

private:
    Platform::TRichEdit* FEdit;
    std::shared_ptr<Platform::ITextDocument> FDoc;
};

} // namespace QV::Design::HTML
