// The rich-edit highlighter on a shown rich edit: colouring at the repaint
// after a change, the colour properties, plain-text paste, re-creation of the
// window, detaching, and passes that fail or are entered again.
#include "design/editor/QV.Design.HTML.Editor.h"
#include "design/highlighter/QV.Design.HTML.Highlighter.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Forms.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using namespace Platform;
using Design::HTML::TfrmQVHTMLEditor;
using Design::HTML::THtmlHighlighter;

// What each text object model call did, for the spy below.
struct TCalls {
    // A pass asks the document for one range and moves it along, so this is the number of passes
    // begun.
    int Ranges = 0;
    // A pass that finds the text unchanged ends before it freezes the display, so this counts the
    // passes that went on to the colours.
    int Freezes = 0;
    int Unfreezes = 0;
    int Suspends = 0;
    int Resumes = 0;
    int Reads = 0;
    int Writes = 0;
    int FailFromRead = 0; // this GetForeColor and all later ones fail; 0 for none
    // Runs inside GetText, which is in the middle of a pass, to let a test do something at that
    // moment.
    std::function<void()> OnGetText;
};

// The spies wrap the real objects and forward to them, so the control is really coloured while the
// calls are counted.
class TSpyFont final : public ITextFont {
public:
    TSpyFont(std::shared_ptr<ITextFont> Real, TCalls& Calls)
        : FReal(std::move(Real)), FCalls(Calls) {}
    HRESULT GetForeColor(qint32* pValue) override {
        // The count goes up first, so with FailFromRead at 3 the reads 1 and 2 succeed and the
        // third and later ones fail. With 0 the second condition keeps each read going to the real
        // font.
        if (++FCalls.Reads >= FCalls.FailFromRead && FCalls.FailFromRead > 0)
            return E_FAIL;
        return FReal->GetForeColor(pValue);
    }
    HRESULT SetForeColor(qint32 Value) override {
        ++FCalls.Writes;
        return FReal->SetForeColor(Value);
    }

private:
    std::shared_ptr<ITextFont> FReal;
    // A reference to the counters in the fixture. Tests reset them by assigning an empty value,
    // which keeps the object in place and the reference valid.
    TCalls& FCalls;
};

class TSpyRange final : public ITextRange {
public:
    TSpyRange(std::shared_ptr<ITextRange> Real, TCalls& Calls)
        : FReal(std::move(Real)), FCalls(Calls) {}
    // The hook runs before the real text is read, so the pass has its range but has not yet
    // compared the text.
    HRESULT GetText(String* pbstr) override {
        if (FCalls.OnGetText)
            FCalls.OnGetText();
        return FReal->GetText(pbstr);
    }
    // The font is wrapped as well, since the colour reads and writes go through it and would
    // otherwise escape the counters.
    HRESULT GetFont(std::shared_ptr<ITextFont>* ppFont) override {
        std::shared_ptr<ITextFont> Font;
        const HRESULT R = FReal->GetFont(&Font);
        *ppFont = std::make_shared<TSpyFont>(Font, FCalls);
        return R;
    }
    HRESULT SetRange(qint32 cpAnchor, qint32 cpActive) override {
        return FReal->SetRange(cpAnchor, cpActive);
    }

private:
    std::shared_ptr<ITextRange> FReal;
    TCalls& FCalls;
};

class TSpyDocument final : public ITextDocument {
public:
    TSpyDocument(std::shared_ptr<ITextDocument> Real, TCalls& Calls)
        : FReal(std::move(Real)), FCalls(Calls) {}
    HRESULT Range(qint32 cpActive, qint32 cpAnchor, std::shared_ptr<ITextRange>* ppRange) override {
        ++FCalls.Ranges;
        std::shared_ptr<ITextRange> Range;
        const HRESULT R = FReal->Range(cpActive, cpAnchor, &Range);
        *ppRange = std::make_shared<TSpyRange>(Range, FCalls);
        return R;
    }
    HRESULT Freeze(qint32* pCount) override {
        ++FCalls.Freezes;
        return FReal->Freeze(pCount);
    }
    HRESULT Unfreeze(qint32* pCount) override {
        ++FCalls.Unfreezes;
        return FReal->Unfreeze(pCount);
    }
    // With tomSuspend or tomResume as the count, Undo switches the collection of undo steps off or
    // on and takes nothing back. Comparing the count adds 1 or 0 to the matching counter.
    HRESULT Undo(qint32 Count, qint32* pCount) override {
        FCalls.Suspends += Count == tomSuspend;
        FCalls.Resumes += Count == tomResume;
        return FReal->Undo(Count, pCount);
    }

private:
    std::shared_ptr<ITextDocument> FReal;
    TCalls& FCalls;
};

