/*
 * Puts a result-code text object model over the document of a QTextEdit. A font holds its range
 * and a range holds the document object, so calls run from font to range to TRichEditDocument,
 * which reads text from FText and colours from FOverlay. Colours missing from the overlay are
 * looked up in the document's own character formats. FText, FOverlay and the cached length stay
 * right only while edits are reported through ContentsChanged. After Detach, ranges and fonts
 * still held by callers stay valid objects, but their calls return CO_E_RELEASED.
 */
#include "platform/richedit/RichEditDocument.h"

#include "platform/core/Graphics.h"
#include "platform/richedit/BlockSearch.h"
#include "platform/richedit/ColorOverlay.h"
#include "platform/richedit/DocumentText.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <optional>

namespace Platform {

// Ahead of the fonts below, which call it once for every run of a colouring
// pass, so that it can be inlined there.
qint32 TRichEditDocument::ForeColor(int Start, int End) {
    const std::optional<qint32> Color = FOverlay->Runs().ColorOf(Start, End);
    // An empty optional means the overlay has no single answer for the range, which is not the
    // same as tomAutoColor.
    if (!Color)
        return tomUndefined;
    if (*Color != tomAutoColor) [[likely]]
        return *Color;
    // Characters left automatic in the overlay may still have a colour in the document's formats,
    // so the slower lookup runs for these alone.
    return AutoColor(Start, End);
}

namespace {

// Must be owned by a shared_ptr, as GetFont passes shared_from_this to the font. The positions are
// plain numbers: an edit does not move them, and Text clamps them again when it reads.
class TTextRange final : public ITextRange, public std::enable_shared_from_this<TTextRange> {
public:
    TTextRange(std::shared_ptr<TRichEditDocument> Document, int Start, int End)
        : FDocument(std::move(Document)), FStart(Start), FEnd(End) {}

    TRichEditDocument& Document() const { return *FDocument; }
    int Start() const { return FStart; }
    int End() const { return FEnd; }

    HRESULT GetText(String* pbstr) override {
        if (!pbstr)
            return E_INVALIDARG;
        if (!FDocument->Attached())
            return CO_E_RELEASED;
        *pbstr = FDocument->Text(FStart, FEnd);
        return S_OK;
    }

    HRESULT GetFont(std::shared_ptr<ITextFont>* ppFont) override;

    HRESULT SetRange(qint32 cpAnchor, qint32 cpActive) override {
        if (!FDocument->Attached())
            return CO_E_RELEASED;
        const int Length = FDocument->StoryLength();
        // Sorting before clamping keeps 0 <= FStart <= FEnd <= Length. In a story of 10,
        // SetRange(15, 4) gives 4 to 10.
        FStart = std::clamp(std::min(cpAnchor, cpActive), 0, Length);
        FEnd = std::clamp(std::max(cpAnchor, cpActive), 0, Length);
        return S_OK;
    }

private:
    std::shared_ptr<TRichEditDocument> FDocument;
    int FStart;
    int FEnd;
};

// Reads the ends of its range at each call instead of copying them, so a later SetRange also moves
// what the font speaks of.
class TTextFont final : public ITextFont {
public:
    explicit TTextFont(std::shared_ptr<TTextRange> Range) : FRange(std::move(Range)) {}

    HRESULT GetForeColor(qint32* pValue) override {
        if (!pValue)
            return E_INVALIDARG;
        TRichEditDocument& Document = FRange->Document();
        if (!Document.Attached())
            return CO_E_RELEASED;
        *pValue = Document.ForeColor(FRange->Start(), FRange->End());
        return S_OK;
    }

