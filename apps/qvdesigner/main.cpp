// qvdesigner: the form designer with the QV HTML package loaded, on its
// default form.
#include "apps/qvdesigner/DefaultForm.h"
#include "apps/qvdesigner/DesignerWindow.h"
#include "ide/FormStreaming.h"
#include "ide/PackageModule.h"
#include "ide/Registration.h"
#include "platform/core/MainStack.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

using QV::Apps::TThemeChoice;

// The one table for both directions: ThemeNamed reads the command line and the saved setting with
// it, and NameOf writes the setting. A new theme needs an entry here to be accepted and
// remembered.
const std::pair<TThemeChoice, QLatin1StringView> ThemeNames[] = {
    {TThemeChoice::Light, QLatin1StringView("light")},
    {TThemeChoice::Dark, QLatin1StringView("dark")},
    {TThemeChoice::Desktop, QLatin1StringView("desktop")},
};

// The comparison is exact, so "Dark" is not recognised. The caller decides what an unknown name
// means: an error for --theme, the desktop's theme for the saved setting.
std::optional<TThemeChoice> ThemeNamed(const QString& Name) {
    for (const auto& [Choice, Text] : ThemeNames)
        if (Name == Text)
            return Choice;
    return std::nullopt;
}

// The QV HTML package: where an installed program finds it, seen from its
// own folder, else the one built beside it.
QString DefaultPackage() {
    // A relative path is taken from the program's folder, not from the current one. That folder is
    // known only once the application object exists, so this must not be called earlier.
    const QString Installed = QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(QStringLiteral(QV_INSTALLED_PACKAGE));
    return QFileInfo::exists(Installed) ? QDir::cleanPath(Installed)
                                        : QStringLiteral(QV_DEFAULT_PACKAGE);
}

