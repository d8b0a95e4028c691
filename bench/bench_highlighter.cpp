// Cost of live colouring in the source pane, from a person's point of view:
// the time from a keystroke to the recoloured repaint, and from setting a
// text to its first coloured repaint, and of a caret blink. Beside them, on
// the same text, the peer (a plain QTextEdit coloured incrementally by a
// QSyntaxHighlighter fed by our tokenizer) and the floor (a plain QTextEdit,
// or for the blink the same rich edit, with no colouring).
//
// Arguments: the text's size, where the keystroke goes (TWhere) and whether
// the text is one line (the paragraph breaks become spaces).
#include "bench/BenchMain.h"
#include "bench/EditorPumping.h"
#include "bench/MarkupGenerator.h"
#include "bench/Typing.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.h"
#include "platform/richedit/RichEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {

using namespace QV::Bench;

using QV::Design::HTML::THtmlHighlighter;
using QV::Design::HTML::THtmlTokenizer;
using TToken = THtmlTokenizer::TToken;

enum TWhere { wTop, wMiddle, wEnd };

QString MakeText(const benchmark::State& State) {
    std::u16string Text = QV::Bench::TMarkupGenerator(12345).Make(std::size_t(State.range(0)));
    if (State.range(2) != 0)
        std::replace_if(
            Text.begin(), Text.end(), [](char16_t C) { return C == u'\r' || C == u'\n'; }, u' ');
    return QString::fromUtf16(Text.data(), qsizetype(Text.size()));
}

TWhere WhereOf(const benchmark::State& State) {
    return TWhere(State.range(1));
}

int PlainTextAt(const QString& Source, TWhere Where) {
    return PlainTextNear(Source, Where == wTop ? 0.0 : Where == wMiddle ? 0.5 : 1.0);
}

// The peer: Qt's incremental highlighting, one block at a time, with the
// block's state being the class of its last run. A block is scanned with its
// paragraph mark, so that runs end as they do in the whole text; a construct
// left open resumes behind a copy of its opener.
class TIncrementalHighlighter : public QSyntaxHighlighter {
public:
    explicit TIncrementalHighlighter(QTextDocument* Document) : QSyntaxHighlighter(Document) {
        const std::array<QColor, 7> Colors = {
            Qt::black,         QColor(0, 0, 128), QColor(0, 0, 128), QColor(128, 0, 0),
            QColor(128, 0, 0), Qt::gray,          QColor(0, 128, 0)};
        for (std::size_t I = 0; I < Colors.size(); ++I)
            FFormats[I].setForeground(Colors[I]);
    }

protected:
    void highlightBlock(const QString& Text) override {
        const int State = previousBlockState();
        const TToken Open = State < 0 ? THtmlTokenizer::tOther : TToken(State);
        std::u16string Scan;
        TToken Start = THtmlTokenizer::tOther;
        switch (Open) {
        case THtmlTokenizer::tTagInside:
            Start = THtmlTokenizer::tTagInside;
            break;
        case THtmlTokenizer::tStringS:
            Scan = u"'";
            Start = THtmlTokenizer::tTagInside;
            break;
        case THtmlTokenizer::tStringD:
            Scan = u"\"";
            Start = THtmlTokenizer::tTagInside;
            break;
        case THtmlTokenizer::tComment:
            Scan = u"<!--\r";
            break;
        case THtmlTokenizer::tVariable:
            Scan = u"<~~";
            break;
        default:
            break;
        }
        const int Prefix = int(Scan.size());
        Scan.append(reinterpret_cast<const char16_t*>(Text.utf16()), std::size_t(Text.size()));
        Scan += u'\r';
        const char16_t* Base = Scan.c_str();
        TToken Last = THtmlTokenizer::tOther;
        THtmlTokenizer::Parse(Base, Start, [&](const char16_t* From, const char16_t* To, TToken T) {
            const int A = std::max(int(From - Base) - Prefix, 0);
            const int B = std::min(int(To - Base) - Prefix, int(Text.size()));
            if (B > A)
                setFormat(A, B - A, FFormats[T]);
            if (T != THtmlTokenizer::tEOf)
                Last = T;
        });
        setCurrentBlockState(int(Last));
    }

private:
    std::array<QTextCharFormat, 8> FFormats;
};

// The source pane: a rich edit with the highlighter, coloured once.
struct TSourcePane {
    Platform::TRichEdit Edit{nullptr};
    THtmlHighlighter Syntax{&Edit};

    explicit TSourcePane(const QString& Text) {
        Show(Edit.Widget());
        Edit.SetText(Text);
        PaintNow(Edit.Editor());
        FinishLayout(Edit.Editor());
    }
};

void BM_Keystroke(benchmark::State& State) {
    const QString Text = MakeText(State);
    TSourcePane Pane(Text);
    Pane.Edit.SetSelStart(PlainTextAt(Text, WhereOf(State)));
    for (auto _ : State) {
        TypeLetter(Pane.Edit.Widget());
        PaintNow(Pane.Edit.Editor());
    }
}

