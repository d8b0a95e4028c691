#include "design/editor/QV.Design.HTML.Editor.Completion.h"

namespace QV::Design::HTML {

using namespace Platform;

namespace {

// What may stand in a word being completed: a tag, attribute or variable name.
bool InWord(QChar C) {
    return !C.isSpace() && C != u'<' && C != u'>' && C != u'"' && C != u'\'' && C != u'=' &&
           C != u'/';
}

} // namespace

TTagCompletion::TTagCompletion(TRichEdit* Edit, const THtmlVocabulary& Vocabulary)
    : FEdit(Edit), FVocabulary(Vocabulary), FSource(Edit),
      FList(std::make_unique<TPopupList>(nullptr)), FCloseTimer(std::make_unique<TTimer>(nullptr)) {
    FList->SetName(QStringLiteral("CompletionList"));
    FList->OnAccept = [this](TObject*) { Accept(); };
    FList->SetFont(FEdit->Font());
    FCloseTimer->SetEnabled(false);
    FCloseTimer->SetInterval(1);
    FCloseTimer->OnTimer = [this](TObject*) {
        FCloseTimer->SetEnabled(false);
        CloseTag();
    };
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
    if (Start.Kind == TCompletionStart::CloseTag) {
        FStart = Start;
        FCloseTimer->SetEnabled(true);
    } else if (Start.Kind != TCompletionStart::None) {
        Open(Start, Typed->Caret);
    }
}

void TTagCompletion::SelectionChanged() {
    FTyped.reset();
    if (ListOpen())
        Narrow();
}

void TTagCompletion::Open(const TCompletionStart& Start, const TRect& Below) {
    FStart = Start;
    FList->Popup(FEdit, Below, Start.Items);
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
    } else if (FStart.Kind == TCompletionStart::Variable) {
        Insert += u'>';
    }
    FEdit->SetSelStart(FStart.WordStart);
    FEdit->SetSelLength(Caret - FStart.WordStart);
    FEdit->SetSelText(Insert);
    if (Back > 0)
        FEdit->SetSelStart(FEdit->SelStart() - Back);
}

// The keystroke may have been followed by others before this runs; the tag
// is closed only while the caret is still right after the "</" typed.
void TTagCompletion::CloseTag() {
    const int Caret = FEdit->SelStart();
    if (FEdit->SelLength() != 0 || Caret != FStart.WordStart ||
        FSource.Text(Caret - 2, Caret) != QStringLiteral("</"))
        return;
    FEdit->SetSelText(FStart.Items.value(0) + u'>');
}

} // namespace QV::Design::HTML
