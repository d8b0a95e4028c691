// The tags of the editor's dialect and the attributes of each, as the
// snippet templates write them, and which tags never close.
#pragma once

#include "platform/core/SysUtils.h"

#include <QStringList>
#include <map>

namespace QV::Design::HTML {

using Platform::String;

class THtmlVocabulary {
public:
    // Learns from templates of markup; the first spelling of a name stays.
    explicit THtmlVocabulary(const QStringList& Templates);
    // From the tag list's snippet templates.
    static const THtmlVocabulary& Catalogue();

    // Every tag name, sorted.
    QStringList Tags() const;
    bool Knows(QStringView Tag) const;
    // The tag's attributes in the order the templates first use them.
    QStringList Attributes(QStringView Tag) const;
    // A tag that no template closes, such as "br".
    bool IsVoid(QStringView Tag) const;

private:
    struct TTagWords {
        String Name;
        QStringList Attributes;
        bool Closed = false;
    };
    const TTagWords* Find(QStringView Tag) const;

    // By lower-case name.
    std::map<String, TTagWords> FTags;
};

} // namespace QV::Design::HTML
