#include "design/editor/QV.Design.HTML.Editor.SourceText.h"

namespace QV::Design::HTML {

using namespace Platform;

// A window made anew has a new text object model; the old one then refuses
// every call, and is asked for again.
String TSourceText::Text(int Start, int End) {
    for (int Attempt = 0; Attempt < 2; ++Attempt) {
        if (!FDoc) {
            std::shared_ptr<TObject> Ole;
            SendMessageW(FEdit->Handle(), EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&Ole));
            ITextDocument& Doc = InterfaceCast<ITextDocument>(Ole.get());
            FDoc = std::shared_ptr<ITextDocument>(Ole, &Doc);
        }
        std::shared_ptr<ITextRange> Range;
        String Result;
        if (FDoc->Range(Start, End, &Range) >= 0 && Range->GetText(&Result) >= 0)
            return Result;
        FDoc.reset();
    }
    return String();
}

} // namespace QV::Design::HTML
