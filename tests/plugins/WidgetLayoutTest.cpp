// The widgets in Qt layouts: each asks for a size that shows it and gives
// the same answer twice, takes the focus as its Qt counterpart does, and a
// form laid out by a layout gives none less than its minimum; the storage
// shows nothing in a program and takes no room.
#include "platform/controls/Controls.h"
#include "plugins/qtdesigner/QVHTMLWidgets.h"
#include "ui_GreetingForm.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace QV::Tests {
namespace {

using namespace QV::QtDesigner;

struct TWidgetCase {
    const char* Name;
    std::function<QWidget*()> Make;
    Qt::FocusPolicy Focus;
    QSizePolicy::Policy Vertical;
};

template <typename TWidget> std::function<QWidget*()> Maker() {
    return [] { return new TWidget; };
}

TEST(WidgetLayoutTest, EachWidgetAsksForASizeThatShowsItAndTakesTheFocusAsItsQtCounterpart) {
    using P = QSizePolicy::Policy;
    const TWidgetCase Cases[] = {
        {"QVHTMLLabel", Maker<QVHTMLLabel>(), Qt::NoFocus, P::Preferred},
        {"QVHTMLDBLabel", Maker<QVHTMLDBLabel>(), Qt::NoFocus, P::Preferred},
        {"QVHTMLButton", Maker<QVHTMLButton>(), Qt::StrongFocus, P::Fixed},
        {"QVHTMLCheckBox", Maker<QVHTMLCheckBox>(), Qt::StrongFocus, P::Fixed},
        {"QVHTMLRadioButton", Maker<QVHTMLRadioButton>(), Qt::StrongFocus, P::Fixed},
        {"QVHTMLComboBox", Maker<QVHTMLComboBox>(), Qt::StrongFocus, P::Fixed},
        {"QVHTMLListBox", Maker<QVHTMLListBox>(), Qt::StrongFocus, P::Expanding},
        {"QVHTMLView", Maker<QVHTMLView>(), Qt::StrongFocus, P::Expanding},
        {"QVHTMLDBView", Maker<QVHTMLDBView>(), Qt::StrongFocus, P::Expanding},
        {"QVHTMLCheckGroup", Maker<QVHTMLCheckGroup>(), Qt::StrongFocus, P::Preferred},
        {"QVHTMLRadioGroup", Maker<QVHTMLRadioGroup>(), Qt::StrongFocus, P::Preferred},
        {"QVHTMLPanel", Maker<QVHTMLPanel>(), Qt::NoFocus, P::Preferred},
        {"QVHTMLGroupBox", Maker<QVHTMLGroupBox>(), Qt::NoFocus, P::Preferred},
        {"QVHTMLHeaderControl", Maker<QVHTMLHeaderControl>(), Qt::NoFocus, P::Fixed},
    };
    for (const TWidgetCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::unique_ptr<QWidget> Widget(C.Make());
        Widget->setProperty("html", QStringLiteral("Some <b>text</b>"));
        const QSize Hint = Widget->sizeHint();
        const QSize Least = Widget->minimumSizeHint();
        EXPECT_GE(Least.width(), 20);
        EXPECT_GE(Least.height(), 10);
        EXPECT_GE(Hint.width(), Least.width());
        EXPECT_GE(Hint.height(), Least.height());
        EXPECT_LE(Hint.width(), 320) << "smaller than a new form";
        EXPECT_LE(Hint.height(), 240);
        EXPECT_EQ(Widget->sizeHint(), Hint) << "the same answer twice";
        EXPECT_EQ(Widget->focusPolicy(), C.Focus);
        EXPECT_EQ(Widget->sizePolicy().verticalPolicy(), C.Vertical);
    }
}

// A label measures its HTML, and a new text asks the layout again.
TEST(WidgetLayoutTest, ALabelFitsItsTextAndANewTextChangesTheSizeItAsksFor) {
    QVHTMLLabel Label;
    Label.setHtml(QStringLiteral("short"));
    const QSize Short = Label.sizeHint();
    Label.setHtml(QStringLiteral("a <b>much</b> longer text than that"));
    const QSize Long = Label.sizeHint();
    EXPECT_GT(Long.width(), Short.width() * 3);
    Label.setHtml(QStringLiteral("one<br>two<br>three"));
    EXPECT_GT(Label.sizeHint().height(), Short.height() * 2);
}

// With word wrap a label is as high as its text at the width it gets, as a
// QLabel with word wrap is, and narrows down to its longest word.
TEST(WidgetLayoutTest, AWrappingLabelTakesTheHeightItsTextNeedsAtItsWidth) {
    QWidget Form;
    auto* Layout = new QVBoxLayout(&Form);
    auto* Label = new QVHTMLLabel;
    Label->setHtml(QStringLiteral("a <b>long</b> text that has to wrap onto several lines when "
                                  "the window is narrow"));
    Label->setWordWrap(true);
    Layout->addWidget(Label);
    Layout->addStretch();
    EXPECT_TRUE(Label->hasHeightForWidth());
    const int OneLine = Label->heightForWidth(2000);
    EXPECT_GT(Label->heightForWidth(120), OneLine * 3);
    EXPECT_LT(Label->minimumSizeHint().width(), 120);
    Form.resize(140, 400);
    Form.show();
    QApplication::processEvents();
    EXPECT_GE(Label->height(), Label->heightForWidth(Label->width()));
    Label->setWordWrap(false);
    EXPECT_FALSE(Label->hasHeightForWidth());
    EXPECT_EQ(Label->minimumSizeHint(), Label->sizeHint());
}

TEST(WidgetLayoutTest, AFormLaidOutGivesEachWidgetItsMinimumAndTheStorageNoRoom) {
    QWidget Form;
    Ui::GreetingForm Ui;
    Ui.setupUi(&Form);
    Form.resize(400, 300);
    Form.show();
    QApplication::processEvents();
    for (QWidget* Widget :
         {static_cast<QWidget*>(Ui.htmlHeaderControl), static_cast<QWidget*>(Ui.htmlLabel),
          static_cast<QWidget*>(Ui.htmlButton)}) {
        SCOPED_TRACE(Widget->objectName().toStdString());
        EXPECT_TRUE(Widget->isVisible());
        EXPECT_GE(Widget->width(), Widget->minimumSizeHint().width());
        EXPECT_GE(Widget->height(), Widget->minimumSizeHint().height());
    }
    EXPECT_FALSE(Ui.htmlStorage->isVisible());
    EXPECT_EQ(Ui.htmlButton->height(), Ui.htmlButton->sizeHint().height()) << "fixed, as a button";
}

// A panel or group holds widgets as QGroupBox does: uic makes them its
// children and puts a layout on it, which lays them out inside its margin
// (below a group's caption); the component's window fills it beneath them.
TEST(WidgetLayoutTest, ContainersHoldChildrenLaidOutByALayoutPlacedOnThem) {
    const std::function<TQVComponentWidget*()> Containers[] = {
        [] { return new QVHTMLPanel; }, [] { return new QVHTMLGroupBox; },
        [] { return new QVHTMLCheckGroup; }, [] { return new QVHTMLRadioGroup; }};
    for (const auto& Make : Containers) {
        const std::unique_ptr<TQVComponentWidget> Box(Make());
        SCOPED_TRACE(Box->metaObject()->className());
        EXPECT_TRUE(Box->IsContainer());
        auto* Layout = new QVBoxLayout(Box.get());
        ASSERT_EQ(Box->layout(), Layout) << "no layout of its own in the way";
        auto* Child = new QPushButton(QStringLiteral("inside"), Box.get());
        Layout->addWidget(Child);
        Box->resize(240, 160);
        Box->show();
        QApplication::processEvents();
        EXPECT_EQ(Child->parentWidget(), Box.get());
        EXPECT_TRUE(Box->contentsRect().contains(Child->geometry()));
        QWidget* Window = static_cast<Platform::TControl*>(Box->Component())->Widget();
        EXPECT_EQ(Window->geometry(), Box->rect());
        EXPECT_EQ(Box->childAt(Child->geometry().center()), Child) << "drawn over the component";
        Box->hide();
    }
}

} // namespace
} // namespace QV::Tests
