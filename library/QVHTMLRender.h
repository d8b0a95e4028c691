// Rendering of the library's HTML dialect: its own tags are mapped onto the
// rich text that Qt draws; unknown tags are dropped as a browser would.
#pragma once

#include "platform/core/SysUtils.h"

#include <QMap>

class QTextDocument;

namespace QV::Library {

using Platform::String;

// Named values that variables ("<~~Name>") show; unknown names show their name.
using TQVNamedValues = QMap<String, String>;

// How deep elements may nest in what reaches Qt's text layout, whose time
// grows with the square of the depth (tables: doubles with each level).
// Deeper tags are left out and their text stays.
constexpr int QVHTMLMaxNesting = 32;
constexpr int QVHTMLMaxTableNesting = 6;

// The dialect mapped to Qt rich text.
String QVHTMLToRichText(const String& Html, const TQVNamedValues& Values = {});

// Fills a document with the rendered HTML; images come only from local files.
void QVHTMLRenderInto(QTextDocument& Doc, const String& Html, const TQVNamedValues& Values = {});

// The visible text of the HTML: markup removed, entities decoded, <br> and
// paragraph ends as line breaks.
String QVHTMLToText(const String& Html);

// Where the tag that opens at Start ('<') ends ('>'), quoted values skipped
// as the renderer skips them; -1 when it never closes.
qsizetype QVHTMLTagEnd(const String& Html, qsizetype Start);

} // namespace QV::Library
