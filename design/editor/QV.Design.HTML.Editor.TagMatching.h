// Marks the tag whose name the caret is on and the tag that pairs with it in
// the source pane (marks layer 1); a whole tag that wants a partner and has
// none is marked in a colour of its own. The tags are indexed once per version of the
// text, when first needed, so that a caret move stays quick on long texts.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.SourceText.h"
#include "design/editor/QV.Design.HTML.Editor.TagIndex.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/richedit/RichEdit.h"

#include <memory>

namespace QV::Design::HTML {

class TTagMatcher {
public:
    static constexpr int MarksLayer = 1;

    TTagMatcher(Platform::TRichEdit* Edit, const THtmlVocabulary& Vocabulary);
    ~TTagMatcher();

    void TextChanged();
    void SelectionChanged();
    void SetColors(Platform::TColor Matched, Platform::TColor Unmatched);

private:
    void Update();

    Platform::TRichEdit* FEdit;
    const THtmlVocabulary& FVocabulary;
    TSourceText FSource;
    // Of the current text; none after a change until it is needed again.
    std::unique_ptr<THtmlTagIndex> FIndex;
    // A long text is indexed again once the typing pauses.
    std::unique_ptr<Platform::TTimer> FTimer;
    Platform::TColor FMatched = Platform::clYellow;
    Platform::TColor FUnmatched = Platform::clRed;
};

} // namespace QV::Design::HTML
