// Shows text colours on a Qt document without making them part of it: each
// block's layout carries its colours as extra formats, which the document's
// content, its undo history and its change reports never see.
#pragma once

#include "platform/richedit/ColorRuns.h"

#include <QHash>
#include <QTextCharFormat>
#include <utility>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace Platform {

class TColorOverlay {
public:
    explicit TColorOverlay(QTextDocument* Document);

    // The colour of every character; tomAutoColor leaves the document's own.
    const TColorRuns& Runs() const { return FRuns; }
    // Colours [Start, End); the display follows at the next Show. False when
    // the range had that colour already.
    bool SetColor(int Start, int End, qint32 Color);
    // Shows every colour set since the last Show: blocks already laid out are
    // laid out again at once, the others when they are first painted. While
    // an edit is being reported, Qt lays out what changes with the edit.
    void Show();

    // The document's text changed (the exact change, not Qt's report of it).
    void TextChanged(int Position, int Removed, int Added);
    // Qt is reporting an edit of [Start, End) and lays that out afterwards,
    // together with every block whose formats change before the report ends.
    void BeginEdit(int Start, int End);
    void EndEdit();
    // Whether PreparePaint has work left.
    bool HasHiddenColors() const { return FHidden; }
    // Characters [Start, End] are about to be painted.
    void PreparePaint(int Start, int End);

private:
    // Gives the block at Position the formats of its colours; false when it
    // had them.
    bool ShowIn(QTextBlock& Block, int Position);
    void Hide(QTextBlock& Block);
    const QTextCharFormat& FormatOf(qint32 Color);

    QTextDocument* FDocument;
    TColorRuns FRuns;
    // Ranges whose colours changed since the last Show, in the order set.
    std::vector<std::pair<int, int>> FPending;
    // Some block's formats are behind its colours until it is painted.
    bool FHidden = false;
    // Some character has had a colour of its own.
    bool FColored = false;
    // The edit being reported; empty when none.
    int FEditStart = -1;
    int FEditEnd = -1;
    QHash<qint32, QTextCharFormat> FFormats;
};

} // namespace Platform
