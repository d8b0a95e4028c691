// The tag snippets of the source editor: the catalogue, its lookup from the
// tag list and the insertion of templates and colours at the caret.
#include "design/editor/QV.Design.HTML.Editor.h"

#include "design/editor/QV.Design.HTML.Editor.Catalogue.h"
#include "library/QVHTMLRender.h"

namespace QV::Design::HTML {

using namespace Platform;

void TfrmQVHTMLEditor::InitActions() {
    for (const Internal::TSnippetTemplate& Snippet : Internal::SnippetTemplates) {
        const String Html = QString::fromUtf8(Snippet.Html);
        FActions->emplace(
            QString::fromUtf8(Snippet.Name),
            std::make_shared<std::function<void()>>([this, Html] { PerformAction(Html); }));
    }
    FActions->emplace(QStringLiteral("Color..."),
                      std::make_shared<std::function<void()>>([this] { ColorAction(); }));
}

// A template of an opening and a closing tag wraps the selection; any other
// template replaces it. The caret ends before the closing part.
void TfrmQVHTMLEditor::PerformAction(const String& AHtml) {
    const String Selected = HtmlEdit->SelText();
    const qsizetype Split = AHtml.indexOf(QLatin1String("><"));
    String Closing;
    String Insert = AHtml;
    if (Split >= 0) {
        Closing = AHtml.mid(Split + 1);
        Insert = AHtml.left(Split + 1) + Selected + Closing;
    }
    HtmlEdit->SetSelText(Insert);
    HtmlEdit->SetSelStart(HtmlEdit->SelStart() - int(Closing.size()));
    HtmlEdit->SetSelLength(0);
    HtmlEdit->SetFocus();
}

void TfrmQVHTMLEditor::ColorAction() {
    if (!ColorDialog->Execute())
        return;
    const TColor Rgb = ColorToRGB(ColorDialog->Color);
    PerformAction(QStringLiteral("#%1%2%3")
                      .arg(GetRValue(Rgb), 2, 16, QLatin1Char('0'))
                      .arg(GetGValue(Rgb), 2, 16, QLatin1Char('0'))
                      .arg(GetBValue(Rgb), 2, 16, QLatin1Char('0'))
                      .toUpper());
}

void TfrmQVHTMLEditor::TagListDblClick(TObject*) {
    const int Index = TagList->ItemIndex();
    if (Index == -1)
        return;
    String Name = Library::QVHTMLToText(TagList->GetItems()[Index]);
    qsizetype First = 0, Last = Name.size();
    while (First < Last && Name[First].unicode() <= 32)
        ++First;
    while (Last > First && Name[Last - 1].unicode() <= 32)
        --Last;
    Name = Name.mid(First, Last - First);
    const auto Found = FActions->find(Name);
    if (Found != FActions->end())
        (*Found->second)();
}

void TfrmQVHTMLEditor::ColorBtnClick(TObject*) {
    ColorAction();
}

} // namespace QV::Design::HTML
