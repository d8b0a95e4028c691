// A WYSIWYG dialog per test, with errors captured instead of shown, and ways
// to look into the browser's document and to wait for it.
#pragma once

#include "design/wysiwyg/QV.Design.HTML.EditorX.h"
#include "platform/browser/BrowserPage.h"
#include "platform/controls/TestSeam.h"
#include "tests/QStringPrinter.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace QV::Tests {

using Design::HTML::TQVHTMLWysiwygEditDlg;

// The engine's page behind a browser control.
inline Platform::TBrowserPage* PageOf(Platform::TWebBrowser* Browser) {
    return static_cast<Platform::TBrowserPage*>(
        static_cast<QWebEngineView*>(Browser->Widget())->page());
}

// Evaluates Script in the control's isolated world and returns its value.
inline QVariant Probe(Platform::TWebBrowser* Browser, const QString& Script) {
    return PageOf(Browser)->Evaluate(Script);
}

// Waits (pumping messages) until the shown document's address ends with
// Suffix and its body is editable. One script asks both, so that the answer
// comes from one document.
inline bool WaitForEditable(Platform::TWebBrowser* Browser, const QString& Suffix) {
    return QTest::qWaitFor(
        [&] {
            const QStringList Answer =
                Probe(Browser, QStringLiteral("[location.href, String(!!document.body && "
                                              "document.body.isContentEditable)]"))
                    .toStringList();
            return Answer.size() == 2 && Answer[0].endsWith(Suffix) &&
                   Answer[1] == QLatin1String("true");
        },
        20000);
}

// Puts the caret into the document, as a click into it would.
inline void FocusDocument(TQVHTMLWysiwygEditDlg& D, const QString& Script) {
    D.Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(D.Window()));
    D.wbBrowser->SetFocus();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return D.wbBrowser->Widget()->isAncestorOf(QApplication::focusWidget()); }, 5000));
    Probe(D.wbBrowser, QStringLiteral("document.body.focus();") + Script);
}

// The modal result of a dialog whose script stopped before closing it.
constexpr Platform::TModalResult ScriptStopped = 3;

class WysiwygTest : public testing::Test {
protected:
    void SetUp() override {
        // Temporary files go to a directory of this test alone.
        OldTmpDir = qgetenv("TMPDIR");
        qputenv("TMPDIR", TempDir.path().toUtf8());
        Platform::TestSeam::Reset();
        Platform::Application()->OnException = [this](Platform::TObject*,
                                                      const Platform::Exception& E) {
            Errors.push_back(E.Message());
            CastErrors += dynamic_cast<const Platform::EIntfCastError*>(&E) != nullptr;
        };
        Dialog = std::make_unique<TQVHTMLWysiwygEditDlg>(Platform::Application());
    }
    void TearDown() override {
        Dialog.reset();
        Design::HTML::EditorX::SetTempNameRandom({});
        Platform::Application()->OnException = nullptr;
        Platform::TestSeam::Reset();
        qputenv("TMPDIR", OldTmpDir);
    }

    // Shows the dialog; Script runs inside its modal loop and closes it. A
    // script that stops early (a failed assertion) cancels the dialog.
    Platform::TModalResult RunModal(std::function<void(TQVHTMLWysiwygEditDlg&)> Script) {
        Platform::TestSeam::QueueModalScript([Script](Platform::TForm& F) {
            Script(static_cast<TQVHTMLWysiwygEditDlg&>(F));
            if (F.ModalResult() == Platform::mrNone)
                F.SetModalResult(ScriptStopped);
        });
        return Dialog->ShowModal();
    }

    QTemporaryDir TempDir;
    QByteArray OldTmpDir;
    std::unique_ptr<TQVHTMLWysiwygEditDlg> Dialog;
    std::vector<QString> Errors;
    int CastErrors = 0;
};

} // namespace QV::Tests
