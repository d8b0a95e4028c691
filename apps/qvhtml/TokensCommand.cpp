// qvhtml tokens: one line "OFFSET LENGTH TOKEN" per run of the tokenizer,
// counted in UTF-16 code units, the final empty tEOf run included.
#include "apps/qvhtml/CommandLine.h"
#include "apps/qvhtml/Commands.h"
#include "apps/qvhtml/InputText.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.TokenNames.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.Tokenizer.h"

#include <cstdio>
#include <string>

namespace QV::Apps {

using Design::HTML::THtmlTokenizer;

int RunTokens(const QStringList& Args) {
    QCommandLineParser Parser;
    // No options were added to the parser, so each one is refused with the usage text; a lone dash
    // counts as a file argument.
    if (!ParseCommand(Parser, Args, 1)) {
        std::fputs("usage: qvhtml tokens [FILE|-]\n", stderr);
        return 2;
    }
    const QString FileName = Parser.positionalArguments().value(0, QStringLiteral("-"));
    const std::optional<Platform::String> Text = ReadInputText(FileName);
    if (!Text)
        return 2;

    // Offsets are measured from this pointer into Text, so Text must stay unchanged until Parse
    // returns.
    const auto* Base = reinterpret_cast<const char16_t*>(Text->utf16());
    std::string Out;
    THtmlTokenizer::Parse(
        Base, THtmlTokenizer::tOther,
        [&](const char16_t* Start, const char16_t* End, THtmlTokenizer::TToken Token) {
            // A run from unit 3 up to unit 5 gives 3 2 and the token's name. End is the first unit
            // after the run, and a character stored as a surrogate pair counts as two.
            Out += std::to_string(Start - Base);
            Out += ' ';
            Out += std::to_string(End - Start);
            Out += ' ';
            Out += Design::HTML::TokenName(Token);
            Out += '\n';
        });
    std::fwrite(Out.data(), 1, Out.size(), stdout);
    return 0;
}

} // namespace QV::Apps
