#include "design/highlighter/QV.Design.HTML.Highlighter.h"

#include "design/highlighter/QV.Design.HTML.Highlighter.DefaultColors.h"
#include "platform/controls/Clipbrd.h"

namespace QV::Design::HTML {

using namespace Platform;

namespace {

// The whole document, as far as the text object model is concerned.
constexpr qint32 WholeStory = 0x7FFFFFFF;

// OleCheck for the calls made once per run, where a call costs.
inline void Check(HRESULT Result) {
    if (Result < 0) [[unlikely]]
        OleCheck(Result);
}

// Holds the document in a state (a frozen display, suspended undo) while it
// lives. End() leaves the state and raises a failure; without End(), an error
// is already on its way and is the one to report, so the destructor leaves
// the state without checking.
class THeldState {
public:
    using TCall = HRESULT (*)(ITextDocument&);
    THeldState(ITextDocument& Doc, TCall Enter, TCall Leave) : FDoc(Doc), FLeave(Leave) {
        OleCheck(Enter(FDoc));
    }
    ~THeldState() {
        if (FHeld)
            static_cast<void>(FLeave(FDoc));
    }
    THeldState(const THeldState&) = delete;
    THeldState& operator=(const THeldState&) = delete;

    void End() {
        FHeld = false;
        OleCheck(FLeave(FDoc));
    }

private:
    ITextDocument& FDoc;
    TCall FLeave;
    bool FHeld = true;
};

THeldState FrozenDisplay(ITextDocument& Doc) {
    return THeldState(
        Doc, [](ITextDocument& D) { return D.Freeze(nullptr); },
        [](ITextDocument& D) { return D.Unfreeze(nullptr); });
}

THeldState SuspendedUndo(ITextDocument& Doc) {
    return THeldState(
        Doc, [](ITextDocument& D) { return D.Undo(tomSuspend, nullptr); },
        [](ITextDocument& D) { return D.Undo(tomResume, nullptr); });
}

} // namespace

THtmlHighlighter::THtmlHighlighter(TRichEdit* AEdit)
    : FEdit(AEdit),
      FOldProc(Hook(AEdit, TWndMethod::Of<THtmlHighlighter, &THtmlHighlighter::WndProc>(this))),
      FColors(DefaultColors) {}

THtmlHighlighter::~THtmlHighlighter() {
    Hook(FEdit, FOldProc);
}

TWndMethod THtmlHighlighter::Hook(TControl* Control, TWndMethod NewProc) {
    const TWndMethod Old = Control->WindowProc();
    Control->SetWindowProc(NewProc);
    return Old;
}

void THtmlHighlighter::SetColor(TToken Token, TColor Color) {
    if (Color == GetColor(Token))
        return;
    FColors[Token] = Color;
    switch (Token) {
    case tTagInside:
        FColors[tTagEnded] = Color;
        break;
    case tTagEnded:
        FColors[tTagInside] = Color;
        break;
    case tStringS:
        FColors[tStringD] = Color;
        break;
    case tStringD:
        FColors[tStringS] = Color;
        break;
    default:
        break;
    }
    FValid = false;
    FEdit->Invalidate();
}

std::shared_ptr<ITextDocument> THtmlHighlighter::GetTextDoc() {
    if (!FDoc) {
        std::shared_ptr<TObject> Ole;
        SendMessageW(FEdit->Handle(), EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&Ole));
        ITextDocument& Doc = InterfaceCast<ITextDocument>(Ole.get());
        FDoc = std::shared_ptr<ITextDocument>(Ole, &Doc);
    }
    return FDoc;
}

void THtmlHighlighter::Update(bool AForce) {
    // A notification sent while a pass runs must not start another one.
    if (FRange)
        return;
    const std::shared_ptr<ITextDocument> Doc = GetTextDoc();
    struct TPassEnd {
        THtmlHighlighter& Self;
        ~TPassEnd() {
            Self.FFont.reset();
            Self.FRange.reset();
        }
    } PassEnd{*this};
    OleCheck(Doc->Range(0, WholeStory, &FRange));
    OleCheck(FRange->GetFont(&FFont));
    String Text;
    OleCheck(FRange->GetText(&Text));
    // At a repaint without change (a caret blink) the text is the one read
    // last, shared, and needs no comparison.
    if (!AForce && (Text.isSharedWith(FText) || Text == FText))
        return;

    THeldState Frozen = FrozenDisplay(*Doc);
    THeldState Suspended = SuspendedUndo(*Doc);
    FText = Text;
    Parse(FText);
    Suspended.End();
    Frozen.End();
}

void THtmlHighlighter::Parse(const String& AText) {
    const auto* Base = reinterpret_cast<const char16_t*>(AText.utf16());
    Parse(Base, tOther, [this, Base](const char16_t* Start, const char16_t* End, TToken Token) {
        Apply(int(Start - Base), int(End - Start), Token);
    });
}

void THtmlHighlighter::Apply(int Start, int Length, TToken Token) {
    if (Length < 1)
        return;
    Check(FRange->SetRange(Start, Start + Length));
    const TColor Wanted = ColorToRGB(FColors[Token]);
    qint32 Current = 0;
    Check(FFont->GetForeColor(&Current));
    if (Current != Wanted)
        Check(FFont->SetForeColor(Wanted));
}

void THtmlHighlighter::PastePlainText() {
    if (Clipboard()->HasFormat(CF_UNICODETEXT))
        FEdit->SetSelText(Clipboard()->AsText());
}

void THtmlHighlighter::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_DESTROY:
        FDoc.reset();
        FText.clear();
        break;
    case WM_KEYDOWN: {
        // Only Ctrl counts for V and only Shift for Insert; other modifiers
        // held with them do not matter.
        const TShiftState Shift = KeyDataToShiftState(Message.LParam);
        const quint16 Key = LoWord(Message.WParam);
        if ((Key == 'V' && Shift.Contains(ssCtrl)) ||
            (Key == VK_INSERT && Shift.Contains(ssShift))) {
            SendMessageW(FEdit->Handle(), WM_PASTE, 0, 0);
            return;
        }
        break;
    }
    case WM_PASTE:
        PastePlainText();
        return;
    case CN_COMMAND:
        switch (HiWord(Message.WParam)) {
        case EN_CHANGE: {
            // One pixel is enough to get a repaint, and with it EN_UPDATE.
            // That pass is forced, so the text of the last one is not needed;
            // letting go of it now spares the text object model a copy of
            // the whole text when it next makes an edit.
            FValid = false;
            FText.clear();
            const TRect Corner{0, 0, 1, 1};
            InvalidateRect(FEdit->Handle(), &Corner, false);
            break;
        }
        case EN_UPDATE:
            Update(!FValid);
            FValid = true;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    FOldProc(Message);
}

} // namespace QV::Design::HTML
