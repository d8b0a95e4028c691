#include "design/editor/QV.Design.HTML.Editor.Completion.h"

namespace QV::Design::HTML {

using namespace Platform;

namespace {

// What may stand in a word being completed: a tag, attribute or variable name.
bool InWord(QChar C) {
    return !C.isSpace() && C != u'<' && C != u'>' && C != u'"' && C != u'\'' && C != u'=' &&
           C != u'/' && C != u'~';
}

} // namespace

TTagCompletion::TTagCompletion(TRichEdit* Edit, const THtmlVocabulary& Vocabulary)
    : FEdit(Edit), FVocabulary(Vocabulary), FSource(Edit),
      FList(std::make_unique<TPopupList>(nullptr)) {
    FList->SetName(QStringLiteral("CompletionList"));
    FList->OnAccept = [this](TObject*) { Accept(); };
    FList->SetFont(FEdit->Font());
}

TTagCompletion::~TTagCompletion() = default;

void TTagCompletion::SetColors(TColor Background, TColor Text, TColor SelectedBackground,
                               TColor SelectedText) {
    FList->SetColors(Background, Text, SelectedBackground, SelectedText);
}

void TTagCompletion::KeyPress(QChar Key) {
    FTyped = TTyped{Key, FEdit->SelStart(), int(FSource.Text().size()), FEdit->CaretRect()};
    if (FEdit->SelLength() != 0)
        FTyped.reset();
}

// The change that a typed character makes is that character at the caret,
// with the caret right after it; anything else did not come from typing it.
void TTagCompletion::TextChanged() {
    const std::optional<TTyped> Typed = std::exchange(FTyped, std::nullopt);
    if (ListOpen())
        Narrow();
    if (!Typed || FEdit->SelLength() != 0 || FEdit->SelStart() != Typed->Position + 1)
        return;
    const String Text = FSource.Text();
    if (Text.size() != Typed->Length + 1 || Text[Typed->Position] != Typed->Key)
        return;
    const TCompletionStart Start = CompletionAfterTyping(Text, Typed->Position, FVocabulary);
    if (Start.Kind != TCompletionStart::None)
        Open(Start, Typed->Caret, TPopupList::pkOffered);
}

void TTagCompletion::SelectionChanged() {
    FTyped.reset();
    if (ListOpen())
        Narrow();
}

// The word before the caret is completed as if the character before it had
// just been typed.
bool TTagCompletion::Invoke() {
    FTyped.reset();
    if (FEdit->SelLength() != 0)
        return false;
    const int Caret = FEdit->SelStart();
    const String Text = FSource.Text();
    int WordStart = Caret;
    while (WordStart > 0 && InWord(Text[WordStart - 1]))
        --WordStart;
    const TCompletionStart Start = CompletionAfterTyping(Text, WordStart - 1, FVocabulary);
    if (Start.Kind == TCompletionStart::None)
        return false;
    Open(Start, FEdit->CaretRect(), TPopupList::pkAskedFor);
    Narrow();
    return ListOpen();
}

void TTagCompletion::Open(const TCompletionStart& Start, const TRect& Below,
                          TPopupList::TKeys Keys) {
    FStart = Start;
    FList->Popup(FEdit, Below, Start.Items, Keys);
}

void TTagCompletion::Narrow() {
    const int Caret = FEdit->SelStart();
    if (FEdit->SelLength() != 0 || Caret < FStart.WordStart) {
        FList->CloseUp();
        return;
    }
    const String Word = FSource.Text(FStart.WordStart, Caret);
    QStringList Items;
    if (std::all_of(Word.begin(), Word.end(), InWord))
        for (const String& Item : FStart.Items)
            if (Item.startsWith(Word, Qt::CaseInsensitive))
                Items << Item;
    if (Items.isEmpty())
        FList->CloseUp();
    else
        FList->SetItems(Items);
}

// The word typed so far gives way to the whole entry, in one step of undo.
void TTagCompletion::Accept() {
    const String Item = FList->Selected();
    const int Caret = FEdit->SelStart();
    if (Item.isEmpty() || Caret < FStart.WordStart)
        return;
    String Insert = Item;
    int Back = 0;
    if (FStart.Kind == TCompletionStart::Attribute) {
        Insert += QStringLiteral("=\"\"");
        Back = 1;
    } else if (FStart.Kind == TCompletionStart::Variable ||
               FStart.Kind == TCompletionStart::CloseTag) {
        Insert += u'>';
    }
    FEdit->SetSelStart(FStart.WordStart);
    FEdit->SetSelLength(Caret - FStart.WordStart);
    FEdit->SetSelText(Insert);
    if (Back > 0)
        FEdit->SetSelStart(FEdit->SelStart() - Back);
}

} // namespace QV::Design::HTML
