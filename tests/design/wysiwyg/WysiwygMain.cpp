// Runs the WYSIWYG suite inside one Qt application with the browser engine
// started, offscreen by default.
#include "design/dclqvhtml.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication App(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const QV::Design::HTML::TPackageSession Package;
    return RUN_ALL_TESTS();
}
