/*
 * Decides from the text around one typed character which candidates to offer, and returns them
 * with the place where the word begins. The switch on that character picks the rule, and small
 * predicates check the context by running the tag scanner or the tokenizer over the text again. No
 * state is kept between calls, so the answer rests on the arguments alone.
 */
#include "design/editor/QV.Design.HTML.Editor.CompletionStart.h"

#include "design/editor/QV.Design.HTML.Editor.TagIndex.h"
#include "design/editor/QV.Design.HTML.Editor.Tags.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include <optional>

namespace QV::Design::HTML {
namespace {

using T = THtmlTokenizer;

// The last tag that starts before Position, if it reaches past it.
std::optional<THtmlTag> TagAround(const String& Text, int Position) {
    // Each tag reported replaces the one before it, so Last ends as the nearest one; if it ended
    // at or before Position, Position lies outside it.
    std::optional<THtmlTag> Last;
    ScanTags(Text, Position, [&](const THtmlTag& Tag) {
        Last = Tag;
        return true;
    });
    if (Last && Last->End > Position)
        return Last;
    return std::nullopt;
}

// Whether a tag starts at Position.
bool TagStartsAt(const String& Text, int Position) {
    bool Found = false;
    // The limit is one past Position so that a tag starting right there is still reported.
    ScanTags(Text, Position + 1, [&](const THtmlTag& Tag) {
        Found = Tag.Start == Position;
        return !Found;
    });
    return Found;
}

// Whether a quoted value of Tag ends at Position.
bool ValueEndsAt(const String& Text, const THtmlTag& Tag, int Position) {
    // Tokens are read from the tag's start, each with the previous one as state. A space inside
    // quotes lies within a token, so P steps past Position and the test fails. With href="x" at
    // offset 3 the string token ends at 11, and only a Position of 11 passes.
    const auto* Base = reinterpret_cast<const char16_t*>(Text.utf16());
    const char16_t* P = Base + Tag.Start;
    T::TToken Token = T::tOther;
    while (P - Base < Position && Token != T::tEOf)
        Token = T::NextToken(Token, P);
    return P - Base == Position && (Token == T::tStringS || Token == T::tStringD);
}

// Whether a variable run starts at Position.
bool VariableStartsAt(const String& Text, int Position) {
    // Reading starts at the top of the text because a token's meaning depends on those before it:
    // the same characters inside a tag or a quoted string start no variable.
    const auto* Base = reinterpret_cast<const char16_t*>(Text.utf16());
    const char16_t* P = Base;
    T::TToken Token = T::tOther;
    while (P - Base < Position && Token != T::tEOf)
        Token = T::NextToken(Token, P);
    if (P - Base != Position || Token == T::tTagInside || Token == T::tStringS ||
        Token == T::tStringD)
        return false;
    return T::NextToken(Token, P) == T::tVariable;
}

QStringList Without(QStringList Items, const QStringList& Written) {
    Items.removeIf([&](const String& Item) { return Written.contains(Item, Qt::CaseInsensitive); });
    return Items;
}

} // namespace

TCompletionStart CompletionAfterTyping(const String& Text, int Position,
                                       const THtmlVocabulary& Vocabulary) {
    TCompletionStart Start;
    // Invoke passes -1 when the word it completes begins at the top of the text.
    if (Position < 0 || Position >= Text.size())
        return Start;
    Start.WordStart = Position + 1;
    const QStringView Before = QStringView(Text).left(Position + 1);
    switch (Text[Position].unicode()) {
    case u'<':
        if (TagStartsAt(Text, Position)) {
            Start.Kind = TCompletionStart::TagName;
            Start.Items = Vocabulary.Tags();
        }
        break;
    case u'/':
        if (Before.endsWith(u"</") && TagStartsAt(Text, Position - 1)) {
            const String Open = InnermostOpenTag(Text, Position - 1, Vocabulary);
            if (!Open.isEmpty()) {
                Start.Kind = TCompletionStart::CloseTag;
                Start.Items = QStringList{Open};
            }
        }
        break;
    case u'~':
        if (Before.endsWith(u"<~~") && VariableStartsAt(Text, Position - 2)) {
            Start.Items = VariableNames(Text, Position - 2);
            if (!Start.Items.isEmpty())
                Start.Kind = TCompletionStart::Variable;
        }
        break;
    case u' ': {
        const std::optional<THtmlTag> Tag = TagAround(Text, Position);
        if (!Tag || Tag->Closing || Tag->NameLength == 0)
            break;
        const QStringView Name = QStringView(Text).mid(Tag->NameStart, Tag->NameLength);
        if (!Vocabulary.Knows(Name) ||
            (Position != Tag->NameEnd() && !ValueEndsAt(Text, *Tag, Position)))
            break;
        Start.Items = Without(Vocabulary.Attributes(Name), AttributeNames(Text, *Tag));
        if (!Start.Items.isEmpty())
            Start.Kind = TCompletionStart::Attribute;
        break;
    }
    default:
        break;
    }
    return Start;
}

} // namespace QV::Design::HTML
