// Runs the WYSIWYG suite inside one Qt application with the browser engine
// started, offscreen by default.
#include "design/wysiwyg/QV.Design.HTML.EditorX.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication App(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    QV::Design::HTML::EditorX::Initialization();
    const int Result = RUN_ALL_TESTS();
    QV::Design::HTML::EditorX::Finalization();
    return Result;
}
