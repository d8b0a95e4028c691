// The whole source editor as a person uses it, with every comfort on (line
// numbers, tag matching, the find bar's marks), against references in the
// same run: the source pane alone (the rich edit and its highlighter) and a
// plain QPlainTextEdit with a QSyntaxHighlighter, typed into and pasted into
// the same way.
//
// BM_DialogKeystroke: size, where the caret is (0 top, 1 middle, 2 end) and
// whether the live preview is shown. BM_DialogPaste and BM_PlainPaste: size
// of the text and of the paste, and where it goes (1 middle, 2 end); the time
// runs until the text is coloured and repainted. BM_LivePreviewLongestBlock: the
// live preview switched on and then following a keystroke, with the longest
// time the window went without turning its event loop as a counter.
#include "bench/BenchMain.h"
#include "bench/EditorPumping.h"
#include "bench/MarkupGenerator.h"
#include "bench/Typing.h"
#include "design/editor/QV.Design.HTML.Editor.Find.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.h"
#include "platform/controls/Clipbrd.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QThread>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace QV::Bench;
using QV::Design::HTML::TfrmQVHTMLEditor;

QString MakeText(std::int64_t Size, unsigned Seed = 12345) {
    const std::u16string Text = TMarkupGenerator(Seed).Make(std::size_t(Size));
    return QString::fromUtf16(Text.data(), qsizetype(Text.size()));
}

double FractionOf(std::int64_t Where) {
    return Where == 0 ? 0.0 : Where == 1 ? 0.5 : 1.0;
}

// The dialog shown with the text laid out and every comfort on; the live
// preview shown when Live.
struct TDialog {
    std::unique_ptr<TfrmQVHTMLEditor> Form = std::make_unique<TfrmQVHTMLEditor>(nullptr);

    TDialog(const QString& Text, bool Live) {
        Form->Show();
        QApplication::processEvents();
        Form->HtmlEdit->SetText(Text);
        PaintNow(Editor());
        FinishLayout(Editor());
        // Find marks on: a word the generated markup holds often.
        Form->FindBar->Open(false);
        Form->FindBar->FindEdit->SetText(QStringLiteral("font"));
        Form->HtmlEdit->SetFocus();
        Form->LivePreviewBox->SetChecked(Live);
        PaintNow(Editor());
        SettleLayout(Editor());
    }
    QTextEdit* Editor() const { return Form->HtmlEdit->Editor(); }
};

void BM_DialogKeystroke(benchmark::State& State) {
    const QString Text = MakeText(State.range(0));
    TDialog Dialog(Text, State.range(2) != 0);
    Dialog.Form->HtmlEdit->SetSelStart(PlainTextNear(Text, FractionOf(State.range(1))));
    for (auto _ : State) {
        TypeLetter(Dialog.Editor());
        PaintNow(Dialog.Editor());
    }
}

// A paste through the clipboard as Ctrl+V does it, undone unmeasured.
void BM_DialogPaste(benchmark::State& State) {
    const QString Text = MakeText(State.range(0));
    const QString Pasted = MakeText(State.range(0), 777);
    TDialog Dialog(Text, false);
    Platform::Clipboard()->SetAsText(Pasted);
    for (auto _ : State) {
        Dialog.Form->HtmlEdit->SetSelStart(PlainTextNear(Text, FractionOf(State.range(1))));
        Dialog.Form->HtmlEdit->PasteFromClipboard();
        PaintNow(Dialog.Editor());
        State.PauseTiming();
        Dialog.Form->HtmlEdit->SetText(Text);
        PaintNow(Dialog.Editor());
        SettleLayout(Dialog.Editor());
        State.ResumeTiming();
    }
}

// Turns the event loop until Done, and returns the longest turn in ms: the
// longest time the window could not answer a person.
template <typename TDone> double LongestBlock(TDone Done, int LimitMs = 600000) {
    QElapsedTimer Waited;
    Waited.start();
    qint64 Longest = 0;
    while (!Done() && Waited.elapsed() < LimitMs) {
        QElapsedTimer Turn;
        Turn.start();
        QApplication::processEvents(QEventLoop::AllEvents);
        Longest = std::max(Longest, Turn.nsecsElapsed());
        QThread::msleep(1);
    }
    return double(Longest) / 1e6;
}

void BM_LivePreviewLongestBlock(benchmark::State& State) {
    const QString Text = MakeText(State.range(0));
    TDialog Dialog(Text, false);
    TfrmQVHTMLEditor& Form = *Dialog.Form;
    Form.HtmlEdit->SetSelStart(PlainTextNear(Text, 0.5));
    double SwitchOn = 0;
    double Follow = 0;
    for (auto _ : State) {
        QElapsedTimer Click;
        Click.start();
        Form.LivePreviewBox->SetChecked(true);
        SwitchOn = double(Click.nsecsElapsed()) / 1e6;
        SwitchOn =
            std::max(SwitchOn, LongestBlock([&] { return !Form.LivePreview->Refreshing(); }));
        // The source beside the view is wrapped anew once its size rests.
        SwitchOn = std::max(SwitchOn, LongestBlock([] { return false; }, 1000));
        TypeLetter(Dialog.Editor());
        Follow = LongestBlock(
            [&] { return !Form.LiveTimer->Enabled() && !Form.LivePreview->Refreshing(); });
        Follow = std::max(Follow, LongestBlock([] { return false; }, 1000));
    }
    State.counters["switch_on_ms"] = SwitchOn;
    State.counters["follow_ms"] = Follow;
}