// Sits under the highlighter: records the messages that reach the control and
// answers EM_GETOLEINTERFACE with a spy on the control's text object model, or
// with an object that is no document at all.
struct TUnderneath {
    TWndMethod Old;
    TCalls Calls;
    bool Spying = false;
    bool NoDocument = false;
    std::vector<TMessage> Seen;

    // The message is recorded before it is handled, so Seen keeps the order of arrival and shows a
    // message as it came in.
    void WndProc(TMessage& M) {
        Seen.push_back(M);
        if (M.Msg == EM_GETOLEINTERFACE && (Spying || NoDocument)) {
            // The sender passes the address of its own shared pointer in LParam, and the answer is
            // written there.
            auto& Out = *reinterpret_cast<std::shared_ptr<TObject>*>(M.LParam);
            if (NoDocument) {
                // A plain object does not implement ITextDocument, so the sender's interface cast
                // fails although the message itself succeeded.
                Out = std::make_shared<TObject>();
            } else {
                // The control answers first, so that there is a real document to wrap.
                Old(M);
                ITextDocument& Real = InterfaceCast<ITextDocument>(Out.get());
                // The aliasing pointer shares ownership with the object in Out but points at its
                // document interface. It is made before Out is overwritten, so the real document
                // stays alive inside the spy.
                Out = std::make_shared<TSpyDocument>(std::shared_ptr<ITextDocument>(Out, &Real),
                                                     Calls);
            }
            // The branch without a document never asks the control, so success has to be reported
            // here for both branches.
            M.Result = 1;
            return;
        }
        Old(M);
    }
    // Key-downs of V, Insert and A that reached the control.
    int KeyDowns() const {
        // Pressing Ctrl or Shift sends key-downs of its own, so only the three keys that the tests
        // press are counted.
        return int(std::count_if(Seen.begin(), Seen.end(), [](const TMessage& M) {
            const quint16 Key = LoWord(M.WParam);
            return M.Msg == WM_KEYDOWN && (Key == 'V' || Key == VK_INSERT || Key == 'A');
        }));
    }
};

struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* Event) override {
        Paints += Event->type() == QEvent::Paint;
        return false;
    }
};

class HighlighterTest : public testing::Test {
protected:
    // The order builds the chain: messages reach the highlighter first, then Below, then the
    // control. Old has to be saved before Below is installed, or Below would forward to itself.
    void SetUp() override {
        // An exception raised while the application handles an event is reported here and does not
        // reach the test body, so it is collected for the tests to check.
        Application()->OnException = [this](TObject*, const Exception& E) {
            Errors.push_back(E.Message());
        };
        Edit.Widget()->resize(600, 300);
        Edit.Widget()->show();
        Below.Old = Edit.WindowProc();
        Edit.SetWindowProc(TWndMethod::Of<TUnderneath, &TUnderneath::WndProc>(&Below));
        Syntax = std::make_unique<THtmlHighlighter>(&Edit);
    }
    // The chain is taken down from the top: the highlighter gives the control back to Below, and
    // only then is the control's own handler restored. The application object outlives the
    // fixture, so the handler that captured it is removed.
    void TearDown() override {
        Syntax.reset();
        Edit.SetWindowProc(Below.Old);
        Application()->OnException = nullptr;
        ResetSysColors();
    }

