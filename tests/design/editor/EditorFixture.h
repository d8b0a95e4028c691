// Runs the source editor modally with a script, as a person would drive it.
#pragma once

#include "design/editor/QV.Design.HTML.Editor.h"
#include "platform/controls/TestSeam.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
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

    std::unique_ptr<TfrmQVHTMLEditor> Dialog;
    std::vector<QString> Errors;
};

} // namespace QV::Tests
