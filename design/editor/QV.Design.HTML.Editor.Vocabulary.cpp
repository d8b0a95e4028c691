/*
 * Learns a markup dialect by scanning templates for tags and merging what it finds into one entry
 * per lower-case name. The map is filled only during construction; the lookups by name then go
 * through Find, which ignores case and yields null for an unknown tag.
 */
#include "design/editor/QV.Design.HTML.Editor.Vocabulary.h"

#include "design/editor/QV.Design.HTML.Editor.Catalogue.h"
#include "design/editor/QV.Design.HTML.Editor.Tags.h"

namespace QV::Design::HTML {

THtmlVocabulary::THtmlVocabulary(const QStringList& Templates) {
    for (const String& Html : Templates) {
        ScanTags(Html, int(Html.size()), [&](const THtmlTag& Tag) {
            const String Name = Html.mid(Tag.NameStart, Tag.NameLength);
            if (Name.isEmpty())
                return true;
            TTagWords& Words = FTags[Name.toLower()];
            if (Words.Name.isEmpty())
                Words.Name = Name;
            // One closing tag in any template is enough, whatever the order; "<br/>" does not
            // count as closing, so br stays void.
            Words.Closed = Words.Closed || Tag.Closing;
            for (const String& Attribute : AttributeNames(Html, Tag))
                if (!Words.Attributes.contains(Attribute, Qt::CaseInsensitive))
                    Words.Attributes << Attribute;
            return true;
        });
    }
}

const THtmlVocabulary& THtmlVocabulary::Catalogue() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const THtmlVocabulary Vocabulary = [] {
        QStringList Templates;
        for (const Internal::TSnippetTemplate& Snippet : Internal::SnippetTemplates)
            Templates << QString::fromUtf8(Snippet.Html);
        return THtmlVocabulary(Templates);
    }();
    return Vocabulary;
}

QStringList THtmlVocabulary::Tags() const {
    QStringList Names;
    for (const auto& [Lower, Words] : FTags)
        Names << Words.Name;
    return Names;
}

bool THtmlVocabulary::Knows(QStringView Tag) const {
    return Find(Tag) != nullptr;
}

QStringList THtmlVocabulary::Attributes(QStringView Tag) const {
    const TTagWords* Words = Find(Tag);
    return Words ? Words->Attributes : QStringList();
}

bool THtmlVocabulary::IsVoid(QStringView Tag) const {
    const TTagWords* Words = Find(Tag);
    // An unknown tag is not void: nothing is known about whether it closes.
    return Words && !Words->Closed;
}

const THtmlVocabulary::TTagWords* THtmlVocabulary::Find(QStringView Tag) const {
    const auto Found = FTags.find(Tag.toString().toLower());
    return Found == FTags.end() ? nullptr : &Found->second;
}

} // namespace QV::Design::HTML
