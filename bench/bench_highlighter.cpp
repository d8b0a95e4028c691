// Cost of live colouring in the source pane, from a person's point of view:
// the time from a keystroke to the recoloured repaint, and from setting a
// text to its first coloured repaint. Beside them, on the same text, the peer
// (a plain QTextEdit coloured incrementally by a QSyntaxHighlighter fed by
// our tokenizer) and the floor (a plain QTextEdit with no colouring).
#include "bench/MarkupGenerator.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.h"
#include "platform/richedit/RichEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>

namespace {

using QV::Design::HTML::THtmlHighlighter;
using QV::Design::HTML::THtmlTokenizer;
using TToken = THtmlTokenizer::TToken;

QString MakeText(const benchmark::State& State) {
    const std::u16string Text =
        QV::Bench::TMarkupGenerator(12345).Make(std::size_t(State.range(0)));
    return QString::fromUtf16(Text.data(), qsizetype(Text.size()));
}

// A position in the middle of the text that lies in plain text, where typing
// a letter changes no run's class.
int MiddleOfPlainText(const QString& Text) {
    const int Middle = int(Text.size()) / 2;
    const auto* Base = reinterpret_cast<const char16_t*>(Text.utf16());
    int Found = -1;
    THtmlTokenizer::Parse(Base, THtmlTokenizer::tOther,
                          [&](const char16_t* Start, const char16_t* End, TToken Token) {
                              if (Found < 0 && Token == THtmlTokenizer::tOther &&
                                  End - Base > Middle && End - Start > 2)
                                  Found = int(Start - Base) + 1;
                          });
    return Found;
}

// Lets Qt paint what is pending, and the viewport at once.
void PaintNow(QTextEdit* Editor) {
    Editor->viewport()->repaint();
    QApplication::processEvents();
}

// Waits for Qt's background layout of the whole document.
void FinishLayout(QTextEdit* Editor) {
    QTextDocument* Doc = Editor->document();
    QElapsedTimer Waited;
    Waited.start();
    while (Doc->lastBlock().layout()->lineCount() == 0 && Waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QApplication::processEvents();
}

void TypeLetter(QWidget* Target) {
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Target, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Target, &Release);
}

void Show(QWidget* Widget) {
    Widget->resize(800, 600);
    Widget->show();
    QApplication::processEvents();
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
    Pane.Edit.SetSelStart(MiddleOfPlainText(Text));
    for (auto _ : State) {
        TypeLetter(Pane.Edit.Widget());
        PaintNow(Pane.Edit.Editor());
    }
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
    Caret.setPosition(MiddleOfPlainText(Text));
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

void Sizes(benchmark::internal::Benchmark* B) {
    B->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Keystroke)->Apply(Sizes);
BENCHMARK(BM_KeystrokeQtIncremental)->Apply(Sizes);
BENCHMARK(BM_KeystrokeUncoloured)->Apply(Sizes);
BENCHMARK(BM_FirstColouring)->Apply(Sizes);
BENCHMARK(BM_LoadUncoloured)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
