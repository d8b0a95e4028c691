// The package's registration with the designer, the modal HTML editing round
// trip and the property editors for the library's HTML-typed properties.
#pragma once

#include "ide/StandardPropertyEditors.h"
#include "platform/core/SysUtils.h"

namespace QV::Design::HTML {

using Platform::String;

// Runs the HTML source editor on Text. True when the user confirmed; Text
// then holds the edited text, else it is unchanged.
bool EditHTML(String& Text);

// The editor of every HTML string-list property.
class TQVHTMLStringsProperty : public Ide::TClassProperty {
public:
    void Edit() override;
    Ide::TPropertyAttributes GetAttributes() const override;
};

// The editor of every HTML caption property.
class TQVHTMLCaptionProperty : public Ide::TCaptionProperty {
public:
    void Edit() override;
    Ide::TPropertyAttributes GetAttributes() const override;
};

// Announces the components and editors to the designer; called once.
void Register();

} // namespace QV::Design::HTML