// The reference of the goals: the source pane alone, a rich edit with the
// highlighter and no other comfort.
struct TPane {
    Platform::TRichEdit Edit{nullptr};
    QV::Design::HTML::THtmlHighlighter Syntax{&Edit};

    explicit TPane(const QString& Text) {
        Show(Edit.Widget());
        Edit.SetText(Text);
        PaintNow(Edit.Editor());
        SettleLayout(Edit.Editor());
    }
};

void BM_PaneKeystroke(benchmark::State& State) {
    const QString Text = MakeText(State.range(0));
    TPane Pane(Text);
    Pane.Edit.SetSelStart(PlainTextNear(Text, FractionOf(State.range(1))));
    for (auto _ : State) {
        TypeLetter(Pane.Edit.Widget());
        PaintNow(Pane.Edit.Editor());
    }
}

void BM_PanePaste(benchmark::State& State) {
    const QString Text = MakeText(State.range(0));
    TPane Pane(Text);
    Platform::Clipboard()->SetAsText(MakeText(State.range(0), 777));
    for (auto _ : State) {
        Pane.Edit.SetSelStart(PlainTextNear(Text, FractionOf(State.range(1))));
        Pane.Edit.PasteFromClipboard();
        PaintNow(Pane.Edit.Editor());
        State.PauseTiming();
        Pane.Edit.SetText(Text);
        PaintNow(Pane.Edit.Editor());
        SettleLayout(Pane.Edit.Editor());
        State.ResumeTiming();
    }
}

// The reference: Qt's plain editor with a highlighter of tags, quoted values
// and comments.
class TTagHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& Text) override {
        static const QRegularExpression Tag(QStringLiteral("<[^>]*>"));
        static const QRegularExpression Quoted(QStringLiteral("\"[^\"]*\""));
        for (auto It = Tag.globalMatch(Text); It.hasNext();) {
            const auto M = It.next();
            setFormat(int(M.capturedStart()), int(M.capturedLength()), QColor(Qt::darkBlue));
        }
        for (auto It = Quoted.globalMatch(Text); It.hasNext();) {
            const auto M = It.next();
            setFormat(int(M.capturedStart()), int(M.capturedLength()), QColor(Qt::darkRed));
        }
    }
};

struct TPlain {
    QPlainTextEdit Edit;
    TTagHighlighter Syntax{Edit.document()};

    explicit TPlain(const QString& Text) {
        Edit.resize(800, 600);
        Edit.show();
        Edit.setPlainText(Text);
        Edit.viewport()->repaint();
        QApplication::processEvents();
    }
    void MoveTo(int Position) {
        QTextCursor Caret(Edit.document());
        Caret.setPosition(Position);
        Edit.setTextCursor(Caret);
    }
    void Paint() {
        Edit.viewport()->repaint();
        QApplication::processEvents();
    }
};

void BM_PlainKeystroke(benchmark::State& State) {
    const QString Text = MakeText(State.range(0));
    TPlain Plain(Text);
    Plain.MoveTo(PlainTextNear(Text, FractionOf(State.range(1))));
    for (auto _ : State) {
        TypeLetter(&Plain.Edit);
        Plain.Paint();
    }
}

void BM_PlainPaste(benchmark::State& State) {
    const QString Text = MakeText(State.range(0));
    QApplication::clipboard()->setText(MakeText(State.range(0), 777));
    TPlain Plain(Text);
    for (auto _ : State) {
        Plain.MoveTo(PlainTextNear(Text, FractionOf(State.range(1))));
        Plain.Edit.paste();
        Plain.Paint();
        State.PauseTiming();
        Plain.Edit.setPlainText(Text);
        Plain.Paint();
        State.ResumeTiming();
    }
}

void KeystrokeCases(benchmark::internal::Benchmark* B) {
    for (const int Size : {1'000'000, 10'000'000})
        for (const int Where : {0, 1, 2})
            B->Args({Size, Where, 0});
    B->Args({10'000'000, 1, 1});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

void ReferenceKeystrokeCases(benchmark::internal::Benchmark* B) {
    for (const int Size : {1'000'000, 10'000'000})
        for (const int Where : {0, 1, 2})
            B->Args({Size, Where});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

void PasteCases(benchmark::internal::Benchmark* B) {
    for (const int Size : {1'000'000, 10'000'000})
        for (const int Where : {1, 2})
            B->Args({Size, Where});
    B->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

void LiveCases(benchmark::internal::Benchmark* B) {
    for (const int Size : {100'000, 250'000, 1'000'000, 10'000'000})
        B->Args({Size});
    B->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

BENCHMARK(BM_DialogKeystroke)->Apply(KeystrokeCases);
BENCHMARK(BM_PaneKeystroke)->Apply(ReferenceKeystrokeCases);
BENCHMARK(BM_PlainKeystroke)->Apply(ReferenceKeystrokeCases);
BENCHMARK(BM_DialogPaste)->Apply(PasteCases);
BENCHMARK(BM_PanePaste)->Apply(PasteCases);
BENCHMARK(BM_PlainPaste)->Apply(PasteCases);
BENCHMARK(BM_LivePreviewLongestBlock)->Apply(LiveCases);

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return QV::Bench::RunBenchmarks(argc, argv);
}