QString NameOf(TThemeChoice Choice) {
    for (const auto& [C, Text] : ThemeNames)
        if (C == Choice)
            return Text;
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // Qt paints sibling controls recursively, a frame per sibling: a form of
    // 100 000 controls needs about 40 MB of stack.
    Platform::ReserveMainStack(argv, std::size_t(512) << 20);
    // The package starts the browser engine, whose sandbox cannot run as root.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine comes with a package, after the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The environment variable and the attribute above have to be set before this line; Qt takes
    // the sharing of OpenGL contexts into account only when it is set before the application is
    // created.
    QApplication App(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("QV HTML Designer"));
    // The icon and the desktop entry the system shows for the window.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qv/app/qvdesigner.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("qvdesigner"));
    QV::Apps::DesktopIsDark();

    QCommandLineParser Options;
    Options.setApplicationDescription(
        QStringLiteral("Designs a form holding every QV HTML component."));
    Options.addHelpOption();
    // The third argument, the name of the value, is what makes an option take a value. Options
    // without it, such as --menu, are plain switches.
    const QCommandLineOption Select(QStringLiteral("select"),
                                    QStringLiteral("Select the component NAME at start."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption Screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the window to FILE once it is drawn, then quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption Theme(
        QStringLiteral("theme"),
        QStringLiteral("Start in the theme NAME (light, dark or desktop) without remembering it."),
        QStringLiteral("NAME"));
    const QCommandLineOption Verb(
        QStringLiteral("verb"),
        QStringLiteral("Run verb INDEX of the selected component's editor once shown."),
        QStringLiteral("INDEX"));
    const QCommandLineOption Menu(QStringLiteral("menu"),
                                  QStringLiteral("Open the selected component's context menu."));
    const QCommandLineOption Package(
        QStringLiteral("package"),
        QStringLiteral("Load the package FILE besides the QV HTML package; may be repeated."),
        QStringLiteral("FILE"));
    const QCommandLineOption NoDefaultPackage(
        QStringLiteral("no-default-package"),
        QStringLiteral("Do not load the QV HTML package (only those given with --package)."));
    const QCommandLineOption ShowPackages(QStringLiteral("packages"),
                                          QStringLiteral("Open the Packages dialog once shown."));
    const QCommandLineOption ListPackages(
        QStringLiteral("list-packages"),
        QStringLiteral("Print the loaded packages, one per line, and quit without a window."));
    const QCommandLineOption Check(
        QStringLiteral("check"),
        QStringLiteral("Read the form FILE, print what is wrong with it and quit without a "
                       "window: exit code 0 when it reads, 2 when not."));
    Options.addOption(Select);
    Options.addOption(Screenshot);
    Options.addOption(Theme);
    Options.addOption(Verb);
    Options.addOption(Menu);
    // The window opens only the first file given, while --check reads all of them.
    Options.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The form file to open."),
                                  QStringLiteral("[FILE]"));
    Options.addOption(Package);
    Options.addOption(NoDefaultPackage);
    Options.addOption(ShowPackages);
    Options.addOption(ListPackages);
    Options.addOption(Check);
    // Ends the program by itself after --help, and on an unknown option or a missing value, so the
    // code below sees only options that could be parsed.
    Options.process(App);
    // Stays empty without --theme; the saved setting then decides.
    std::optional<TThemeChoice> StartTheme;
    if (Options.isSet(Theme)) {
        StartTheme = ThemeNamed(Options.value(Theme));
        // Checked before packages are loaded, so a mistyped name ends the program early with exit
        // code 2.
        if (!StartTheme) {
            std::fprintf(stderr, "qvdesigner: unknown theme '%s'\n",
                         qPrintable(Options.value(Theme)));
            return 2;
        }
    }

    // The theme chosen in View → Theme is the designer's own setting.
    QSettings Settings(QStringLiteral("QV"), QStringLiteral("qvdesigner"));
    const QString ThemeKey = QStringLiteral("View/Theme");

    // A package that cannot be loaded is reported; the designer starts without it.
    QV::Ide::TPackageList Packages;
    // Collects the messages of packages and of the form file. They go to standard error at once,
    // and again into one message box when the window is up.
    QStringList Failures;
    QStringList PackageFiles = Options.values(Package);
    // The QV HTML package goes before the ones named with --package, which follow in the order of
    // the command line.
    if (!Options.isSet(NoDefaultPackage))
        PackageFiles.prepend(DefaultPackage());
    for (const QString& File : PackageFiles) {
        // The try block is inside the loop, so a package that fails does not keep the ones after
        // it from loading.
        try {
            Packages.Load(File);
        } catch (const Platform::Exception& E) {
            std::fprintf(stderr, "qvdesigner: %s\n", qPrintable(E.Message()));
            Failures << E.Message();
        }
    }

    // Placed after loading, as it lists what was really loaded: file name, tab, description.
    if (Options.isSet(ListPackages)) {
        for (const auto& Module : Packages.Items())
            std::printf("%s\t%s\n", qPrintable(Module->FileName()),
                        qPrintable(Module->Description()));
        // A caller learns from 2 that at least one package failed, even though the others have
        // been printed.
        return Failures.isEmpty() ? 0 : 2;
    }
    const QStringList Files = Options.positionalArguments();
    // Comes after the packages too, so the component classes they register are known when a form
    // is read.
    if (Options.isSet(Check)) {
        if (Files.isEmpty()) {
            std::fprintf(stderr, "qvdesigner: --check needs a form file\n");
            return 2;
        }
        int Result = 0;
        for (const QString& File : Files) {
            // Each file is tried on its own. With three files of which the second is faulty, all
            // three are read, one message is printed and the exit code is 2.
            try {
                QV::Ide::LoadForm(File);
            } catch (const Platform::Exception& E) {
                std::fprintf(stderr, "qvdesigner: %s\n", qPrintable(E.Message()));
                Result = 2;
            }
        }
        return Result;
    }

    // A form that cannot be read is named in a message once the window shows,
    // on the default form, as File > Open does.
    QV::Apps::TDesignerWindow Window(QV::Apps::CreateDefaultForm(QStringLiteral("QV HTML")));
    if (!Files.isEmpty()) {
        try {
            // If this throws, the program goes on with the window, and the message joins those of
            // the packages.
            Window.OpenFile(Files.first());
        } catch (const Platform::Exception& E) {
            std::fprintf(stderr, "qvdesigner: %s\n", qPrintable(E.Message()));
            Failures << E.Message();
        }
    }
    // The window gets a pointer to the list. Packages is declared before Window and so is
    // destroyed after it; keep this order, because the window must not outlast the list.
    Window.SetPackages(&Packages);
    if (Options.isSet(Select)) {
        QObject* Component = Window.Designer().FindComponent(Options.value(Select));
        // An unknown name is an error that ends the program before a window appears.
        if (!Component) {
            std::fprintf(stderr, "qvdesigner: no component named '%s'\n",
                         qPrintable(Options.value(Select)));
            return 2;
        }
        Window.Designer().Select(Component);
    }
    // The order of precedence is --theme, then the saved setting, then the desktop's theme. With
    // "dark" saved and --theme light, the designer starts light and "dark" remains saved.
    Window.SetThemeChoice(StartTheme.value_or(
        ThemeNamed(Settings.value(ThemeKey).toString()).value_or(TThemeChoice::Desktop)));
    // Connected after the start theme is set, so that setting it cannot overwrite the saved
    // choice. Settings and ThemeKey are captured by reference, which holds because both are
    // declared before Window and outlive it.
    QObject::connect(&Window, &QV::Apps::TDesignerWindow::ThemeChosen, &Window,
                     [&Settings, &ThemeKey](TThemeChoice Choice) {
                         Settings.setValue(ThemeKey, NameOf(Choice));
                     });
    Window.show();
    // Messages first, then the offer of what a designer that did not close
    // left behind.
    QTimer::singleShot(0, &Window, [&Window, Failures] {
        // The box blocks until it is closed, so the recovery offer does not appear on top of it.
        // Failures is captured by value.
        if (!Failures.isEmpty())
            QMessageBox::warning(&Window, QApplication::applicationDisplayName(),
                                 Failures.join(QStringLiteral("\n\n")));
        Window.OfferRecovery();
    });
    // The delay counts from when the event loop runs, which gives the window time to appear first.
    if (Options.isSet(ShowPackages))
        QTimer::singleShot(100, &Window, [&Window] { Window.ShowPackages(); });
    // What a verb or a menu opens lies outside the window: the picture is
    // then taken of the whole screen.
    const bool WholeScreen =
        Options.isSet(Verb) || Options.isSet(Menu) || Options.isSet(ShowPackages);
    if (WholeScreen) {
        // The selection is read now and not when the timer fires, so it is the one that --select
        // or the opened form left.
        const std::vector<QObject*> Selected = Window.Designer().Selection();
        // Becomes nullptr when nothing is selected or the first selected object is no TComponent;
        // the timer then does nothing.
        auto* Component =
            qobject_cast<Platform::TComponent*>(Selected.empty() ? nullptr : Selected.front());
        const int Index = Options.value(Verb).toInt();
        const bool OpenMenu = Options.isSet(Menu);
        QTimer::singleShot(100, &Window, [&Window, Component, Index, OpenMenu] {
            if (!Component)
                return;
            // With both --menu and --verb the menu wins, since this branch returns before the verb
            // is run.
            if (OpenMenu) {
                // A component may have no widget on the form; there is nothing to click on then.
                QWidget* Target = Window.Designer().WidgetOf(Component);
                if (!Target)
                    return;
                const QPoint At(4, 4);
                // Imitates a right click four pixels inside the widget's top left corner. The
                // event needs the position both in the widget's and in the screen's coordinates.
                QMouseEvent Press(QEvent::MouseButtonPress, At, Target->mapToGlobal(At),
                                  Qt::RightButton, Qt::RightButton, Qt::NoModifier);
                // sendEvent() delivers at once and leaves ownership with the caller, as is needed
                // for an event that lives on the stack.
                QApplication::sendEvent(Target, &Press);
                return;
            }
            // A verb may open a modal dialog and not return until it is closed. The screenshot
            // timer still fires then, because the dialog runs an event loop of its own.
            Platform::TControl::RunGuarded([&] {
                QV::Ide::DesignRegistry()
                    .CreateComponentEditor(Component, &Window.Designer())
                    ->ExecuteVerb(Index);
            });
        });
    }
    if (Options.isSet(Screenshot)) {
        const QString File = Options.value(Screenshot);
        // Menus, verbs and the Packages dialog start after 100 ms, so their picture is taken only
        // at 800 ms, when they have had time to be drawn. The window alone is taken at 300 ms.
        QTimer::singleShot(WholeScreen ? 800 : 300, &Window, [&Window, File, WholeScreen] {
            const QPixmap Picture =
                WholeScreen ? QGuiApplication::primaryScreen()->grabWindow(0) : Window.grab();
            // Popup and dialog are closed only after the picture is taken. They have to be closed
            // because each may run an event loop inside the main one, and exec() below cannot
            // return before those have ended.
            if (auto* Popup = QApplication::activePopupWidget())
                Popup->close();
            if (auto* Modal = QApplication::activeModalWidget())
                Modal->close();
            // The picture format follows from the file's extension, so an unknown extension fails
            // here just as a folder without write access does.
            if (!Picture.save(File)) {
                std::fprintf(stderr, "qvdesigner: cannot write '%s'\n", qPrintable(File));
                QCoreApplication::exit(2);
                return;
            }
            QCoreApplication::exit(0);
        });
    }
    // Returns the code given to exit(): after a screenshot 0, or 2 when the file could not be
    // written.
    return App.exec();
}
