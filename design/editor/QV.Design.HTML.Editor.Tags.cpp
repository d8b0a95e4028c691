/*
 * Builds tags, attribute names and variable names from the tokenizer's runs. A quoted value splits
 * a tag into several runs, so a builder holds the tag open from its "<" until the run with its ">"
 * or the end of the text. Attribute names come from tokenizing a found tag's range again, which
 * needs the same unchanged text.
 */
#include "design/editor/QV.Design.HTML.Editor.Tags.h"

#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include <algorithm>

namespace QV::Design::HTML {
namespace {

using T = THtmlTokenizer;

const char16_t* Units(const String& Text) {
    return reinterpret_cast<const char16_t*>(Text.utf16());
}

bool IsSpace(char16_t C) {
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == 0x2028 || C == 0x2029;
}

bool IsTagPiece(T::TToken Token) {
    return Token == T::tTagInside || Token == T::tTagEnded;
}

// Puts tags together from the runs of a text, fed in order.
class TTagBuilder {
public:
    explicit TTagBuilder(const char16_t* Base) : FBase(Base) {}

    // True when the run completed a tag, which Tag() then holds.
    bool Run(const char16_t* Start, const char16_t* End, T::TToken Token) {
        if (!FInTag) {
            if (!IsTagPiece(Token) || *Start != u'<')
                return false;
            Begin(Start, End);
        }
        if (Token == T::tTagEnded) {
            FTag.Ended = true;
            FTag.End = int(End - FBase);
            // After a quoted value the last run may be just ">" or "/>"; the length test keeps the
            // look back at "/" within this run.
            FTag.SelfClosed = End - Start >= 2 && End[-2] == u'/' && End - 2 > FBase + FTag.Start;
        } else if (Token == T::tEOf) {
            FTag.End = int(Start - FBase);
        } else {
            return false;
        }
        FInTag = false;
        return true;
    }
    bool InTag() const { return FInTag; }
    const THtmlTag& Tag() const { return FTag; }

private:
    void Begin(const char16_t* Start, const char16_t* End) {
        FInTag = true;
        FTag = THtmlTag{};
        FTag.Start = int(Start - FBase);
        const char16_t* P = Start + 1;
        if (P < End && *P == u'/') {
            FTag.Closing = true;
            ++P;
        }
        // For "</div>" at 10, NameStart is 12 and NameLength 3; a "<" followed by a space gives an
        // empty name.
        const char16_t* Name = P;
        while (P < End && !IsSpace(*P) && *P != u'/' && *P != u'>')
            ++P;
        FTag.NameStart = int(Name - FBase);
        FTag.NameLength = int(P - Name);
    }

    const char16_t* FBase;
    bool FInTag = false;
    THtmlTag FTag;
};

} // namespace

// The whole text goes through Parse, which scans fastest; a prefix goes run
// by run, so that nothing after it is read.
void ScanTags(const String& Text, int Limit, const std::function<bool(const THtmlTag&)>& Proc) {
    const char16_t* Base = Units(Text);
    TTagBuilder Builder(Base);
    if (Limit >= Text.size()) {
        // Parse cannot be stopped from its callback, so once Proc returns false the remaining runs
        // are scanned but ignored.
        bool Going = true;
        T::Parse(Base, T::tOther, [&](const char16_t* Start, const char16_t* End, T::TToken Token) {
            if (Going && Builder.Run(Start, End, Token))
                Going = Proc(Builder.Tag());
        });
        return;
    }
    const char16_t* P = Base;
    T::TToken Token = T::tOther;
    // A tag begun before Limit is read to its end, even past it. Token carries the state over, so
    // text after a quoted value still counts as inside the tag.
    while (Token != T::tEOf && (P - Base < Limit || Builder.InTag())) {
        const char16_t* Start = P;
        Token = T::NextToken(Token, P);
        if (Builder.Run(Start, P, Token) && (Builder.Tag().Start >= Limit || !Proc(Builder.Tag())))
            return;
    }
}

QStringList AttributeNames(const String& Text, const THtmlTag& Tag) {
    QStringList Names;
    const char16_t* Base = Units(Text);
    const char16_t* P = Base + Tag.Start;
    T::TToken Token = T::tOther;
    bool Value = false; // the next word is the unquoted value after "="
    while (P - Base < Tag.End) {
        const char16_t* Start = P;
        Token = T::NextToken(Token, P);
        if (!IsTagPiece(Token)) {
            Value = false;
            continue;
        }
        // The first run also holds the tag's name, so the search for words starts behind it.
        for (const char16_t* C = std::max(Start, Base + Tag.NameEnd()); C < P;) {
            if (*C == u'=') {
                Value = true;
                ++C;
            } else if (IsSpace(*C) || *C == u'/' || *C == u'>') {
                ++C;
            } else {
                const char16_t* Word = C;
                while (C < P && !IsSpace(*C) && *C != u'=' && *C != u'/' && *C != u'>')
                    ++C;
                // In "width=10 border" the "=" makes 10 a value, which then clears the flag, so
                // width and border are listed.
                if (!Value)
                    Names << String(reinterpret_cast<const QChar*>(Word), C - Word);
                Value = false;
            }
        }
    }
    return Names;
}

QStringList VariableNames(const String& Text, int Except) {
    QStringList Names;
    const char16_t* Base = Units(Text);
    T::Parse(Base, T::tOther, [&](const char16_t* Start, const char16_t* End, T::TToken Token) {
        // "<~~X>", 5 units, is the shortest with a name. In "<~~Name>", 8 units, dropping 3 in
        // front and 1 behind leaves 4.
        if (Token != T::tVariable || End - Start < 5 || End[-1] != u'>' || Start - Base == Except)
            return;
        Names << String(reinterpret_cast<const QChar*>(Start + 3), End - Start - 4);
    });
    // The exact comparison breaks ties, so equal names end up side by side for unique, while
    // "Name" and "name" both stay.
    std::sort(Names.begin(), Names.end(), [](const String& A, const String& B) {
        const int Order = A.compare(B, Qt::CaseInsensitive);
        return Order != 0 ? Order < 0 : A < B;
    });
    Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
    return Names;
}

} // namespace QV::Design::HTML
