// The snippet templates of the source editor's tag list, by entry name: what
// the tag list inserts, and where the completion learns the dialect's tags
// and their attributes.
#pragma once

namespace QV::Design::HTML::Internal {

struct TSnippetTemplate {
    const char* Name;
    // An opening and a closing tag wrap the selection; see PerformAction.
    const char* Html;
};

inline constexpr TSnippetTemplate SnippetTemplates[] = {
    {"Body", R"(<body bgColor="" bgGolorTo="" borderColor="">)"},
    {"Font", R"(<font face="" size="" color="" bgcolor=""></font>)"},
    {"Font (color)", R"(<font color=""></font>)"},
    {"Font (size)", R"(<font size="+1"></font>)"},
    {"Image (index)", R"(<img src="index:0" valign="middle">)"},
    {"Image (file)", R"(<img src="file:fileName" valign="middle">)"},
    {"Image (resource)", R"(<img src="res:resourceName" valign="middle">)"},
    {"Indentation", R"(<ind width="" pos="abs">)"},
    {"Paragraph", "<p></p>"},
    {"Paragraph (left)", R"(<p align="left"></p>)"},
    {"Paragraph (center)", R"(<p align="center"></p>)"},
    {"Paragraph (right)", R"(<p align="right"></p>)"},
    {"Line break", "<br>"},
    {"Horizontal line", R"(<hr width="" height="" lightcolor="" shadowcolor="">)"},
    {"Horizontal line (default)", "<hr>"},
    {"Bold", "<b></b>"},
    {"Citation", "<cite></cite>"},
    {"Emphasize", "<em></em>"},
    {"Italic", "<i></i>"},
    {"Strike", "<s></s>"},
    {"Strong", "<strong></strong>"},
    {"Subscript", "<sub></sub>"},
    {"Superscript", "<sup></sup>"},
    {"Underline", "<u></u>"},
    {"Ordered", "<ol><li></li></ol>"},
    {"Unordered", "<ul><li></li></ul>"},
    {"Link", R"(<a href=""></a>)"},
    {"Mail", R"(<a href="mailto:"></a>)"},
    {"Variable", "<~~MyVariable>"},
    {"Control", R"(<control type="TEdit" name="MyEdit" valign="middle">)"},
    {"Control (size)", R"(<control type="TEdit" name="MyEdit" width="25" height="75">)"},
};

} // namespace QV::Design::HTML::Internal
