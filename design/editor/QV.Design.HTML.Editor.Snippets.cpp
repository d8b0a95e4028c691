// The tag snippets of the source editor: the catalogue, its lookup from the
// tag list and the insertion of templates and colours at the caret.
#include "design/editor/QV.Design.HTML.Editor.h"

#include "library/QVHTMLRender.h"

namespace QV::Design::HTML {

using namespace Platform;

void TfrmQVHTMLEditor::InitActions() {
    auto Add = [this](const String& Name, const String& AHtml) {
        FActions->emplace(
            Name, std::make_shared<std::function<void()>>([this, AHtml] { PerformAction(AHtml); }));
    };
    Add(QStringLiteral("Body"), QStringLiteral(R"(<body bgColor="" bgGolorTo="" borderColor="">)"));
    FActions->emplace(QStringLiteral("Color..."),
                      std::make_shared<std::function<void()>>([this] { ColorAction(); }));
    Add(QStringLiteral("Font"),
        QStringLiteral(R"(<font face="" size="" color="" bgcolor=""></font>)"));
    Add(QStringLiteral("Font (color)"), QStringLiteral(R"(<font color=""></font>)"));
    Add(QStringLiteral("Font (size)"), QStringLiteral(R"(<font size="+1"></font>)"));
    Add(QStringLiteral("Image (index)"), QStringLiteral(R"(<img src="index:0" valign="middle">)"));
    Add(QStringLiteral("Image (file)"),
        QStringLiteral(R"(<img src="file:fileName" valign="middle">)"));
    Add(QStringLiteral("Image (resource)"),
        QStringLiteral(R"(<img src="res:resourceName" valign="middle">)"));
    Add(QStringLiteral("Indentation"), QStringLiteral(R"(<ind width="" pos="abs">)"));
    Add(QStringLiteral("Paragraph"), QStringLiteral("<p></p>"));
    Add(QStringLiteral("Paragraph (left)"), QStringLiteral(R"(<p align="left"></p>)"));
    Add(QStringLiteral("Paragraph (center)"), QStringLiteral(R"(<p align="center"></p>)"));
    Add(QStringLiteral("Paragraph (right)"), QStringLiteral(R"(<p align="right"></p>)"));
    Add(QStringLiteral("Line break"), QStringLiteral("<br>"));
    Add(QStringLiteral("Horizontal line"),
        QStringLiteral(R"(<hr width="" height="" lightcolor="" shadowcolor="">)"));
    Add(QStringLiteral("Horizontal line (default)"), QStringLiteral("<hr>"));
    Add(QStringLiteral("Bold"), QStringLiteral("<b></b>"));
    Add(QStringLiteral("Citation"), QStringLiteral("<cite></cite>"));
    Add(QStringLiteral("Emphasize"), QStringLiteral("<em></em>"));
    Add(QStringLiteral("Italic"), QStringLiteral("<i></i>"));
    Add(QStringLiteral("Strike"), QStringLiteral("<s></s>"));
    Add(QStringLiteral("Strong"), QStringLiteral("<strong></strong>"));
    Add(QStringLiteral("Subscript"), QStringLiteral("<sub></sub>"));
    Add(QStringLiteral("Superscript"), QStringLiteral("<sup></sup>"));
    Add(QStringLiteral("Underline"), QStringLiteral("<u></u>"));
    Add(QStringLiteral("Ordered"), QStringLiteral("<ol><li></li></ol>"));
    Add(QStringLiteral("Unordered"), QStringLiteral("<ul><li></li></ul>"));
    Add(QStringLiteral("Link"), QStringLiteral(R"(<a href=""></a>)"));
    Add(QStringLiteral("Mail"), QStringLiteral(R"(<a href="mailto:"></a>)"));
    Add(QStringLiteral("Variable"), QStringLiteral("<~~MyVariable>"));
    Add(QStringLiteral("Control"),
        QStringLiteral(R"(<control type="TEdit" name="MyEdit" valign="middle">)"));
    Add(QStringLiteral("Control (size)"),
        QStringLiteral(R"(<control type="TEdit" name="MyEdit" width="25" height="75">)"));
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
