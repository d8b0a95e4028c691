// Edited HTML is content, never code: its scripts do not run, it reaches no
// network, and a render process that dies does not hang the designer.
#include "WysiwygFixture.h"

#include "platform/core/FileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTcpServer>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <csignal>

namespace QV::Tests {
namespace {

using namespace Platform;

TEST_F(WysiwygTest, HostileHtmlRunsNothingAndSendsNothing) {
    QTcpServer Listener;
    ASSERT_TRUE(Listener.listen(QHostAddress::LocalHost));
    int Connections = 0;
    QObject::connect(&Listener, &QTcpServer::newConnection, [&] { ++Connections; });
    const QString Remote = QStringLiteral("http://127.0.0.1:%1").arg(Listener.serverPort());

    Dialog->EditText(QStringLiteral(R"html(<html><head>
<link rel="stylesheet" href="%1/style.css"><link rel="preconnect" href="%1/">
<link rel="prefetch" href="%1/prefetch"><link rel="icon" href="%1/favicon.ico">
<meta http-equiv="refresh" content="0; url=%1/refresh">
<style>@import url(%1/import.css); p { background: url(%1/background.png) }</style>
</head><body onload="document.body.setAttribute('data-ran', 'onload')">
<script>document.body.setAttribute('data-ran', 'script')</script>
<img src="%1/image.png" onerror="document.body.setAttribute('data-ran', 'onerror')">
<iframe src="%1/frame"></iframe><video poster="%1/poster.png"></video>
<p>text</p></body></html>)html")
                         .arg(Remote));
    // Every resource has either loaded or failed once the document is complete.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Dialog->wbBrowser->ReadyState() == READYSTATE_COMPLETE; }, 20000));
    QTest::qWait(300); // hints such as preconnect are not part of the load

    EXPECT_EQ(Connections, 0);
    EXPECT_FALSE(Probe(Dialog->wbBrowser, QStringLiteral("document.body.hasAttribute('data-ran')"))
                     .toBool());
    // The meta refresh did not take the editor away from the document.
    EXPECT_TRUE(Dialog->GetText().contains(QStringLiteral("<p>text</p>")));
    // The listener does accept connections: the zero above is not for lack of one.
    QTcpSocket Probe;
    Probe.connectToHost(QHostAddress::LocalHost, Listener.serverPort());
    EXPECT_TRUE(Probe.waitForConnected(5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Connections == 1; }, 5000));
}

// A document from someone else may not show local files: a frame loads
// nothing and stays as it was, a stylesheet from a file is not applied, and
// a local file shows only as an image.
TEST_F(WysiwygTest, LocalFilesLoadOnlyAsImages) {
    const auto Write = [this](const QString& Name, const QByteArray& Data) {
        QFile File(TempDir.filePath(Name));
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Data);
        return QUrl::fromLocalFile(File.fileName()).toString();
    };
    const QString Secret = Write(QStringLiteral("secret.txt"), "local-secret-words");
    const QString Framed = Write(QStringLiteral("framed.html"), "<p>local-secret-words</p>");
    const QString Style = Write(QStringLiteral("style.css"), "p { color: rgb(255, 0, 0) }");
    QImage Image(3, 2, QImage::Format_RGB32);
    Image.fill(Qt::blue);
    const QString Picture = TempDir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(Image.save(Picture));
    const QString Frames =
        QStringLiteral("<iframe src=\"%1\"></iframe><iframe src=\"%2\"></iframe>")
            .arg(Secret, Framed);

    Dialog->EditText(QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">%2<p>text</p>"
                                    "<img src=\"%3\">")
                         .arg(Style, Frames, QUrl::fromLocalFile(Picture).toString()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Dialog->wbBrowser->ReadyState() == READYSTATE_COMPLETE; }, 20000));

    TBrowserPage* Page = PageOf(Dialog->wbBrowser);
    int Matches = -1;
    Page->findText(QStringLiteral("local-secret-words"), {},
                   [&](const QWebEngineFindTextResult& R) { Matches = R.numberOfMatches(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return Matches >= 0; }, 10000));
    EXPECT_EQ(Matches, 0) << "a frame shows a local file";
    EXPECT_EQ(Probe(Dialog->wbBrowser,
                    QStringLiteral("getComputedStyle(document.querySelector('p')).color"))
                  .toString(),
              QStringLiteral("rgb(0, 0, 0)"));
    EXPECT_EQ(Probe(Dialog->wbBrowser, QStringLiteral("document.querySelector('img').naturalWidth"))
                  .toInt(),
              3);
    EXPECT_TRUE(Dialog->GetText().contains(Frames)) << Dialog->GetText().toStdString();
}

// The render process is killed as soon as it runs while the temporary file
// exists; the wait then ends with an error, and the file is removed on the
// way out.
TEST_F(WysiwygTest, RenderProcessDeathEndsTheLoadWithAnErrorAndRemovesTheFile) {
    Design::HTML::EditorX::SetTempNameRandom([](qint32) { return 0xDEAD; });
    const QString FileName = GetTempPath() + QStringLiteral("~0000DEAD.html");
    TBrowserPage* Page = PageOf(Dialog->wbBrowser);
    QTimer Killer;
    QObject::connect(&Killer, &QTimer::timeout, [&] {
        if (Page->renderProcessPid() > 0 && QFileInfo::exists(FileName)) {
            ::kill(pid_t(Page->renderProcessPid()), SIGKILL);
            Killer.stop();
        }
    });
    Killer.start(0);
    // A large text keeps the renderer busy long enough to be caught.
    EXPECT_THROW(
        Dialog->EditText(QStringLiteral("<p>%1</p>").arg(QString(200000, QLatin1Char('x')))),
        EOleException);
    EXPECT_FALSE(QFileInfo::exists(FileName));
    // Without a document there is nothing to read: the dialog's one assertion.
    try {
        Dialog->GetText();
        ADD_FAILURE() << "GetText without a document did not fail";
    } catch (const EAssertionFailed& E) {
        EXPECT_TRUE(E.Message().startsWith(
            QStringLiteral("Assertion failure (QV.Design.HTML.EditorX, line ")))
            << E.Message().toStdString();
    }
}

} // namespace
} // namespace QV::Tests
