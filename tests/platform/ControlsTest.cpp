// Controls: the replaceable message handler, alignment and modal forms.
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/HeaderControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestSeam.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace Platform;

// A message handler that notes the number of each message and then passes it to Old, unless
// Swallow is set. Old must hold the previous handler before a message arrives.
struct TSpy {
    TWndMethod Old;
    std::vector<quint32> Seen;
    bool Swallow = false;
    void WndProc(TMessage& M) {
        Seen.push_back(M.Msg);
        if (!Swallow)
            Old(M);
    }
};

TEST(WindowProcTest, AHookSeesMessagesAndCanConsumeKeys) {
    TForm Form(nullptr);
    TButton Button(&Form);
    Button.SetParent(&Form);
    int Clicks = 0;
    Button.OnClick = [&](TObject*) { ++Clicks; };
    TSpy Spy;
    // Read before the spy is installed. Afterwards it would be the spy itself, and passing a
    // message on would call WndProc without end.
    Spy.Old = Button.WindowProc();
    Button.SetWindowProc(TWndMethod::Of<TSpy, &TSpy::WndProc>(&Spy));
    // Perform goes through the replaced handler and has returned by the time Seen is checked.
    EXPECT_EQ(Button.Perform(WM_PASTE), 0);
    EXPECT_EQ(Spy.Seen, std::vector<quint32>{WM_PASTE});

    Spy.Seen.clear();
    // A Qt key event reaches the handler as messages. The spy passes them on, so the button still
    // reacts to the space key with a click.
    QTest::keyClick(Button.Widget(), Qt::Key_Space);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Spy.Seen, (std::vector<quint32>{WM_KEYDOWN, WM_KEYUP}));

    Spy.Swallow = true;
    // When the handler keeps the messages, the key does not get to the button and the count stays
    // at 1.
    QTest::keyClick(Button.Widget(), Qt::Key_Space);
    EXPECT_EQ(Clicks, 1);
    // Spy is destroyed before Button, so the old handler goes back while both exist.
    Button.SetWindowProc(Spy.Old);
    EXPECT_TRUE(Button.WindowProc() == Spy.Old);
}

// Enabled() answers the control's own setting, and the Qt widget's isEnabled() whether it can be
// used, which also depends on its containers. Disabling Panel changes the second for Inner but not
// the first. In turn, enabling Panel again must not enable Inner, which was disabled by itself
// meanwhile.
TEST(EnabledTest, AControlInADisabledContainerKeepsItsOwnSetting) {
    TForm Form(nullptr);
    TPanel Panel(&Form);
    Panel.SetParent(&Form);
    TPanel Inner(&Form);
    Inner.SetParent(&Panel);
    Panel.SetEnabled(false);
    EXPECT_FALSE(Panel.Enabled());
    EXPECT_TRUE(Inner.Enabled());
    EXPECT_FALSE(Inner.Widget()->isEnabled());
    Inner.SetEnabled(false);
    Panel.SetEnabled(true);
    EXPECT_FALSE(Inner.Enabled());
    Inner.SetEnabled(true);
    EXPECT_TRUE(Inner.Widget()->isEnabled());
}

// A header bar without sections still shows where it stands.
TEST(HeaderTest, ABarWithoutSectionsShowsItsOutline) {
    TForm Form(nullptr);
    THeaderControl Header(&Form);
    Header.SetParent(&Form);
    Header.SetBounds(0, 0, 200, 24);
    QImage Image(Header.Widget()->size(), QImage::Format_RGB32);
    Header.Widget()->render(&Image);
    // Counts the rows in which the leftmost pixel differs from one in the middle of the bar. More
    // than a third of the 24 rows must differ, which takes a visible left edge and not just a
    // stray pixel.
    int Drawn = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        Drawn += Image.pixel(0, Y) != Image.pixel(100, 12);
    EXPECT_GT(Drawn, Image.height() / 3);
}

TEST(FontTest, AnUnsetNameOrHeightGoesBackToTheParentsFont) {
    TForm Form(nullptr);
    TPanel Panel(&Form);
    Panel.SetParent(&Form);
    // QFontInfo describes the font really in use, so the comparison holds even where the named
    // family is not installed and Qt picks another.
    const QFontInfo Before(Panel.Widget()->font());
    TFont Big;
    Big.Name = QStringLiteral("DejaVu Serif");
    Big.Height = 31;
    Big.Style = int(TFontStyle::fsItalic);
    Panel.SetFont(Big);
    EXPECT_EQ(QFontInfo(Panel.Widget()->font()).pixelSize(), 31);
    // A default TFont sets neither name nor height. The panel has to drop the earlier values and
    // take up the form's font again, and the italic style must go as well.
    Panel.SetFont(TFont());
    const QFontInfo After(Panel.Widget()->font());
    EXPECT_EQ(After.pixelSize(), Before.pixelSize());
    EXPECT_EQ(After.family(), Before.family());
    EXPECT_FALSE(After.italic());
}

