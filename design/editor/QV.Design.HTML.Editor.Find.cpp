/*
 * Builds a two-row find and replace bar under an edit and runs its searches. A change to the
 * search text or an option goes through SearchChanged, which rebuilds FSearch; the find, replace
 * and marking methods all work from that one object. Finding selects the match in the edit, and
 * Replace relies on that selection to know what to replace. Marks are separate from the selection:
 * SourceChanged starts a timer, and its tick has UpdateMarks redo them around the visible range.
 * Both SourceChanged and UpdateMarks depend on the bar being visible, so Open shows it first.
 */
#include "design/editor/QV.Design.HTML.Editor.Find.h"

#include "platform/controls/ComCtrls.h"

#include <algorithm>

namespace QV::Design::HTML {

using namespace Platform;

namespace {

// Function key codes are consecutive, so F3 is two after F1.
constexpr quint16 VK_F3 = VK_F1 + 2;
constexpr int RowHeight = 32;
constexpr int MarkLayer = 0;
// Marks are redone once edits or scrolling pause this long.
constexpr int MarkDelay = 40;
// The pane lays out what an edit changed before the edit returns, a few
// milliseconds per thousand characters: replacing every match of a long text
// goes in parts of about this span, with the window repainted between them.
constexpr int ReplacePartSpan = 256 * 1024;

// Controls lists direct children only, so the search descends into each container; the bar's edits
// sit inside its rows, two levels down.
bool ContainsFocus(const TWinControl* Container) {
    for (const TControl* C : Container->Controls()) {
        if (C->Focused())
            return true;
        if (const auto* Inner = dynamic_cast<const TWinControl*>(C); Inner && ContainsFocus(Inner))
            return true;
    }
    return false;
}

// Children lined up from the left in the order they are made.
template <class T> T* AddTo(TComponent* Owner, TWinControl* Row, const char* Name, int Width) {
    auto* C = new T(Owner);
    C->SetName(QString::fromLatin1(Name));
    C->SetParent(Row);
    C->SetWidth(Width);
    C->SetMargins(4, 4, 0, 4);
    C->SetAlign(TAlign::alLeft);
    return C;
}

TButton* AddButton(TComponent* Owner, TWinControl* Row, const char* Name, const char* Caption,
                   const char* Hint, int Width) {
    auto* B = AddTo<TButton>(Owner, Row, Name, Width);
    B->SetCaption(QString::fromUtf8(Caption));
    B->SetHint(QString::fromUtf8(Hint));
    B->SetShowHint(true);
    return B;
}

} // namespace

// The bar starts hidden, with its controls made before the handlers that use them. The closing
// SearchChanged call gives FSearch, the replacement hint and the status their first values.
THtmlFindBar::THtmlFindBar(TComponent* AOwner, TRichEdit* AEdit)
    : TPanel(AOwner), FEdit(AEdit), FSource(AEdit) {
    SetBevelNone();
    SetHeight(2 * RowHeight);
    SetAlign(TAlign::alBottom);
    SetVisible(false);

    auto AddRow = [&](const char* Name) {
        auto* Row = new TPanel(AOwner);
        Row->SetName(QString::fromLatin1(Name));
        Row->SetParent(this);
        Row->SetBevelNone();
        Row->SetHeight(RowHeight);
        Row->SetAlign(TAlign::alTop);
        return Row;
    };
    FindRow = AddRow("FindRow");
    FindEdit = AddTo<TEdit>(AOwner, FindRow, "FindEdit", 200);
    FindEdit->SetTextHint(QStringLiteral("Find"));
    PreviousButton =
        AddButton(AOwner, FindRow, "PreviousButton", "\u2191", "Previous match (Shift+F3)", 30);
    NextButton = AddButton(AOwner, FindRow, "NextButton", "\u2193", "Next match (F3)", 30);
    auto AddOption = [&](const char* Name, const char* Caption, int Width) {
        auto* Box = AddTo<TCheckBox>(AOwner, FindRow, Name, Width);
        Box->SetCaption(QString::fromLatin1(Caption));
        Box->SetMargins(10, 4, 0, 4);
        Box->OnClick = [this](TObject*) { SearchChanged(); };
        return Box;
    };
    MatchCase = AddOption("MatchCase", "Match case", 92);
    WholeWord = AddOption("WholeWord", "Whole word", 92);
    RegularExpression = AddOption("RegularExpression", "Regular expression", 146);
    CloseButton = AddButton(AOwner, FindRow, "CloseButton", "\u2715", "Close (Escape)", 30);
    CloseButton->SetMargins(4, 4, 4, 4);
    // Overrides the left alignment from AddTo, which keeps the button at the far end of the row.
    CloseButton->SetAlign(TAlign::alRight);

    ReplaceRow = AddRow("ReplaceRow");
    ReplaceEdit = AddTo<TEdit>(AOwner, ReplaceRow, "ReplaceEdit", 200);
    ReplaceButton = AddButton(AOwner, ReplaceRow, "ReplaceButton", "Replace",
                              "Replace this match and find the next (Enter)", 80);
    ReplaceAllButton =
        AddButton(AOwner, ReplaceRow, "ReplaceAllButton", "Replace all", "Replace every match", 90);
    StatusLabel = AddTo<TLabel>(AOwner, ReplaceRow, "StatusLabel", 0);
    StatusLabel->SetMargins(12, 4, 4, 4);
    // The label fills what the buttons leave of the row, so the width of 0 it was made with does
    // not matter.
    StatusLabel->SetAlign(TAlign::alClient);

    MarkTimer = new TTimer(AOwner);
    MarkTimer->SetName(QStringLiteral("MarkTimer"));
    MarkTimer->SetEnabled(false);
    MarkTimer->SetInterval(MarkDelay);
    MarkTimer->OnTimer = [this](TObject*) {
        // Switching the timer off first makes each start give a single tick; SourceChanged starts
        // it again.
        MarkTimer->SetEnabled(false);
        UpdateMarks();
    };

    FindEdit->OnChange = [this](TObject*) { SearchChanged(); };
    // Tab goes from the search to the replacement and Shift+Tab back, as a
    // person fills them in, before it reaches the buttons of either row.
    FindEdit->OnKeyDown = [this](TObject*, quint16& Key, TShiftState Shift) {
        // With the replacement edit hidden, Tab is left alone and moves on as usual. Setting Key
        // to 0 marks the key as handled.
        if (Key == VK_TAB && Shift == TShiftState() && ReplaceEdit->Visible()) {
            Key = 0;
            ReplaceEdit->SetFocus();
        } else if (Key == VK_RETURN) {
            Key = 0;
            Shift.Contains(ssShift) ? FindPrevious() : FindNext();
        }
    };
    ReplaceEdit->OnKeyDown = [this](TObject*, quint16& Key, TShiftState Shift) {
        if (Key == VK_TAB && Shift == (TShiftState() << ssShift)) {
            Key = 0;
            FindEdit->SetFocus();
        } else if (Key == VK_RETURN) {
            Key = 0;
            Replace();
        }
    };
    PreviousButton->OnClick = [this](TObject*) { FindPrevious(); };
    NextButton->OnClick = [this](TObject*) { FindNext(); };
    ReplaceButton->OnClick = [this](TObject*) { Replace(); };
    ReplaceAllButton->OnClick = [this](TObject*) { ReplaceAll(); };
    CloseButton->OnClick = [this](TObject*) { Close(); };
    SearchChanged();
}

// Returns true when the key was used here. F3 works even while the bar is hidden, but Escape
// counts only while the focus is inside the bar, so elsewhere it keeps its other uses.
bool THtmlFindBar::FormKey(quint16 Key, TShiftState Shift) {
    const bool Ctrl = Shift.Contains(ssCtrl);
    const bool Alt = Shift.Contains(ssAlt);
    const bool Shifted = Shift.Contains(ssShift);
    if (Ctrl && !Alt && !Shifted && (Key == 'F' || Key == 'H')) {
        Open(Key == 'H');
        return true;
    }
    if (Key == VK_F3 && !Ctrl && !Alt) {
        Shifted ? FindPrevious() : FindNext();
        return true;
    }
    if (Key == VK_ESCAPE && Visible() && HasFocus()) {
        Close();
        return true;
    }
    return false;
}

void THtmlFindBar::Open(bool AReplace) {
    ShowPage();
    // Only the replacement controls are switched, not their row, because the status label shares
    // that row and is needed for plain searches too.
    for (TControl* C : {static_cast<TControl*>(ReplaceEdit), static_cast<TControl*>(ReplaceButton),
                        static_cast<TControl*>(ReplaceAllButton)})
        C->SetVisible(AReplace);
    // A selection within one line becomes the search text, escaped in regular expression mode so
    // that it still matches itself literally. A selection with a line break leaves the previous
    // search text in place.
    if (FEdit->SelLength() > 0) {
        const String Selected = FEdit->SelText();
        if (!Selected.contains(QLatin1Char('\r')) && !Selected.contains(QLatin1Char('\n')))
            FindEdit->SetText(RegularExpression->Checked() ? TTextSearch::Escaped(Selected)
                                                           : Selected);
    }
    SetVisible(true);
    // Must follow SetVisible, since SourceChanged does nothing for a hidden bar.
    SourceChanged();
    TEdit* Focus = AReplace && !FindEdit->Text().isEmpty() ? ReplaceEdit : FindEdit;
    Focus->SetFocus();
    Focus->SelectAll();
}

// Stopping the timer drops any pending tick, and the empty list clears the marks already set.
void THtmlFindBar::Close() {
    SetVisible(false);
    MarkTimer->SetEnabled(false);
    FEdit->SetMarks(MarkLayer, {});
    FEdit->SetFocus();
}

bool THtmlFindBar::HasFocus() const {
    return ContainsFocus(this);
}

bool THtmlFindBar::FindNext() {
    return Find(true);
}

bool THtmlFindBar::FindPrevious() {
    return Find(false);
}

// With nothing to search for, the bar opens to ask for it.
bool THtmlFindBar::Find(bool Forward) {
    ShowPage();
    if (FindEdit->Text().isEmpty()) {
        Open(false);
        return false;
    }
    // The status is left as it is, so a message about a bad regular expression stays in view.
    if (!FSearch.CanFind())
        return false;
    const String Text = FSource.Text();
    const int Start = FEdit->SelStart();
    // Searching starts beyond the selection in either direction, so the current match is not found
    // again. With 10 to 13 selected, the search goes forward from 13 or backward from 10.
    const int From = Forward ? Start + FEdit->SelLength() : Start;
    const auto Found = Forward ? FSearch.FindNext(Text, From) : FSearch.FindPrevious(Text, From);
    if (!Found) {
        ShowStatus(QStringLiteral("No matches"), true);
        return false;
    }
    Select(*Found, int(Text.size()));
    // A match on the wrong side of the starting point means the search passed an end of the text:
    // going forward from 13, a match at 4 has wrapped.
    const bool Wrapped = Forward ? Found->Start < From : Found->Start >= From;
    ShowStatus(Wrapped ? QStringLiteral("Wrapped around") : String());
    return true;
}

// The text's last character is the final paragraph mark, which no
// selection takes.
void THtmlFindBar::Select(const TTextMatch& Match, int TextLength) {
    FEdit->SetSelStart(Match.Start);
    // In a text of 20 characters, a match from 15 to 20 is cut at 19 and gives a selection of 4.
    FEdit->SetSelLength(std::min(Match.End(), TextLength - 1) - Match.Start);
}

// Replaces only when the selection is exactly a match; otherwise it just moves to the next one.
// The first press may therefore only find, and the second replaces what was found.
void THtmlFindBar::Replace() {
    ShowPage();
    if (FSearch.CanFind() && FEdit->SelLength() > 0) {
        const String Text = FSource.Text();
        const int Start = FEdit->SelStart();
        const int Length = FEdit->SelLength();
        const auto Here = FSearch.FindNext(Text, Start);
        // FindNext may return a later match, so the start is compared; the end is cut as in
        // Select, or a match reaching the final paragraph mark would never equal its own
        // selection.
        if (Here && Here->Start == Start &&
            std::min(Here->End(), int(Text.size()) - 1) - Start == Length) {
            const String With = FSearch.Replacement(Text, *Here, ReplaceEdit->Text());
            FEdit->ReplaceRange(Start, Length, With);
            // The caret goes behind the inserted text so that the following search does not match
            // inside it: 4 characters put in at 10 leave it at 14.
            FEdit->SetSelStart(Start + int(With.size()));
        }
    }
    FindNext();
}

// The parts go in from the last to the first, so that each one leaves the
// positions of those before it alone, and together they are one undo step.
void THtmlFindBar::ReplaceAll() {
    ShowPage();
    // FindNext handles both cases: it opens the bar when the search text is empty, and returns
    // without searching when the pattern cannot be used.
    if (FindEdit->Text().isEmpty() || !FSearch.CanFind()) {
        FindNext();
        return;
    }
    // All parts are worked out from one reading of the text, so their positions hold only as long
    // as nothing else edits it during the loop.
    const std::vector<TTextReplacement> Parts =
        FSearch.ReplaceAllInParts(FSource.Text(), ReplaceEdit->Text(), ReplacePartSpan);
    if (Parts.empty()) {
        ShowStatus(QStringLiteral("No matches"), true);
        return;
    }
    int Count = 0;
    for (auto Part = Parts.rbegin(); Part != Parts.rend(); ++Part) {
        // The first part goes in without a pause. With 4 parts, the status shows 25% before the
        // second.
        if (Part != Parts.rbegin()) {
            ShowStatus(QStringLiteral("Replacing... %1%")
                           .arg(100 * int(Part - Parts.rbegin()) / int(Parts.size())));
            Application()->ProcessMessagesExceptInput();
        }
        // The last argument is false for the first part and true for the rest, which joins them to
        // its undo step.
        FEdit->ReplaceRange(Part->Start, Part->Length, Part->Text, Part != Parts.rbegin());
        Count += Part->Count;
    }
    ShowStatus(QStringLiteral("%1 replaced").arg(Count));
}

void THtmlFindBar::SourceChanged() {
    if (Visible())
        MarkTimer->SetEnabled(true);
}

void THtmlFindBar::SetColors(TColor Match, TColor Text, TColor Error) {
    FMatchColor = Match;
    FTextColor = Text;
    FErrorColor = Error;
    // Sets the same message again so that the label takes the new colour for its kind.
    ShowStatus(StatusLabel->Caption(), FProblem);
    if (Visible())
        UpdateMarks();
}

// Rebuilds the search from the edit and the options. Each call also replaces the status, either
// with the pattern's error or with nothing, so an old result does not outlive its search.
void THtmlFindBar::SearchChanged() {
    FSearch = TTextSearch(FindEdit->Text(), {.MatchCase = MatchCase->Checked(),
                                             .WholeWord = WholeWord->Checked(),
                                             .RegularExpression = RegularExpression->Checked()});
    ReplaceEdit->SetTextHint(RegularExpression->Checked()
                                 ? QStringLiteral("Replace with (\\1 to \\9: groups)")
                                 : QStringLiteral("Replace with"));
    if (!FSearch.ErrorMessage().isEmpty())
        ShowStatus(QStringLiteral("Bad regular expression: ") + FSearch.ErrorMessage(), true);
    else
        ShowStatus(String());
    SourceChanged();
}

// Only the matches in view and a screenful either side are marked: the pane
// moves every mark with every edit.
void THtmlFindBar::UpdateMarks() {
    if (!Visible() || !FSearch.CanFind()) {
        FEdit->SetMarks(MarkLayer, {});
        return;
    }
    const auto [First, Last] = FEdit->VisibleRange();
    // The margin is one screenful but at least 2000 characters: a view from 5000 to 5600 is
    // searched from 3000 to 7600.
    const int Margin = std::max(Last - First, 2000);
    std::vector<TTextMark> Marks;
    for (const TTextMatch& M : FSearch.Matches(FSource.Text(), First - Margin, Last + Margin))
        Marks.push_back({M.Start, M.Length, FMatchColor});
    FEdit->SetMarks(MarkLayer, std::move(Marks));
}

void THtmlFindBar::ShowStatus(const String& Message, bool Problem) {
    // Kept so that SetColors can show the current message again in the right colour.
    FProblem = Problem;
    StatusLabel->SetCaption(Message);
    TFont Font = StatusLabel->Font();
    Font.Color = Problem ? FErrorColor : FTextColor;
    StatusLabel->SetFont(Font);
}

// Brings the bar's tab to the front, so that a search started from another page shows its result.
// A bar that is not placed directly on a tab sheet needs no switch.
void THtmlFindBar::ShowPage() {
    if (auto* Page = dynamic_cast<TTabSheet*>(Parent()); Page && Page->PageControl())
        Page->PageControl()->SetActivePage(Page);
}

} // namespace QV::Design::HTML
