#include "design/QV.Design.HTML.ItemsDocument.h"

#include <QRegularExpression>

namespace QV::Design::HTML {
namespace {

// Any line that begins as a separator is taken for one, so that a typo in a
// separator is reported rather than kept as part of the item above it.
bool LooksLikeSeparator(const String& Line) {
    static const QRegularExpression Start(QStringLiteral("^\\s*<!--\\s*item\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return Start.match(Line).hasMatch();
}

// The label of a well-formed separator line ("3", "new"), or nothing.
std::optional<String> SeparatorLabel(const String& Line) {
    static const QRegularExpression Whole(
        QStringLiteral("^\\s*<!--\\s*item\\s*(?::\\s*(\\S+?))?\\s*-->\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch M = Whole.match(Line);
    if (!M.hasMatch())
        return std::nullopt;
    return M.captured(1);
}

} // namespace

std::optional<int> ItemWithSeparatorLine(const QStringList& Items) {
    for (int I = 0; I < Items.size(); ++I)
        for (const String& Line : Items[I].split(QLatin1Char('\n')))
            if (LooksLikeSeparator(Line))
                return I;
    return std::nullopt;
}

String JoinItems(const QStringList& Items) {
    String Text;
    for (int I = 0; I < Items.size(); ++I)
        Text += QStringLiteral("<!-- item: %1 -->\n").arg(I) + Items[I] + QLatin1Char('\n');
    return Text;
}

TItemsDocumentSplit SplitItems(const String& Text, int ItemCount) {
    TItemsDocumentSplit Result;
    const QStringList Lines = Text.split(QLatin1Char('\n'));
    std::vector<bool> Taken(std::size_t(std::max(ItemCount, 0)), false);
    QStringList Block;
    const auto EndBlock = [&] {
        if (Result.Parts.empty())
            return;
        // The line end the join put after the item is not the item's.
        String Html = Block.join(QLatin1Char('\n'));
        if (Html.endsWith(QLatin1Char('\r')))
            Html.chop(1);
        Result.Parts.back().Html = Html;
    };
    const auto Fail = [&](int Line, const String& Why) {
        Result.Parts.clear();
        Result.ErrorLine = Line;
        Result.Error = Why;
        return Result;
    };
    // The last line is what follows the last line end: empty after a join.
    const int LineCount = int(Lines.size()) - (Lines.size() > 1 && Lines.last().isEmpty() ? 1 : 0);
    for (int L = 0; L < LineCount; ++L) {
        const String& Line = Lines[L];
        if (!LooksLikeSeparator(Line)) {
            if (Result.Parts.empty() && !Line.trimmed().isEmpty())
                return Fail(L + 1, QStringLiteral("text before the first item separator "
                                                  "\"<!-- item: N -->\""));
            Block << Line;
            continue;
        }
        const std::optional<String> Label = SeparatorLabel(Line);
        if (!Label)
            return Fail(L + 1, QStringLiteral("a damaged item separator; it reads "
                                              "\"<!-- item: N -->\" or \"<!-- item: new -->\""));
        int Original = -1;
        if (!Label->isEmpty() && Label->compare(QLatin1String("new"), Qt::CaseInsensitive) != 0) {
            bool IsNumber = false;
            const int Index = Label->toInt(&IsNumber);
            if (!IsNumber || Index < 0)
                return Fail(L + 1, QStringLiteral("\"%1\" is not an item number").arg(*Label));
            // The first separator of an item keeps it; a copy adds one.
            if (Index < ItemCount && !Taken[std::size_t(Index)]) {
                Taken[std::size_t(Index)] = true;
                Original = Index;
            }
        }
        EndBlock();
        Block.clear();
        Result.Parts.push_back({Original, String()});
    }
    EndBlock();
    return Result;
}

} // namespace QV::Design::HTML