    // Lets every pending repaint, and the colouring passes before them, happen.
    static void Settle() {
        for (int I = 0; I < 3; ++I)
            QApplication::processEvents();
    }

    // The caret ends up behind the last character, so a test that types after loading appends.
    void Load(const QString& Text) {
        Edit.SetText(Text);
        Edit.SetSelStart(int(Text.size()));
        Settle();
    }

    // The colour the user sees at each character: N navy, M maroon, G green,
    // T window text, V grey text, R red, B blue, '.' none; '|' marks a
    // paragraph end.
    std::string Colours() const {
        std::string Result;
        const QTextDocument* Doc = Edit.Editor()->document();
        for (QTextBlock Block = Doc->begin(); Block.isValid(); Block = Block.next()) {
            if (Block != Doc->begin())
                Result += '|';
            // A block's length counts its paragraph separator, which is shown as the bar and not
            // as a character. The dot stays where no format range covers the text.
            std::string Line(std::size_t(Block.length() - 1), '.');
            for (const QTextLayout::FormatRange& R : Block.layout()->formats())
                for (int I = R.start; I < R.start + R.length; ++I)
                    Line[std::size_t(I)] = Letter(FromQColor(R.format.foreground().color()));
            Result += Line;
        }
        return Result;
    }
    // The system colours are resolved at the time of the call and come first, so they win over a
    // fixed colour of the same value. A colour outside the table gives a question mark.
    static char Letter(TColor Rgb) {
        const std::pair<TColor, char> Letters[] = {{ColorToRGB(clWindowText), 'T'},
                                                   {ColorToRGB(clGrayText), 'V'},
                                                   {clNavy, 'N'},
                                                   {clMaroon, 'M'},
                                                   {clGreen, 'G'},
                                                   {clRed, 'R'},
                                                   {clBlue, 'B'}};
        for (const auto& [Color, L] : Letters)
            if (Color == Rgb)
                return L;
        return '?';
    }

    void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(Edit.Widget(), K, M);
    }
    // The clipboard takes ownership of the data, so it is not deleted here. Offering both forms
    // with different content shows which of them a paste took.
    static void OfferFormatted(const QString& Html, const QString& Text) {
        auto* Data = new QMimeData;
        Data->setHtml(Html);
        Data->setText(Text);
        QGuiApplication::clipboard()->setMimeData(Data);
    }
    // Boldness is read from the document's character formats, where formatted paste leaves it. The
    // highlighter's colours are read elsewhere, from the layouts, so the two checks do not disturb
    // each other.
    bool AnyBold() const {
        for (QTextBlock B = Edit.Editor()->document()->begin(); B.isValid(); B = B.next())
            for (auto It = B.begin(); !It.atEnd(); ++It)
                if (It.fragment().charFormat().fontWeight() > QFont::Normal)
                    return true;
        return false;
    }

    // Declared before Below and Syntax and so destroyed after them, because both are attached to
    // this control.
    TRichEdit Edit{nullptr};
    TUnderneath Below;
    std::unique_ptr<THtmlHighlighter> Syntax;
    std::vector<QString> Errors;
};

// Every token class in one line, and the colours it gets by default.
const QString Sample = QStringLiteral("<p a='v' b=\"w\">x<!-- c --><~~V></p>");
const std::string SampleColours = "NNNNNMMMNNNMMMNTGGGGGGGGGGVVVVVNNNN";

