// A designed form of 400 x 300 with two check boxes side by side and one
// non-visual component, as the form designer's tests start from.
#pragma once

#include "tests/ide/FakeComponents.h"

#include "ide/FormDesigner.h"
#include "platform/controls/StdCtrls.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace QV::Tests {

class DesignedFormTest : public testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<Platform::TForm>(nullptr);
        Form->SetName("Form1");
        Form->SetClientSize(400, 300);
        for (int I = 0; I < 2; ++I) {
            auto* C = new Platform::TCheckBox(Form.get());
            C->SetName(QStringLiteral("Check%1").arg(I + 1));
            C->SetParent(Form.get());
            C->SetBounds(10 + 150 * I, 10, 120, 24);
            Checks.push_back(C);
        }
        Fake = new TFakeComponent(Form.get());
        Fake->SetName("Fake1");
        Designer = std::make_unique<Ide::TFormDesigner>(Form.get());
        Designer->ShowNonVisualComponents();
        Form->Show();
    }

    std::unique_ptr<Platform::TForm> Form;
    std::vector<Platform::TCheckBox*> Checks;
    TFakeComponent* Fake = nullptr;
    std::unique_ptr<Ide::TFormDesigner> Designer;
};

} // namespace QV::Tests
