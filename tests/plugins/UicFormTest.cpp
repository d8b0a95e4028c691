// The example form, saved by Qt Designer and compiled by uic: its widgets
// come back with the HTML the form holds, and it draws.
#include "library/QVHTMLStorage.h"
#include "plugins/qtdesigner/QVHTMLWidgets.h"
#include "ui_GreetingForm.h"

#include <QImage>
#include <gtest/gtest.h>

namespace QV::Tests {
namespace {

TEST(UicFormTest, ComponentsGetTheFormsHtmlAndTheFormRenders) {
    QWidget Form;
    Ui::GreetingForm Ui;
    Ui.setupUi(&Form);

    EXPECT_EQ(Ui.htmlLabel->html(),
              "Hello from a <b>form</b> built by <font color=\"blue\">uic</font>");
    EXPECT_EQ(Ui.htmlHeaderControl->html(), "<b>Name</b>\n<i>Value</i>");
    auto& Items = *static_cast<Library::TQVHTMLStorage*>(Ui.htmlStorage->Component())->GetItems();
    ASSERT_EQ(Items.Count(), 1);
    EXPECT_EQ(Items.Items(0)->Name(), "greeting");
    EXPECT_EQ(Items.Items(0)->HTML()->Text().trimmed(), "<b>Hello</b>");

    Form.resize(360, 260);
    Form.show();
    const QImage Picture = Form.grab().toImage();
    ASSERT_FALSE(Picture.isNull());
    // Something besides the background was drawn where the label is.
    const QRect Label = Ui.htmlLabel->geometry();
    const QColor Background = Picture.pixelColor(Label.topLeft());
    bool Drawn = false;
    for (int Y = Label.top(); Y <= Label.bottom() && !Drawn; ++Y)
        for (int X = Label.left(); X <= Label.right() && !Drawn; ++X)
            Drawn = Picture.pixelColor(X, Y) != Background;
    EXPECT_TRUE(Drawn);
}

} // namespace
} // namespace QV::Tests