    HRESULT SetForeColor(qint32 Value) override {
        // A colour leaves the top byte clear. tomAutoColor is negative and has that byte set, so
        // it is let through by name; tomUndefined is refused.
        if (Value != tomAutoColor && (quint32(Value) & 0xFF000000u) != 0)
            return E_INVALIDARG;
        TRichEditDocument& Document = FRange->Document();
        if (!Document.Attached())
            return CO_E_RELEASED;
        Document.SetForeColor(FRange->Start(), FRange->End(), Value);
        return S_OK;
    }

private:
    std::shared_ptr<TTextRange> FRange;
};

HRESULT TTextRange::GetFont(std::shared_ptr<ITextFont>* ppFont) {
    if (!ppFont)
        return E_INVALIDARG;
    if (!FDocument->Attached())
        return CO_E_RELEASED;
    *ppFont = std::make_shared<TTextFont>(shared_from_this());
    return S_OK;
}

qint32 ColorOfFormat(const QTextCharFormat& Format) {
    const QBrush Brush = Format.foreground();
    if (Brush.style() == Qt::NoBrush)
        return tomAutoColor;
    return FromQColor(Brush.color());
}

} // namespace

// FText is declared before FLength and so is built first, which the last initializer relies on.
TRichEditDocument::TRichEditDocument(QTextEdit* Editor)
    : FEditor(Editor), FDocument(Editor->document()),
      FText(std::make_unique<TDocumentText>(Editor->document())),
      FOverlay(std::make_unique<TColorOverlay>(Editor->document())), FLength(FText->Length()) {}

// Defined here because the unique_ptr members need the complete types of the text and the overlay
// to delete them.
TRichEditDocument::~TRichEditDocument() = default;

void TRichEditDocument::Detach() {
    FAttached = false;
    FEditor.clear();
    FDocument.clear();
    FOverlay.reset();
    FText.reset();
}

// The text is updated first: it returns the change in the terms that the overlay is then given.
// FLength is refreshed in the same step, since ranges clamp against it.
void TRichEditDocument::ContentsChanged(int From, int Removed, int Added) {
    if (!Attached())
        return;
    const TDocumentText::TChange Change = FText->Update(From, Removed, Added);
    FLength = FText->Length();
    FOverlay->TextChanged(Change.Position, Change.Removed, Change.Added);
    FDocumentColorsKnown = false;
}

void TRichEditDocument::BeginChange(int From, int Added) {
    if (Attached())
        FOverlay->BeginEdit(From, From + Added);
}

void TRichEditDocument::EndChange() {
    if (Attached())
        FOverlay->EndEdit();
}

void TRichEditDocument::PreparePaint(const QRect& Rect) {
    if (!Attached() || !FEditor || !FOverlay->HasHiddenColors())
        return;
    // The rectangle is in viewport coordinates, and the scroll value turns it into heights in the
    // document. With a scroll of 500, rows 0 to 299 become 500 to 799.
    const int Scroll = FEditor->verticalScrollBar()->value();
    const QTextBlock Last = BlockAtHeight(FEditor->document(), Rect.bottom() + Scroll);
    // A block's length counts its separator, so one is taken off: a last block at 100 with length
    // 21 gives 120.
    FOverlay->PreparePaint(BlockAtHeight(FEditor->document(), Rect.top() + Scroll).position(),
                           Last.position() + Last.length() - 1);
}

HRESULT TRichEditDocument::Range(qint32 cpActive, qint32 cpAnchor,
                                 std::shared_ptr<ITextRange>* ppRange) {
    if (!ppRange)
        return E_INVALIDARG;
    if (!Attached())
        return CO_E_RELEASED;
    // The range shares ownership of this object, so the object must itself be held by a shared_ptr
    // before Range is called.
    auto Range = std::make_shared<TTextRange>(shared_from_this(), 0, 0);
    Range->SetRange(cpAnchor, cpActive);
    *ppRange = std::move(Range);
    return S_OK;
}

HRESULT TRichEditDocument::Freeze(qint32* pCount) {
    if (!Attached())
        return CO_E_RELEASED;
    ++FFreezeCount;
    if (pCount)
        *pCount = FFreezeCount;
    return S_OK;
}

HRESULT TRichEditDocument::Unfreeze(qint32* pCount) {
    if (!Attached())
        return CO_E_RELEASED;
    // The overlay is shown when the count falls from 1 to 0. After two Freezes, the first Unfreeze
    // leaves 1 and returns S_FALSE, the second shows. A surplus Unfreeze leaves the count at 0 and
    // returns S_OK.
    if (FFreezeCount > 0 && --FFreezeCount == 0)
        FOverlay->Show();
    if (pCount)
        *pCount = FFreezeCount;
    return FFreezeCount == 0 ? S_OK : S_FALSE;
}

HRESULT TRichEditDocument::Undo(qint32 Count, qint32* pCount) {
    if (!Attached())
        return CO_E_RELEASED;
    if (pCount)
        *pCount = 0;
    // Both special counts are negative, so they have to be handled before negative counts are
    // refused.
    switch (Count) {
    case tomSuspend:
        FUndoSuspended = true;
        return S_OK;
    case tomResume:
        FUndoSuspended = false;
        return S_OK;
    default:
        break;
    }
    if (Count < 0)
        return E_INVALIDARG;
    int Done = 0;
    // Stops early when the history runs out: a Count of 5 with three steps available reports 3 and
    // returns S_FALSE.
    while (Done < Count && FDocument->isUndoAvailable()) {
        FDocument->undo();
        ++Done;
    }
    if (pCount)
        *pCount = Done;
    return Done == Count ? S_OK : S_FALSE;
}

String TRichEditDocument::Text(int Start, int End) {
    const String& Whole = FText->Text();
    Start = std::clamp(Start, 0, int(Whole.size()));
    // Clamping End to Start makes a reversed or outdated range read as empty.
    End = std::clamp(End, Start, int(Whole.size()));
    if (Start == 0 && End == Whole.size())
        return Whole;
    return Whole.mid(Start, End - Start);
}

qint32 TRichEditDocument::AutoColor(int Start, int End) {
    return DocumentHasColors() ? DocumentColor(Start, End) : tomAutoColor;
}

void TRichEditDocument::SetForeColor(int Start, int End, qint32 Color) {
    // While frozen, the colour is recorded but not shown; the last Unfreeze does that.
    if (FOverlay->SetColor(Start, End, Color) && FFreezeCount == 0)
        FOverlay->Show();
}

// Scans the formats once after a change and keeps the answer. True says just that some character
// format sets a foreground; DocumentColor finds out where.
bool TRichEditDocument::DocumentHasColors() {
    if (!FDocumentColorsKnown) {
        const QList<QTextFormat> Formats = FDocument->allFormats();
        FDocumentHasColors = std::any_of(Formats.begin(), Formats.end(), [](const QTextFormat& F) {
            return F.isCharFormat() && F.hasProperty(QTextFormat::ForegroundBrush);
        });
        FDocumentColorsKnown = true;
    }
    return FDocumentHasColors;
}

// Compares the fragments that overlap the range and stops at the first difference. Paragraph marks
// belong to no fragment and do not count, so a range over empty paragraphs gives tomAutoColor.
qint32 TRichEditDocument::DocumentColor(int Start, int End) const {
    std::optional<qint32> Result;
    for (QTextBlock Block = FDocument->findBlock(Start); Block.isValid() && Block.position() < End;
         Block = Block.next()) {
        for (auto It = Block.begin(); !It.atEnd(); ++It) {
            const QTextFragment Fragment = It.fragment();
            // Ends are exclusive: for the range 4 to 8, a fragment covering 0 to 4 is skipped and
            // one covering 4 to 10 counts.
            if (Fragment.position() + Fragment.length() <= Start || Fragment.position() >= End)
                continue;
            const qint32 Color = ColorOfFormat(Fragment.charFormat());
            if (Result && *Result != Color)
                return tomUndefined;
            Result = Color;
        }
    }
    return Result.value_or(tomAutoColor);
}

} // namespace Platform
