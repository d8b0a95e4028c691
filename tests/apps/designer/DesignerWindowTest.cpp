// The designer as a person uses it: the default form, selecting by click,
// and HTML edits through the property grid's dialog buttons.
#include "apps/qvdesigner/DesignerWindow.h"
#include "apps/qvdesigner/DefaultForm.h"
#include "design/QV.Design.HTML.Register.h"
#include "design/editor/QV.Design.HTML.Editor.h"
#include "ide/Registration.h"
#include "library/QVHTMLLabel.h"
#include "library/QVHTMLListBox.h"
#include "platform/controls/TestSeam.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

using Design::HTML::TfrmQVHTMLEditor;

class DesignerWindowTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::TestSeam::Reset();
        Ide::DesignRegistry().Clear();
        Design::HTML::Register();
        Window = std::make_unique<Apps::TDesignerWindow>(
            Apps::CreateDefaultForm(QStringLiteral("QV HTML")));
        Window->show();
    }
    void TearDown() override {
        Window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Ide::DesignRegistry().Clear();
        Platform::TestSeam::Reset();
    }

    template <class T> T* Find(const char* Name) const {
        return dynamic_cast<T*>(Window->Designer().FindComponent(QString::fromLatin1(Name)));
    }
    void Click(Platform::TComponent* C, Qt::KeyboardModifiers M = Qt::NoModifier) const {
        QTest::mouseClick(static_cast<Platform::TControl*>(C)->Widget(), Qt::LeftButton, M,
                          QPoint(3, 3));
    }
    // Presses a property's "..." with a script for the dialog it opens.
    void EditThroughDialog(const QString& Property, std::function<void(TfrmQVHTMLEditor&)> Script) {
        Platform::TestSeam::QueueModalScript(
            [Script](Platform::TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
        Ide::TPropertyRow* Row = Window->PropertyGrid().Row(Property);
        ASSERT_NE(Row, nullptr);
        ASSERT_NE(Row->DialogButton(), nullptr);
        QTest::mouseClick(Row->DialogButton(), Qt::LeftButton);
    }

    std::unique_ptr<Apps::TDesignerWindow> Window;
};

TEST_F(DesignerWindowTest, TheDefaultFormHoldsOneOfEachComponentInPaletteOrder) {
    QStringList Classes;
    for (Platform::TComponent* C : Window->Designer().Components())
        Classes << QString::fromLatin1(C->metaObject()->className()).section("::", -1);
    QStringList Palette;
    for (const QMetaObject* M : Ide::DesignRegistry().PaletteClasses("QV HTML"))
        Palette << QString::fromLatin1(M->className()).section("::", -1);
    EXPECT_EQ(Classes, Palette);
    EXPECT_EQ(Classes.size(), 15);
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
    EXPECT_EQ(Window->PropertyGrid().PropertyNames(), QStringList({"Name"}));
}

TEST_F(DesignerWindowTest, ClickSelectsCtrlClickAddsAndThePropertyGridFollows) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    auto* Button = Window->Designer().FindComponent("QVHTMLButton1");
    Click(Label);
    EXPECT_TRUE(Window->PropertyGrid().PropertyNames().contains("WordWrap"));
    Click(Button, Qt::ControlModifier);
    EXPECT_EQ(Window->Designer().Selection(), (std::vector<QObject*>{Label, Button}));
    EXPECT_EQ(Window->PropertyGrid().PropertyNames(), QStringList({"Caption"}));
}

TEST_F(DesignerWindowTest, AConfirmedCaptionEditShowsAtOnceAndMarksTheFormModified) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    Click(Label);
    EditThroughDialog("Caption", [](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<b>New</b> caption"));
        D.OKButton->Click();
    });
    EXPECT_EQ(Label->HTMLCaption(), "<b>New</b> caption");
    EXPECT_EQ(Label->RenderedText(), "New caption");
    EXPECT_EQ(Window->PropertyGrid().Row("Caption")->ValueEdit()->text(), "<b>New</b> caption");
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
}

TEST_F(DesignerWindowTest, AConfirmedListEditShowsAtOnceAndMarksTheFormModified) {
    auto* Box = Find<Library::TQVHTMLListBox>("QVHTMLListBox1");
    Click(Box);
    EditThroughDialog("Items", [](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("<i>one</i>\r\ntwo"));
        D.OKButton->Click();
    });
    ASSERT_EQ(Box->List()->count(), 2);
    EXPECT_EQ(Box->List()->item(0)->data(Qt::AccessibleTextRole).toString(), "one");
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
}

TEST_F(DesignerWindowTest, ACancelledEditChangesNothing) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    const QString Before = Label->HTMLCaption();
    Click(Label);
    EditThroughDialog("Caption", [](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("discarded"));
        D.CancelButton->Click();
    });
    Click(Find<Library::TQVHTMLListBox>("QVHTMLListBox1"));
    EditThroughDialog("Items", [](TfrmQVHTMLEditor& D) {
        D.HtmlEdit->Lines()->SetText(QStringLiteral("discarded"));
        D.CancelButton->Click();
    });
    EXPECT_EQ(Label->HTMLCaption(), Before);
    EXPECT_EQ(Find<Library::TQVHTMLListBox>("QVHTMLListBox1")->List()->count(), 4);
    EXPECT_EQ(Window->windowTitle(), "Form1 - QV HTML Designer");
}

TEST_F(DesignerWindowTest, TypingACaptionInlineUpdatesTheComponentAsYouType) {
    auto* Label = Find<Library::TQVHTMLLabel>("QVHTMLLabel1");
    Click(Label);
    QLineEdit* Edit = Window->PropertyGrid().Row("Caption")->ValueEdit();
    Edit->selectAll();
    QTest::keyClicks(Edit, "<i>x");
    EXPECT_EQ(Label->HTMLCaption(), "<i>x");
    EXPECT_EQ(Label->RenderedText(), "x");
    EXPECT_EQ(Window->windowTitle(), "Form1* - QV HTML Designer");
}

} // namespace
} // namespace QV::Tests
