#include "platform/richedit/ColorOverlay.h"

#include "platform/core/Graphics.h"
#include "platform/richedit/TextObjectModel.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace Platform {
namespace {

// The user state of a block whose formats are behind its colours.
constexpr int HiddenColors = 1;
// Changed blocks closer than this many characters are laid out together:
// every layout call walks the document's blocks after its start.
constexpr int JoinDistance = 16384;

bool IsLaidOut(const QTextBlock& Block) {
    const QTextLayout* Layout = Block.layout();
    return Layout && Layout->lineCount() > 0;
}

// Collects the blocks that got new formats into few layout calls.
class TRelayoutBatch {
public:
    explicit TRelayoutBatch(QTextDocument* Document)
        : FDocument(Document), FIncomplete(!IsLaidOut(Document->lastBlock())) {}

    void Add(int Start, int End) {
        if (FStart >= 0 && Start > FEnd + JoinDistance)
            Flush();
        if (FStart < 0)
            FStart = Start;
        FEnd = End;
    }

    void Finish() {
        Flush();
        // Laying out part of a document stops Qt's lazy layout of the rest, and
        // with it the growth of the scroll range: start it over.
        if (FLaidOut && FIncomplete)
            FDocument->setPageSize(FDocument->pageSize());
    }

private:
    void Flush() {
        if (FStart < 0)
            return;
        FDocument->markContentsDirty(FStart, FEnd - FStart);
        FLaidOut = true;
        FStart = FEnd = -1;
    }

    QTextDocument* FDocument;
    bool FIncomplete;
    bool FLaidOut = false;
    int FStart = -1;
    int FEnd = -1;
};

} // namespace

TColorOverlay::TColorOverlay(QTextDocument* Document) : FDocument(Document), FRuns(tomAutoColor) {
    FRuns.Reset(Document->characterCount(), tomAutoColor);
}

bool TColorOverlay::SetColor(int Start, int End, qint32 Color) {
    if (!FRuns.Set(Start, End, Color))
        return false;
    FColored = FColored || Color != tomAutoColor;
    if (!FPending.empty() && Start <= FPending.back().second && End >= FPending.back().first) {
        FPending.back().first = std::min(FPending.back().first, Start);
        FPending.back().second = std::max(FPending.back().second, End);
    } else {
        FPending.emplace_back(Start, End);
    }
    return true;
}

void TColorOverlay::Show() {
    if (FPending.empty())
        return;
    std::sort(FPending.begin(), FPending.end());
    const bool InEdit = FEditStart >= 0;
    TRelayoutBatch Batch(FDocument);
    int Done = 0;
    for (const auto& [Start, End] : FPending) {
        QTextBlock Block = FDocument->findBlock(std::max(Start, Done));
        for (int Position = Block.position(); Block.isValid() && Position < End;
             Position = Done, Block = Block.next()) {
            Done = Position + Block.length();
            const bool Edited = InEdit && Position <= FEditEnd && Done > FEditStart;
            // Laying out a block that Qt has not reached yet would force the
            // layout of everything before it.
            if (!Edited && !IsLaidOut(Block))
                Hide(Block);
            else if (ShowIn(Block, Position) && !InEdit)
                Batch.Add(Position, Done);
        }
    }
    FPending.clear();
    if (!InEdit)
        Batch.Finish();
}

void TColorOverlay::BeginEdit(int Start, int End) {
    FEditStart = Start;
    FEditEnd = End;
}

void TColorOverlay::EndEdit() {
    FEditStart = FEditEnd = -1;
}

void TColorOverlay::TextChanged(int Position, int Removed, int Added) {
    FRuns.Replace(Position, Removed, Added);
    const int Length = FDocument->characterCount();
    if (FRuns.Length() != Length)
        FRuns.Reset(Length, tomAutoColor);
    for (auto& [Start, End] : FPending) {
        if (End <= Position)
            continue;
        if (Start >= Position + Removed) {
            Start += Added - Removed;
            End += Added - Removed;
        } else {
            Start = std::min(Start, Position);
            End = std::max(Position + Added, End + Added - Removed);
        }
    }
    if (!FColored || (Removed == 0 && Added == 0))
        return;
    // Qt lays out the edited blocks once the edit is reported, so formats set
    // now cost no layout of their own.
    QTextBlock Block = FDocument->findBlock(Position);
    for (int At = Block.position(); Block.isValid() && At <= Position + Added;
         At += Block.length(), Block = Block.next())
        ShowIn(Block, At);
}

void TColorOverlay::PreparePaint(int Start, int End) {
    if (!FHidden)
        return;
    TRelayoutBatch Batch(FDocument);
    QTextBlock Block = FDocument->findBlock(Start);
    for (int Position = Block.position(); Block.isValid() && Position <= End;
         Position += Block.length(), Block = Block.next()) {
        if (Block.userState() == HiddenColors && ShowIn(Block, Position))
            Batch.Add(Position, Position + Block.length());
    }
    Batch.Finish();
}

bool TColorOverlay::ShowIn(QTextBlock& Block, int BlockStart) {
    if (Block.userState() == HiddenColors)
        Block.setUserState(-1);
    QList<QTextLayout::FormatRange> Formats;
    FRuns.ForEach(BlockStart, BlockStart + Block.length() - 1,
                  [&](int Start, int End, qint32 Color) {
                      if (Color != tomAutoColor)
                          Formats.append({Start - BlockStart, End - Start, FormatOf(Color)});
                  });
    QTextLayout* Layout = Block.layout();
    if (Layout->formats() == Formats)
        return false;
    Layout->setFormats(Formats);
    return true;
}

void TColorOverlay::Hide(QTextBlock& Block) {
    Block.setUserState(HiddenColors);
    FHidden = true;
}

const QTextCharFormat& TColorOverlay::FormatOf(qint32 Color) {
    auto It = FFormats.find(Color);
    if (It == FFormats.end()) {
        QTextCharFormat Format;
        Format.setForeground(QColor(GetRValue(Color), GetGValue(Color), GetBValue(Color)));
        It = FFormats.insert(Color, Format);
    }
    return *It;
}

} // namespace Platform
