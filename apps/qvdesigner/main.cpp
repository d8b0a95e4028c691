// qvdesigner: the form designer with the QV HTML package loaded, on its
// default form.
#include "apps/qvdesigner/DefaultForm.h"
#include "apps/qvdesigner/DesignerWindow.h"
#include "design/QV.Design.HTML.Register.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("QV HTML Designer"));

    QCommandLineParser Options;
    Options.setApplicationDescription(
        QStringLiteral("Designs a form holding every QV HTML component."));
    Options.addHelpOption();
    const QCommandLineOption Select(QStringLiteral("select"),
                                    QStringLiteral("Select the component NAME at start."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption Screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the window to FILE once it is drawn, then quit."),
        QStringLiteral("FILE"));
    Options.addOption(Select);
    Options.addOption(Screenshot);
    Options.process(App);

    QV::Design::HTML::Register();
    QV::Apps::TDesignerWindow Window(QV::Apps::CreateDefaultForm(QStringLiteral("QV HTML")));
    if (Options.isSet(Select)) {
        QObject* Component = Window.Designer().FindComponent(Options.value(Select));
        if (!Component) {
            std::fprintf(stderr, "qvdesigner: no component named '%s'\n",
                         qPrintable(Options.value(Select)));
            return 2;
        }
        Window.Designer().Select(Component);
    }
    Window.show();
    if (Options.isSet(Screenshot)) {
        const QString File = Options.value(Screenshot);
        QTimer::singleShot(300, &Window, [&Window, File] {
            if (!Window.grab().save(File)) {
                std::fprintf(stderr, "qvdesigner: cannot write '%s'\n", qPrintable(File));
                QCoreApplication::exit(2);
                return;
            }
            QCoreApplication::quit();
        });
    }
    return App.exec();
}
