// libFuzzer target for the form file reader and the clipboard's paste
// reader: any bytes are read as a whole form and pasted onto a form. A
// damaged text must be refused with the platform's filer error; anything else
// escaping, a crash or a sanitizer report is a finding. The package's
// components are registered once, in a Qt application offscreen.
#include "design/QV.Design.HTML.Register.h"
#include "ide/FormDesigner.h"
#include "ide/FormStreaming.h"
#include "ide/Registration.h"
#include "platform/controls/Forms.h"

#include <QApplication>
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer leaves through exit(), after which Qt's
    // teardown would run against a platform that is already gone.
    new QApplication(*argc, *argv);
    QV::Design::HTML::Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Text(reinterpret_cast<const char*>(Data), qsizetype(Size));
    try {
        QV::Ide::TFormDesign Design = QV::Ide::ReadForm(Text);
        QV::Ide::TFormDesigner Designer(Design.Form.get());
        QV::Ide::ApplyDesign(Designer, Design);
        QV::Ide::WriteForm(Designer);
    } catch (const Platform::EFilerError&) {
    }
    Platform::TForm Form(nullptr);
    Form.SetName(QStringLiteral("Form1"));
    QV::Ide::TFormDesigner Designer(&Form);
    try {
        QV::Ide::ReadComponents(Text, Designer, Form);
    } catch (const Platform::EFilerError&) {
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
