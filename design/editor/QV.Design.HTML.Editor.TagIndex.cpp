#include "design/editor/QV.Design.HTML.Editor.TagIndex.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace QV::Design::HTML {
namespace Internal {

// Numbers tag names case-insensitively, so that a name is compared as an
// integer and looked up in the vocabulary once.
class TTagNames {
public:
    TTagNames(const String& Text, const THtmlVocabulary& Vocabulary)
        : FText(reinterpret_cast<const char16_t*>(Text.utf16())), FVocabulary(Vocabulary) {}

    int IdOf(const THtmlTag& Tag) {
        FKey.assign(FText + Tag.NameStart, std::size_t(Tag.NameLength));
        for (char16_t& C : FKey)
            C = C < 0x80 ? char16_t(C >= u'A' && C <= u'Z' ? C + 32 : C)
                         : char16_t(QChar(C).toLower().unicode());
        const auto [Found, Added] = FIds.try_emplace(FKey, int(FVoid.size()));
        if (Added)
            FVoid.push_back(FVocabulary.IsVoid(QStringView(FKey.data(), FKey.size())));
        return Found->second;
    }
    bool IsVoid(int Id) const { return FVoid[std::size_t(Id)]; }
    int Count() const { return int(FVoid.size()); }

private:
    const char16_t* FText;
    const THtmlVocabulary& FVocabulary;
    std::u16string FKey;
    std::unordered_map<std::u16string, int> FIds;
    std::vector<bool> FVoid;
};

// The open tags during a walk through the tags in text order. The count of
// open tags per name makes a stray closing tag cost nothing, so that a walk
// stays linear however the tags are nested.
class TTagStack {
public:
    struct TEntry {
        int Tag;
        int Name;
    };

    // Index is the tag's place in the walk; returns the place of the opening
    // tag that a closing tag pairs with, else -1.
    int Add(int Index, const THtmlTag& Tag, int Name, bool Void) {
        if (FOpen.size() <= std::size_t(Name))
            FOpen.resize(std::size_t(Name) + 1);
        if (!Tag.Closing) {
            if (!Void && !Tag.SelfClosed) {
                FStack.push_back({Index, Name});
                ++FOpen[std::size_t(Name)];
            }
            return -1;
        }
        if (FOpen[std::size_t(Name)] == 0)
            return -1;
        for (;;) {
            const TEntry Top = FStack.back();
            FStack.pop_back();
            --FOpen[std::size_t(Top.Name)];
            if (Top.Name == Name)
                return Top.Tag;
        }
    }
    const std::vector<TEntry>& Open() const { return FStack; }

private:
    std::vector<TEntry> FStack;
    std::vector<int> FOpen;
};

} // namespace Internal

THtmlTagIndex::THtmlTagIndex(const String& Text, const THtmlVocabulary& Vocabulary) {
    Internal::TTagNames Names(Text, Vocabulary);
    Internal::TTagStack Stack;
    ScanTags(Text, int(Text.size()), [&](const THtmlTag& Tag) {
        const int Index = int(FTags.size());
        FTags.push_back(Tag);
        FPartners.push_back(-1);
        if (Tag.NameLength == 0) {
            FWantsPartner.push_back(false);
            return true;
        }
        const int Name = Names.IdOf(Tag);
        const bool Void = Names.IsVoid(Name);
        FWantsPartner.push_back(Tag.Closing || (!Void && !Tag.SelfClosed));
        const int Opening = Stack.Add(Index, Tag, Name, Void);
        if (Opening >= 0) {
            FPartners[std::size_t(Opening)] = Index;
            FPartners[std::size_t(Index)] = Opening;
        }
        return true;
    });
}

int THtmlTagIndex::TagAt(int Position) const {
    const auto After = std::lower_bound(FTags.begin(), FTags.end(), Position,
                                        [](const THtmlTag& Tag, int P) { return Tag.Start < P; });
    if (After == FTags.begin())
        return -1;
    const THtmlTag& Tag = *(After - 1);
    if (Tag.NameLength == 0 || Position > Tag.NameEnd())
        return -1;
    return int(After - 1 - FTags.begin());
}

bool THtmlTagIndex::WantsPartner(int Index) const {
    return FWantsPartner[std::size_t(Index)];
}

String InnermostOpenTag(const String& Text, int Position, const THtmlVocabulary& Vocabulary) {
    Internal::TTagNames Names(Text, Vocabulary);
    Internal::TTagStack Stack;
    std::vector<THtmlTag> Tags;
    ScanTags(Text, Position, [&](const THtmlTag& Tag) {
        if (Tag.NameLength > 0) {
            const int Name = Names.IdOf(Tag);
            Stack.Add(int(Tags.size()), Tag, Name, Names.IsVoid(Name));
            Tags.push_back(Tag);
        }
        return true;
    });
    if (Stack.Open().empty())
        return String();
    const THtmlTag& Open = Tags[std::size_t(Stack.Open().back().Tag)];
    return Text.mid(Open.NameStart, Open.NameLength);
}

} // namespace QV::Design::HTML