TEST_F(HighlighterTest, TypingColoursAtTheNextRepaintAndUndoTakesBackOnlyTheCharacter) {
    Load(Sample);
    EXPECT_EQ(Colours(), SampleColours);

    Edit.SetSelStart(16); // after the x
    // The new tag runs from the typed character to the end of the comment: 1 and 10 characters
    // make the 11 N in front of the variable.
    QTest::keyClicks(Edit.Widget(), QStringLiteral("<"));
    Settle();
    // "<<!-- c -->" is now one tag up to the comment's ">".
    EXPECT_EQ(Colours(), "NNNNNMMMNNNMMMNTNNNNNNNNNNNVVVVVNNNN");

    // If the colour writes were recorded as undo steps, this one undo would take back a colour and
    // leave the typed character in place.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit.Text(), Sample);
    EXPECT_FALSE(Edit.Editor()->document()->isUndoAvailable()) << "colours left undo steps";
    Settle();
    EXPECT_EQ(Colours(), SampleColours);

    // Redo changes the text again, so the repaint after it has to bring back the colours of the
    // text with the extra character.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Edit.Text(), QString(Sample).insert(16, QLatin1Char('<')));
    Settle();
    EXPECT_EQ(Colours(), "NNNNNMMMNNNMMMNTNNNNNNNNNNNVVVVVNNNN");
    EXPECT_TRUE(Errors.empty());
}

TEST_F(HighlighterTest, AnEqualColourCausesNoRepaintAndNoPass) {
    Below.Spying = true;
    Load(Sample);
    TPaintCounter Counter;
    Edit.Editor()->viewport()->installEventFilter(&Counter);
    // Loading has made passes of its own, so the counters start again from zero here.
    Below.Calls = {};
    Syntax->SetTextColor(Syntax->TextColor());
    Syntax->SetTagColor(Syntax->TagColor());
    Syntax->SetValueColor(Syntax->ValueColor());
    Syntax->SetVariableColor(Syntax->VariableColor());
    Syntax->SetCommentColor(Syntax->CommentColor());
    Settle();
    EXPECT_EQ(Counter.Paints, 0);
    // No range was requested, so the setters did not even start a pass that would then find
    // nothing to do.
    EXPECT_EQ(Below.Calls.Ranges, 0);

    Syntax->SetCommentColor(clRed);
    Settle();
    EXPECT_GT(Counter.Paints, 0);
    // The sample holds one comment. The pass reads the colour of the other runs, finds it right
    // and writes the comment's run alone.
    EXPECT_EQ(Below.Calls.Writes, 1);
    EXPECT_EQ(Colours(), "NNNNNMMMNNNMMMNTRRRRRRRRRRVVVVVNNNN");
}

TEST_F(HighlighterTest, TagAndValueColoursCoverBothTokensOfTheirPair) {
    Load(QStringLiteral("<a href=\"x\" t='y'>z</a>"));
    // The tag takes 8 characters up to the first value, and the double-quoted and the
    // single-quoted value take 3 each, quotes included.
    EXPECT_EQ(Colours(), "NNNNNNNNMMMNNNMMMNTNNNN");
    Syntax->SetTagColor(clRed);
    Settle();
    EXPECT_EQ(Colours(), "RRRRRRRRMMMRRRMMMRTRRRR");

    // Setting either token of a pair sets both, which the pair's property and the other token then
    // report.
    Syntax->SetColor(THtmlHighlighter::tTagEnded, clBlue);
    EXPECT_EQ(Syntax->TagColor(), clBlue);
    Syntax->SetColor(THtmlHighlighter::tStringD, clGreen);
    EXPECT_EQ(Syntax->ValueColor(), clGreen);
    EXPECT_EQ(Syntax->GetColor(THtmlHighlighter::tStringS), clGreen);
    Settle();
    EXPECT_EQ(Colours(), "BBBBBBBBGGGBBBGGGBTBBBB");
}

