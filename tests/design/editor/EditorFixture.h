// Runs the source editor modally with a script, as a person would drive it.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.h"
#include "platform/controls/TestSeam.h"
#include "tests/QStringPrinter.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace QV::Tests {

using Design::HTML::TfrmQVHTMLEditor;

class EditorTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::TestSeam::Reset();
        Platform::Application()->OnException = [this](Platform::TObject*,
                                                      const Platform::Exception& E) {
            Errors.push_back(E.Message());
        };
        Dialog = std::make_unique<TfrmQVHTMLEditor>(nullptr);
    }
    void TearDown() override {
        Dialog.reset();
        Platform::Application()->OnException = nullptr;
        Platform::TestSeam::Reset();
    }

    // Shows the dialog; Script runs inside its modal loop and must close it.
    Platform::TModalResult RunModal(std::function<void(TfrmQVHTMLEditor&)> Script) {
        Platform::TestSeam::QueueModalScript(
            [Script](Platform::TForm& F) { Script(static_cast<TfrmQVHTMLEditor&>(F)); });
        return Dialog->ShowModal();
    }

    static void Key(Platform::TControl* Target, Qt::Key K,
                    Qt::KeyboardModifiers M = Qt::NoModifier) {
        QTest::keyClick(Target->Widget(), K, M);
    }

    // Types Keys into the focused widget of Target's window as a person
    // does, with the event loop turning between keys for PauseMs, so that
    // timers and pop-ups get their turn. "{Enter}", "{Tab}", "{Escape}",
    // "{Up}", "{Down}", "{PgUp}", "{PgDn}", "{Home}", "{End}", "{Left}",
    // "{Right}" and "{Backspace}" are those keys; every other character is
    // typed as it stands.
    static void TypeAsAPerson(Platform::TControl* Target, const QString& Keys, int PauseMs = 20) {
        static const std::map<QString, Qt::Key> Named = {
            {QStringLiteral("Enter"), Qt::Key_Return},
            {QStringLiteral("Tab"), Qt::Key_Tab},
            {QStringLiteral("Escape"), Qt::Key_Escape},
            {QStringLiteral("Up"), Qt::Key_Up},
            {QStringLiteral("Down"), Qt::Key_Down},
            {QStringLiteral("PgUp"), Qt::Key_PageUp},
            {QStringLiteral("PgDn"), Qt::Key_PageDown},
            {QStringLiteral("Home"), Qt::Key_Home},
            {QStringLiteral("End"), Qt::Key_End},
            {QStringLiteral("Left"), Qt::Key_Left},
            {QStringLiteral("Right"), Qt::Key_Right},
            {QStringLiteral("Backspace"), Qt::Key_Backspace}};
        auto Focused = [Target] {
            QWidget* W = Target->Widget()->window()->focusWidget();
            return W ? W : Target->Widget();
        };
        for (qsizetype I = 0; I < Keys.size(); ++I) {
            const qsizetype Close = Keys.indexOf(u'}', I);
            const auto Found = Keys[I] == u'{' && Close > I
                                   ? Named.find(Keys.mid(I + 1, Close - I - 1))
                                   : Named.end();
            if (Found != Named.end()) {
                QTest::keyClick(Focused(), Found->second);
                I = Close;
            } else {
                QTest::keyClicks(Focused(), Keys.mid(I, 1));
            }
            QTest::qWait(PauseMs);
        }
    }

    std::unique_ptr<TfrmQVHTMLEditor> Dialog;
    std::vector<QString> Errors;
};

} // namespace QV::Tests