// Top and bottom strips take the full width first, and the right-hand ones share the 125 pixels of
// height between them. The earlier of two controls with the same alignment lies further out.
TEST(AlignTest, StripsAreTakenFromTheOutsideIn) {
    TForm Form(nullptr);
    Form.SetClientSize(300, 200);
    TPanel Top(&Form), Bottom(&Form), Right1(&Form), Right2(&Form), Client(&Form);
    for (TPanel* P : {&Top, &Bottom, &Right1, &Right2, &Client})
        P->SetParent(&Form);
    Top.SetHeight(30);
    Top.SetAlign(TAlign::alTop);
    Bottom.SetHeight(45);
    Bottom.SetAlign(TAlign::alBottom);
    Right1.SetWidth(75);
    Right1.SetMargins(8, 10, 12, 10);
    Right1.SetAlign(TAlign::alRight);
    Right2.SetWidth(75);
    Right2.SetMargins(12, 10, 0, 10);
    Right2.SetAlign(TAlign::alRight);
    Client.SetAlign(TAlign::alClient);
    EXPECT_EQ(Top.Widget()->geometry(), QRect(0, 0, 300, 30));
    EXPECT_EQ(Bottom.Widget()->geometry(), QRect(0, 155, 300, 45));
    // Margins are given as left, top, right, bottom. Right1 starts at 300 - 12 - 75 = 213 and uses
    // up 8 + 75 + 12 = 95 pixels. Its height is 125 less 10 above and 10 below, so 105.
    EXPECT_EQ(Right1.Widget()->geometry(), QRect(300 - 12 - 75, 40, 75, 105));
    // Right2 starts where Right1's strip ends, at 300 - 95 = 205, and with no right margin its
    // left edge is at 130. It uses up 12 + 75 = 87 pixels, which leaves 118 for the client panel.
    EXPECT_EQ(Right2.Widget()->geometry(), QRect(300 - 95 - 75, 40, 75, 105));
    EXPECT_EQ(Client.Widget()->geometry(), QRect(0, 30, 300 - 95 - 87, 125));
}

TEST(FormTest, ModalResultOfButtonsAndDeferredRelease) {
    // A QPointer turns null when its object is deleted, so the test can watch for the release at
    // the end.
    QPointer<TForm> Form = new TForm(nullptr);
    auto* Ok = new TButton(Form);
    Ok->SetParent(Form);
    Ok->SetModalResult(mrOk);
    bool HandlerRan = false;
    Ok->OnClick = [&](TObject*) {
        HandlerRan = true;
        // The exception must go to the application's OnException and not out of ShowModal, and the
        // button's modal result has to close the form all the same.
        throw Exception(QStringLiteral("handler failed"));
    };
    QString Reported;
    Application()->OnException = [&](TObject*, const Exception& E) { Reported = E.Message(); };
    // Queued in advance because ShowModal does not return until the form closes. The script clicks
    // the button from inside it.
    TestSeam::QueueModalScript([&](TForm&) { Ok->Click(); });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    // The handler refers to the local Reported, so it is removed before that goes out of scope.
    Application()->OnException = nullptr;
    EXPECT_TRUE(HandlerRan);
    EXPECT_EQ(Reported, QStringLiteral("handler failed"));
    Form->Release();
    // Release does not delete at once, which lets a form release itself from one of its own
    // handlers.
    EXPECT_FALSE(Form.isNull());
    // Delivers the pending deletion by hand, as no event loop is running here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Form.isNull());
}

// A form shown without a modal loop, closing as CloseAction says.
class TClosingForm : public TForm {
public:
    TClosingForm(TCloseAction Action) : TForm(nullptr), FAction(Action) {}

protected:
    // Overrides whatever action was proposed with the one given to the constructor.
    void DoClose(TCloseAction& Action) override { Action = FAction; }

private:
    TCloseAction FAction;
};

// Closes the form through Qt's window first and then through Close(), and both ways must follow
// DoClose. With caFree the form is gone after the first, so the second part runs for the other two
// actions.
TEST(FormTest, AFormShownWithoutALoopClosesAsDoCloseDecides) {
    struct Case {
        TCloseAction Action;
        bool Visible;
        bool Freed;
    };
    for (const Case& C :
         {Case{TCloseAction::caNone, true, false}, Case{TCloseAction::caHide, false, false},
          Case{TCloseAction::caFree, false, true}}) {
        QPointer<TForm> Form = new TClosingForm(C.Action);
        Form->Show();
        Form->Window()->close(); // the close box
        // A form closing with caFree is deleted later, not inside close(), so the deletion is
        // delivered before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Form.isNull(), C.Freed) << int(C.Action);
        if (Form) {
            EXPECT_EQ(Form->Showing(), C.Visible) << int(C.Action);
            Form->Show();
            Form->Close();
            EXPECT_EQ(Form->Showing(), C.Visible) << int(C.Action);
            // These forms have no owner, and the ones that survive closing have to be deleted
            // here.
            delete Form.data();
        }
    }
}

} // namespace
