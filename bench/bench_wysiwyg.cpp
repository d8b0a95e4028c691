// The WYSIWYG dialog's load, from EditText to an editable document, beside a
// bare engine view loading the same file from disk; and one bold edit on
// real pages (the HTML files under /usr/share/doc, or QV_PAGES_DIR): the
// share of pages where what OK returns differs from the page only around
// that word, against the share where the engine's own text would.
#include "bench/MarkupGenerator.h"
#include "design/dclqvhtml.h"
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"
#include "platform/browser/BrowserPage.h"

#include <QApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <unistd.h>

namespace {

using QV::Design::HTML::TQVHTMLWysiwygEditDlg;

QString MakeText(const benchmark::State& State) {
    return QString::fromStdU16String(
        QV::Bench::TMarkupGenerator(7).Make(std::size_t(State.range(0))));
}

void SetBytes(benchmark::State& State) {
    State.SetBytesProcessed(std::int64_t(State.iterations()) * State.range(0));
}

// A new dialog per load, as the source editor creates one per click; building
// and freeing it are not timed.
void BM_EditText(benchmark::State& State) {
    const QString Text = MakeText(State);
    for (auto _ : State) {
        State.PauseTiming();
        auto Dialog = std::make_unique<TQVHTMLWysiwygEditDlg>(Platform::Application());
        State.ResumeTiming();
        Dialog->EditText(Text);
        State.PauseTiming();
        Dialog.reset();
        State.ResumeTiming();
    }
    SetBytes(State);
}

// The same text as the dialog writes it (its dialect protected), loaded by a
// view with the engine's defaults until the load has finished.
void BM_BareViewLoad(benchmark::State& State) {
    QTemporaryDir Dir;
    const QString FileName = Dir.filePath(QStringLiteral("page.html"));
    QFile File(FileName);
    File.open(QIODevice::WriteOnly);
    File.write("\xEF\xBB\xBF" + QV::Design::HTML::EditorX::ProtectDialect(MakeText(State))
                                    .replace(QLatin1Char('\n'), "\r\n")
                                    .toUtf8());
    File.close();
    const QUrl Url = QUrl::fromLocalFile(FileName);
    for (auto _ : State) {
        State.PauseTiming();
        auto View = std::make_unique<QWebEngineView>();
        QEventLoop Loop;
        QObject::connect(View.get(), &QWebEngineView::loadFinished, &Loop, &QEventLoop::quit);
        State.ResumeTiming();
        View->load(Url);
        Loop.exec();
        State.PauseTiming();
        View.reset();
        State.ResumeTiming();
    }
    SetBytes(State);
}

constexpr std::int64_t KB = 1024;

// Loads take from a tenth of a second to most of a minute (the library's
// unclosed tags nest deeply, which the engine lays out slowly), so the large
// text gets fewer rounds.
void Sizes(benchmark::internal::Benchmark* B) {
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}
// Up to 80 HTML pages of 2 KB to 300 KB, in name order.
QStringList RealPages() {
    const QString Root = qEnvironmentVariableIsEmpty("QV_PAGES_DIR")
                             ? QStringLiteral("/usr/share/doc")
                             : qEnvironmentVariable("QV_PAGES_DIR");
    QStringList Pages;
    for (QDirIterator It(Root, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                         QDirIterator::Subdirectories);
         It.hasNext();) {
        const QFileInfo Info(It.next());
        if (Info.size() >= 2 * KB && Info.size() <= 300 * KB)
            Pages << Info.filePath();
    }
    Pages.sort();
    return Pages.mid(0, 80);
}

// Selects the first word of five letters or more in the body's editable
// running text (not a link, a heading or bold yet), as a double-click would,
// and gives it back; empty when there is none.
QString SelectAWord(TQVHTMLWysiwygEditDlg& Dialog) {
    auto* Page = static_cast<Platform::TBrowserPage*>(
        static_cast<QWebEngineView*>(Dialog.wbBrowser->Widget())->page());
    return Page
        ->Evaluate(QStringLiteral(R"(
        (() => {
          const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
          while (walker.nextNode()) {
            const node = walker.currentNode;
            const parent = node.parentElement;
            if (parent.closest('script,style,pre,a,h1,h2,h3,h4,h5,h6,th,b,strong') ||
                !parent.isContentEditable ||
                Number(getComputedStyle(parent).fontWeight) >= 600) continue;
            const m = /\b[A-Za-z]{5,}\b/.exec(node.data);
            if (!m) continue;
            getSelection().setBaseAndExtent(node, m.index, node, m.index + m[0].length);
            return m[0];
          }
          return '';
        })())"))
        .toString();
}

// Whether Result differs from Source only around Word: one stretch, no
// longer than the word with the tags of an edit around it, where the word is.
bool OnlyAroundWord(const QString& Source, const QString& Result, const QString& Word) {
    qsizetype Front = 0;
    while (Front < Source.size() && Front < Result.size() && Source[Front] == Result[Front])
        ++Front;
    qsizetype Back = 0;
    while (Back < Source.size() - Front && Back < Result.size() - Front &&
           Source[Source.size() - 1 - Back] == Result[Result.size() - 1 - Back])
        ++Back;
    constexpr qsizetype Around = 64;
    const qsizetype Was = Source.size() - Front - Back, Now = Result.size() - Front - Back;
    const qsizetype At = Source.indexOf(Word, std::max<qsizetype>(0, Front - Around));
    return (Was > 0 || Now > 0) && Was <= Word.size() + Around && Now <= Word.size() + Around &&
           At >= 0 && At <= Front + Around;
}

// One bold edit per page; the counters give the shares, in percent.
void BM_BoldEditOnRealPages(benchmark::State& State) {
    const QStringList Pages = RealPages();
    int Edited = 0, Local = 0, EngineLocal = 0, Widened = 0;
    for (auto _ : State) {
        Edited = Local = EngineLocal = Widened = 0;
        for (const QString& Name : Pages) {
            QFile File(Name);
            if (!File.open(QIODevice::ReadOnly))
                continue;
            const QString Source = QString::fromUtf8(File.readAll());
            auto Dialog = std::make_unique<TQVHTMLWysiwygEditDlg>(Platform::Application());
            Dialog->EditText(Source);
            const QString Word = SelectAWord(*Dialog);
            if (Word.isEmpty())
                continue;
            const QString Untouched = Dialog->GetText();
            Dialog->btnBold->Click();
            const QString EngineText = Dialog->GetText();
            // A page where the engine made no change has no edit to carry.
            if (EngineText == Untouched)
                continue;
            ++Edited;
            Local += OnlyAroundWord(Source, Dialog->MergedText(), Word) ? 1 : 0;
            EngineLocal += OnlyAroundWord(Source, EngineText, Word) ? 1 : 0;
            Widened += Dialog->ChangesReport().contains(QLatin1String("browser's text")) ? 1 : 0;
        }
    }
    State.counters["pages"] = Edited;
    State.counters["only_the_word_pct"] = Edited ? 100.0 * Local / Edited : 0;
    State.counters["engine_text_pct"] = Edited ? 100.0 * EngineLocal / Edited : 0;
    State.counters["widened_pages"] = Widened;
}

BENCHMARK(BM_EditText)->Apply(Sizes)->Arg(KB)->Arg(100 * KB)->Iterations(10);
BENCHMARK(BM_EditText)->Apply(Sizes)->Arg(1024 * KB)->Iterations(3);
BENCHMARK(BM_BareViewLoad)->Apply(Sizes)->Arg(KB)->Arg(100 * KB)->Iterations(10);
BENCHMARK(BM_BareViewLoad)->Apply(Sizes)->Arg(1024 * KB)->Iterations(3);
BENCHMARK(BM_BoldEditOnRealPages)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // The engine's sandbox cannot run as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        const QV::Design::HTML::TPackageSession Package;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
