// The designer's window on its default form, with the QV HTML package
// registered, as every designer test starts from; the dialog seam and the
// registry are clean before and after.
#pragma once

#include "apps/qvdesigner/DefaultForm.h"
#include "apps/qvdesigner/DesignerWindow.h"
#include "design/QV.Design.HTML.Register.h"
#include "ide/Registration.h"
#include "platform/controls/TestSeam.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace QV::Tests {

class DesignerWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        // Recovery copies of the forms the tests change go to a folder of
        // the test's own.
        qputenv("QV_RECOVERY_DIR", RecoveryDir.path().toUtf8());
        Platform::TestSeam::Reset();
        Ide::DesignRegistry().Clear();
        Design::HTML::Register();
        Window = std::make_unique<Apps::TDesignerWindow>(
            Apps::CreateDefaultForm(QStringLiteral("QV HTML")));
        Window->show();
    }
    void TearDown() override {
        Window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Ide::DesignRegistry().Clear();
        Platform::TestSeam::Reset();
    }

    QTemporaryDir RecoveryDir;
    std::unique_ptr<Apps::TDesignerWindow> Window;
};

} // namespace QV::Tests