// The part of a keystroke that the highlighter's design fixes: a whole pass
// over the text (tokenizing it and visiting every run) that finds nothing to
// change, with no repaint.
void BM_Pass(benchmark::State& State) {
    const QString Text = MakeText(State);
    TSourcePane Pane(Text);
    for (auto _ : State)
        Pane.Syntax.Update(true);
}

// Types into a fully laid out plain editor; with the incremental highlighter
// attached when Coloured.
void KeystrokesInPlainEditor(benchmark::State& State, bool Coloured) {
    const QString Text = MakeText(State);
    QTextEdit Editor;
    std::optional<TIncrementalHighlighter> Syntax;
    if (Coloured)
        Syntax.emplace(Editor.document());
    Show(&Editor);
    Editor.setPlainText(Text);
    PaintNow(&Editor);
    FinishLayout(&Editor);
    QTextCursor Caret(Editor.document());
    Caret.setPosition(PlainTextAt(Text, WhereOf(State)));
    Editor.setTextCursor(Caret);
    for (auto _ : State) {
        TypeLetter(&Editor);
        PaintNow(&Editor);
    }
}

void BM_KeystrokeQtIncremental(benchmark::State& State) {
    KeystrokesInPlainEditor(State, true);
}

void BM_KeystrokeUncoloured(benchmark::State& State) {
    KeystrokesInPlainEditor(State, false);
}

void BM_FirstColouring(benchmark::State& State) {
    const QString Text = MakeText(State);
    Platform::TRichEdit Edit(nullptr);
    THtmlHighlighter Syntax(&Edit);
    Show(Edit.Widget());
    for (auto _ : State) {
        Edit.SetText(Text);
        PaintNow(Edit.Editor());
        State.PauseTiming();
        Edit.SetText(QString());
        PaintNow(Edit.Editor());
        State.ResumeTiming();
    }
}

void BM_LoadUncoloured(benchmark::State& State) {
    const QString Text = MakeText(State);
    QTextEdit Editor;
    Show(&Editor);
    for (auto _ : State) {
        Editor.setPlainText(Text);
        PaintNow(&Editor);
        State.PauseTiming();
        Editor.setPlainText(QString());
        PaintNow(&Editor);
        State.ResumeTiming();
    }
}

// The caret blinks: Qt repaints the caret's rectangle, and the control sends
// EN_UPDATE before it as before every repaint.
void CaretBlinks(benchmark::State& State, bool Coloured) {
    const QString Text = MakeText(State);
    Platform::TRichEdit Edit(nullptr);
    std::optional<THtmlHighlighter> Syntax;
    if (Coloured)
        Syntax.emplace(&Edit);
    Show(Edit.Widget());
    Edit.SetText(Text);
    PaintNow(Edit.Editor());
    FinishLayout(Edit.Editor());
    Edit.SetSelStart(PlainTextAt(Text, WhereOf(State)));
    PaintNow(Edit.Editor());
    QTextEdit* Editor = Edit.Editor();
    for (auto _ : State) {
        Editor->viewport()->repaint(Editor->cursorRect().adjusted(-1, 0, 1, 0));
        QApplication::processEvents();
    }
}

void BM_CaretBlink(benchmark::State& State) {
    CaretBlinks(State, true);
}

void BM_CaretBlinkUncoloured(benchmark::State& State) {
    CaretBlinks(State, false);
}

constexpr int Lines = 0;
constexpr int OneLine = 1;

void Sizes(benchmark::internal::Benchmark* B) {
    for (const int Size : {10'000, 100'000, 1'000'000})
        B->Args({Size, wMiddle, Lines});
    B->Args({10'000'000, wTop, Lines})->Args({10'000'000, wEnd, Lines});
    B->Args({200'000, wMiddle, OneLine});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

void LoadSizes(benchmark::internal::Benchmark* B) {
    for (const int Size : {10'000, 100'000, 1'000'000, 10'000'000})
        B->Args({Size, wTop, Lines});
    B->Args({200'000, wTop, OneLine});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BlinkSizes(benchmark::internal::Benchmark* B) {
    B->Args({200'000, wMiddle, OneLine})->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(BM_Keystroke)->Apply(Sizes);
BENCHMARK(BM_Pass)->Apply(Sizes);
BENCHMARK(BM_KeystrokeQtIncremental)->Apply(Sizes);
BENCHMARK(BM_KeystrokeUncoloured)->Apply(Sizes);
BENCHMARK(BM_CaretBlink)->Apply(BlinkSizes);
BENCHMARK(BM_CaretBlinkUncoloured)->Apply(BlinkSizes);
BENCHMARK(BM_FirstColouring)->Apply(LoadSizes);
BENCHMARK(BM_LoadUncoloured)->Apply(LoadSizes);

} // namespace

int main(int argc, char** argv) {
    return QV::Bench::RunBenchmarks(argc, argv);
}
