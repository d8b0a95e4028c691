// Loads a Qt Designer plug-in file as Qt Designer does and prints the class
// of each widget it offers, one per line; exit code 1 when it does not load.
//   list_designer_plugin FILE
#include <QApplication>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <cstdio>

int main(int argc, char* argv[]) {
    // Qt Designer shares OpenGL contexts for the plug-ins that show a browser.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_designer_plugin FILE\n");
        return 2;
    }
    QPluginLoader Loader(QString::fromLocal8Bit(argv[1]));
    auto* Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance());
    if (!Collection) {
        std::fprintf(stderr, "%s\n", qPrintable(Loader.errorString()));
        return 1;
    }
    for (QDesignerCustomWidgetInterface* Widget : Collection->customWidgets())
        std::printf("%s\n", qPrintable(Widget->name()));
    return 0;
}
