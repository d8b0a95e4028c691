// A form drawn in Qt Designer with QV HTML components, compiled by uic
// against the component library and laid out by the form's layout; the
// button's clicked signal changes the label. With a file name it renders the
// form into that PNG file and exits; without one it shows the form.
#include "ui_GreetingForm.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication App(argc, argv);
    QWidget Form;
    Ui::GreetingForm Ui;
    Ui.setupUi(&Form);
    QObject::connect(Ui.htmlButton, &QV::QtDesigner::QVHTMLButton::clicked, Ui.htmlLabel, [&Ui] {
        Ui.htmlLabel->setHtml(QStringLiteral("Clicked: <font color=\"green\">thank you</font>"));
    });
    if (argc > 1) {
        Form.show();
        QApplication::processEvents();
        return Form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    }
    Form.show();
    return App.exec();
}