TEST_F(HighlighterTest, ASystemColourIsAppliedAsItsValueWhenAPassWritesTheRun) {
    // Index 8 is the window text colour, which the highlighter uses for text by default.
    SetSysColor(8, RGB(0xAA, 0, 0));
    Load(QStringLiteral("ab<b>"));
    // Range starts count from the paragraph and Position from the document, so this lookup works
    // for the first paragraph. It returns the colour itself, because the letter T follows the
    // current window text and could not tell an old value from a new one.
    const auto ShownAt = [this](int Position) {
        const QTextBlock Block = Edit.Editor()->document()->findBlock(Position);
        for (const QTextLayout::FormatRange& R : Block.layout()->formats())
            if (Position >= R.start && Position < R.start + R.length)
                return FromQColor(R.format.foreground().color());
        return clNone;
    };
    // The property keeps the system colour as such; its value is looked up when a pass writes.
    EXPECT_EQ(Syntax->TextColor(), clWindowText);
    EXPECT_EQ(ShownAt(0), RGB(0xAA, 0, 0));

    SetSysColor(8, RGB(0, 0xAA, 0));
    // The repaint starts a pass, but the text is unchanged, so it ends before comparing any
    // colours and the old value stays.
    Edit.Invalidate();
    Settle();
    EXPECT_EQ(ShownAt(0), RGB(0xAA, 0, 0)) << "no pass has written the run since";
    // A changed text leads to a full pass, which finds the first run's colour different from the
    // window text of now and writes it again.
    QTest::keyClicks(Edit.Widget(), QStringLiteral("c"));
    Settle();
    EXPECT_EQ(ShownAt(0), RGB(0, 0xAA, 0));
}

TEST_F(HighlighterTest, AnUpdateWithoutChangeWritesNothing) {
    Below.Spying = true;
    Load(Sample);
    EXPECT_GT(Below.Calls.Writes, 0);
    Below.Calls = {};
    Edit.Invalidate();
    Settle();
    // The pass does begin and takes a range, since it has to read the text to find that nothing
    // changed.
    EXPECT_GT(Below.Calls.Ranges, 0);
    EXPECT_EQ(Below.Calls.Freezes, 0) << "an unchanged text ends the pass";
    // Passing true makes the pass go on although the text is the same. It then reads the colours
    // of the runs, and as they are all right it writes none.
    Syntax->Update(true);
    EXPECT_EQ(Below.Calls.Freezes, 1);
    EXPECT_GT(Below.Calls.Reads, 0);
    EXPECT_EQ(Below.Calls.Writes, 0);
}

