#include "design/editor/QV.Design.HTML.Editor.TagMatching.h"

namespace QV::Design::HTML {

using namespace Platform;

namespace {

// Up to this length a text is indexed again at once on a caret move after a
// change; that takes about half a millisecond.
constexpr int IndexAtOnce = 256 * 1024;
constexpr int TypingPause = 250;

TTextMark NameMark(const THtmlTag& Tag, TColor Color) {
    return {Tag.Start, Tag.NameEnd() - Tag.Start, Color};
}

} // namespace

TTagMatcher::TTagMatcher(TRichEdit* Edit, const THtmlVocabulary& Vocabulary)
    : FEdit(Edit), FVocabulary(Vocabulary), FSource(Edit),
      FTimer(std::make_unique<TTimer>(nullptr)) {
    FTimer->SetEnabled(false);
    FTimer->SetInterval(TypingPause);
    FTimer->OnTimer = [this](TObject*) {
        FTimer->SetEnabled(false);
        Update();
    };
}

TTagMatcher::~TTagMatcher() = default;

void TTagMatcher::SetColors(TColor Matched, TColor Unmatched) {
    FMatched = Matched;
    FUnmatched = Unmatched;
    if (FIndex)
        Update();
}

void TTagMatcher::TextChanged() {
    FIndex.reset();
    FTimer->SetEnabled(true);
}

void TTagMatcher::SelectionChanged() {
    if (FIndex || FSource.Text().size() <= IndexAtOnce)
        Update();
    else
        FTimer->SetEnabled(true);
}

void TTagMatcher::Update() {
    if (!FIndex)
        FIndex = std::make_unique<THtmlTagIndex>(FSource.Text(), FVocabulary);
    std::vector<TTextMark> Marks;
    const int At = FEdit->SelLength() == 0 ? FIndex->TagAt(FEdit->SelStart()) : -1;
    if (At >= 0 && FIndex->WantsPartner(At)) {
        const int Partner = FIndex->Partner(At);
        if (Partner >= 0) {
            Marks.push_back(NameMark(FIndex->Tag(std::min(At, Partner)), FMatched));
            Marks.push_back(NameMark(FIndex->Tag(std::max(At, Partner)), FMatched));
        } else if (FIndex->Tag(At).Ended) {
            // A tag without its ">" is still being written: no mark yet.
            Marks.push_back(NameMark(FIndex->Tag(At), FUnmatched));
        }
    }
    FEdit->SetMarks(MarksLayer, std::move(Marks));
}

} // namespace QV::Design::HTML