TEST_F(HighlighterTest, EveryPastePathInsertsPlainTextColouredLikeTypedText) {
    // Three ways in are covered: keys, the paste message and the control's own method. A path that
    // missed the highlighter would insert the bold form.
    const struct {
        const char* Name;
        std::function<void()> Paste;
    } Paths[] = {
        {"Ctrl+V", [this] { Key(Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [this] { Key(Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Ctrl+Shift+V", [this] { Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+Alt+V", [this] { Key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier); }},
        {"WM_PASTE", [this] { Edit.Perform(WM_PASTE); }},
        {"PasteFromClipboard", [this] { Edit.PasteFromClipboard(); }},
    };
    for (const auto& Path : Paths) {
        Load(QStringLiteral("x"));
        // The HTML form shows the same characters in bold, so the text alone would not tell the
        // forms apart; the bold check does.
        OfferFormatted(QStringLiteral("<b>&lt;i&gt;</b>"), QStringLiteral("<i>"));
        // Cleared after loading, so that only messages caused by the paste are counted.
        Below.Seen.clear();
        Path.Paste();
        EXPECT_EQ(Edit.Text(), QStringLiteral("x<i>")) << Path.Name;
        EXPECT_FALSE(AnyBold()) << Path.Name;
        EXPECT_EQ(Below.KeyDowns(), 0) << Path.Name << ": the key reached the control";
        Settle();
        // The pasted characters form a tag, so they are coloured as if typed: T for the x and N
        // for the three of the tag.
        EXPECT_EQ(Colours(), "TNNN") << Path.Name;
    }
}

// Consuming the key even when there is nothing to insert keeps the control from trying a paste of
// its own, for instance of a picture.
TEST_F(HighlighterTest, WithoutTextOnTheClipboardAPasteKeyInsertsNothingAndIsConsumed) {
    Load(QStringLiteral("x"));
    Clipboard()->Clear();
    Below.Seen.clear();
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    Edit.Perform(WM_PASTE);
    EXPECT_EQ(Edit.Text(), QStringLiteral("x"));
    EXPECT_EQ(Below.KeyDowns(), 0);

    // Other keys, and Insert without Shift, reach the control.
    Key(Qt::Key_A);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    // The two are A and Insert; the key-down of Ctrl is not among the keys counted.
    EXPECT_EQ(Below.KeyDowns(), 2);
    EXPECT_EQ(Edit.Text(), QStringLiteral("xa"));
}

TEST_F(HighlighterTest, AfterTheWindowIsRecreatedTheNextRepaintColoursEverything) {
    Load(Sample);
    // The text survives the new window but its colours do not, hence the dots. The text alone
    // looks unchanged, so the highlighter must also notice the new window to make a full pass.
    Edit.RecreateWnd();
    EXPECT_EQ(Colours(), std::string(SampleColours.size(), '.'));
    Settle();
    EXPECT_EQ(Colours(), SampleColours);
    EXPECT_EQ(Edit.Text(), Sample);
}

TEST_F(HighlighterTest, DestroyingGivesTheControlBackItsHandlerAndItsOwnPaste) {
    // Two method pointers are equal if object and method are, so this value can be compared with
    // the handler that is installed.
    const TWndMethod Below_ = TWndMethod::Of<TUnderneath, &TUnderneath::WndProc>(&Below);
    EXPECT_NE(Edit.WindowProc(), Below_);
    Load(QStringLiteral("a"));
    // TearDown resets the pointer again, which does nothing once it is empty.
    Syntax.reset();
    EXPECT_EQ(Edit.WindowProc(), Below_);

    QTest::keyClicks(Edit.Widget(), QStringLiteral("<i>"));
    Settle();
    EXPECT_EQ(Colours(), "TTTT") << "typed text takes the colour before it, no more";
    OfferFormatted(QStringLiteral("<b>bold</b>"), QStringLiteral("bold"));
    // Without the highlighter the message reaches the control, which prefers the formatted form.
    Edit.Perform(WM_PASTE);
    EXPECT_EQ(Edit.Text(), QStringLiteral("a<i>bold"));
    EXPECT_TRUE(AnyBold());
}

TEST_F(HighlighterTest, AFailingPassLeavesUndoCollectionResumedAndTheDisplayUnfrozen) {
    Below.Spying = true;
    Load(Sample);
    Below.Calls = {};
    // Two colour reads succeed and the third fails, which stops the pass after it has suspended
    // undo and frozen the display.
    Below.Calls.FailFromRead = 3;
    EXPECT_THROW(Syntax->Update(true), EOleSysError);
    // One call each way shows that the failing pass undid its own preparations. Otherwise the
    // user's later typing could not be undone, or the pane would stay frozen.
    EXPECT_EQ(Below.Calls.Suspends, 1);
    EXPECT_EQ(Below.Calls.Resumes, 1);
    EXPECT_EQ(Below.Calls.Freezes, 1);
    EXPECT_EQ(Below.Calls.Unfreezes, 1);
    // The second call has to get as far as the first. A mark left set by the failed pass, such as
    // the one that keeps passes from nesting, would make it return quietly.
    EXPECT_THROW(Syntax->Update(true), EOleSysError);
    EXPECT_EQ(Below.Calls.Ranges, 2) << "the first pass left its range behind";

    // Through the repaint: the error is reported, and the colours stay stale
    // so that the next repaint makes a full pass.
    QTest::keyClicks(Edit.Widget(), QStringLiteral("y"));
    Settle();
    ASSERT_FALSE(Errors.empty());
    Below.Calls.FailFromRead = 0;
    // The count is kept before the repaint, because the failed passes have added to it as well.
    const int Freezes = Below.Calls.Freezes;
    Edit.Invalidate();
    Settle();
    // The text has not changed since the failure, so a full pass here shows that the failed one
    // did not count as done.
    EXPECT_EQ(Below.Calls.Freezes, Freezes + 1);
    Edit.Invalidate();
    Settle();
    // After a pass that succeeded, the next repaint finds nothing changed and stops before
    // freezing.
    EXPECT_EQ(Below.Calls.Freezes, Freezes + 1);
}

// The error is raised to the caller of Update; a missing document is not passed over in silence.
TEST_F(HighlighterTest, AControlWithoutATextDocumentRaisesTheInterfaceCastError) {
    Below.NoDocument = true;
    EXPECT_THROW(Syntax->Update(true), EIntfCastError);
}

TEST_F(HighlighterTest, AProgramsBurstOfChangesIsColouredOnceAtTheRepaint) {
    Below.Spying = true;
    Load(QStringLiteral("<b>"));
    Below.Calls = {};
    for (int I = 0; I < 50; ++I)
        Edit.Lines()->Add(QStringLiteral("<i>x</i>"));
    // Fifty changes cause at most one full pass while they are made and at most one more at the
    // repaint. A pass for each change would make long insertions slow.
    EXPECT_LE(Below.Calls.Freezes, 1);
    Settle();
    EXPECT_LE(Below.Calls.Freezes, 2);
    // The first 13 characters are 3 for the loaded tag, a bar, 8 for the first added line and
    // another bar.
    EXPECT_EQ(Colours().substr(0, 13), "NNN|NNNTNNNN|");

    // A new text empties the pane first and then fills it: it is coloured
    // with the change, before any repaint.
    Edit.SetText(Sample);
    EXPECT_EQ(Colours(), SampleColours);
}

TEST_F(HighlighterTest, ANotificationDuringAPassStartsNoSecondPass) {
    Below.Spying = true;
    Load(QStringLiteral("<b>"));
    Below.Calls = {};
    Below.Calls.OnGetText = [this] {
        // The notification code sits in the high word, as the control sends it when its text is
        // about to be shown. It arrives while the pass is reading the text, which is when a nested
        // pass could start.
        Edit.Perform(CN_COMMAND, MakeWParam(0, EN_UPDATE));
        Below.Calls.OnGetText = nullptr;
    };
    Syntax->Update(true);
    // A nested pass would have asked for a second range.
    EXPECT_EQ(Below.Calls.Ranges, 1);
}

TEST_F(HighlighterTest, LongLinesNulsAndLoneSurrogatesLeaveThePaneUsable) {
    // The first paragraph is 8 characters of markup and 100000 of text, so the bar behind it is at
    // index 100008.
    QString Text = QStringLiteral("<b>a</b>") + QString(100000, QLatin1Char('w'));
    Text += QStringLiteral("\n<i>") + QChar(0xD800) + QStringLiteral("</i>") + QChar(0xDC00);
    // The character NUL ends the text as the highlighter sees it, so the tag before it is
    // coloured, while the NUL and the three characters after it stay without colour.
    Text += QStringLiteral("\n<u>") + QChar(0) + QStringLiteral("<u>");
    Load(Text);
    const std::string Loaded = Colours();
    EXPECT_EQ(Loaded.substr(0, 9), "NNNTNNNNT");
    EXPECT_EQ(Loaded.substr(100008), "|NNNTNNNNT|NNN....") << "nothing after the NUL is coloured";
    Edit.SetSelStart(3);
    QTest::keyClicks(Edit.Widget(), QStringLiteral("<"));
    Settle();
    // The typed character opens a tag that runs to the end of the closing one: 3 and 6 characters
    // in N, then the first w.
    EXPECT_EQ(Colours().substr(0, 10), "NNNNNNNNNT");
    EXPECT_EQ(Edit.Text().left(5), QStringLiteral("<b><a"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(HighlighterTest, SeveralMegabytesAreColouredAndStayEditable) {
    QString Text;
    for (int I = 0; I < 60000; ++I)
        Text += QStringLiteral("<p align='center'>line <~~V> <!-- c --> \"x\"</p>\n");
    Edit.SetText(Text);
    Settle();
    // A line is 47 characters and its bar makes 48. The quotes around x stand outside a tag, so
    // they are text like the x itself.
    EXPECT_EQ(Colours().substr(0, 48), "NNNNNNNNNMMMMMMMMNTTTTTVVVVVTGGGGGGGGGGTTTTNNNN|");
    // The caret was not moved after the text was set, so the quote lands in front of the first
    // tag. Outside a tag it opens no value, and the tag keeps its colour.
    QTest::keyClicks(Edit.Widget(), QStringLiteral("'"));
    Settle();
    EXPECT_EQ(Colours().substr(0, 4), "TNNN") << "the quote is text, the tag follows";
    EXPECT_TRUE(Errors.empty());
}

TEST_F(HighlighterTest, DeepInSeveralMegabytesTypingIsColouredAndUndoTakesBackOnlyTheCharacter) {
    const QString Line = QStringLiteral("<p align='center'>line <~~V> <!-- c --> \"x\"</p>\n");
    const std::string LineColours = "NNNNNNNNNMMMMMMMMNTTTTTVVVVVTGGGGGGGGGGTTTTNNNN";
    Load(Line.repeated(60000));
    const int Deep = 59990;
    // Each earlier line gives 47 letters and a bar, so line number Deep starts at Deep times 48,
    // provided the edits stay behind that point.
    const auto ColoursOfDeepLine = [&](int Length) {
        return Colours().substr(std::size_t(Deep * 48), std::size_t(Length));
    };

    // The opening tag is 18 characters long. The position counts a paragraph end as one character,
    // which is why lines are 48 apart here too.
    Edit.SetSelStart(Deep * 48 + 18); // before "line"
    QTest::keyClicks(Edit.Widget(), QStringLiteral("<"));
    Settle();
    // "<line <~~V>" is now one tag.
    EXPECT_EQ(ColoursOfDeepLine(48), "NNNNNNNNNMMMMMMMMNNNNNNNNNNNNTGGGGGGGGGGTTTTNNNN");

    Key(Qt::Key_Z, Qt::ControlModifier);
    // The control returns its text with the platform's line breaks, so the expected text is
    // converted before the comparison.
    EXPECT_EQ(Edit.Text(), Line.repeated(60000).replace(QLatin1Char('\n'), sLineBreak));
    EXPECT_FALSE(Edit.Editor()->document()->isUndoAvailable()) << "colours left undo steps";
    Settle();
    EXPECT_EQ(ColoursOfDeepLine(47), LineColours);
    EXPECT_TRUE(Errors.empty());
}

// This test uses the real dialog without the fixture, to show that the dialog attaches a
// highlighter to its source pane by itself.
TEST(SourceEditorHighlightingTest, TheSourcePaneIsColouredAndPastesPlainText) {
    TfrmQVHTMLEditor Dialog(nullptr);
    Dialog.Show();
    Dialog.HtmlEdit->SetText(QStringLiteral("<b>x"));
    for (int I = 0; I < 3; ++I)
        QApplication::processEvents();
    const QTextBlock Block = Dialog.HtmlEdit->Editor()->document()->firstBlock();
    // The test ends here if there are no ranges, because the first one is read next. Its expected
    // colour is halfway between the two tag blues of the light theme: green 76 and 58 give 67,
    // blue 148 and 112 give 130.
    ASSERT_FALSE(Block.layout()->formats().isEmpty());
    // The dialog opens in the light theme, whose tags are dark blue.
    EXPECT_EQ(FromQColor(Block.layout()->formats().first().format.foreground().color()),
              RGB(0, 67, 130));

    auto* Data = new QMimeData;
    Data->setHtml(QStringLiteral("<b>y</b>"));
    Data->setText(QStringLiteral("y"));
    QGuiApplication::clipboard()->setMimeData(Data);
    // Position 4 is the end of the text, so the pasted character follows the x.
    Dialog.HtmlEdit->SetSelStart(4);
    Dialog.PasteBtn->Click();
    EXPECT_EQ(Dialog.HtmlEdit->Text(), QStringLiteral("<b>xy"));
    // The block still refers to the first paragraph after the paste, so its fragments include the
    // pasted character, which must not have brought the bold along.
    for (auto It = Block.begin(); !It.atEnd(); ++It)
        EXPECT_EQ(It.fragment().charFormat().fontWeight(), QFont::Normal);
}

} // namespace
} // namespace QV::Tests
