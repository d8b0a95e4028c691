// Form files and the designer's clipboard: a form with its components, or
// some components of a form, as indented JSON that reads back into components.
#pragma once

#include "ide/FormDesigner.h"
#include "platform/controls/Forms.h"

#include <QByteArray>
#include <QPointer>
#include <memory>
#include <vector>

namespace QV::Ide {

// The value of "format" that marks a form file, and the newest version this
// designer reads and the one it writes.
inline const String FormFileFormat = QStringLiteral("qvform");
constexpr int FormFileVersion = 1;
// The file name extension of form files, without the dot.
inline const String FormFileExtension = QStringLiteral("qvform");
// Components on the clipboard: the same JSON under a type of our own.
inline const String FormComponentsMimeType = QStringLiteral("application/x-qv-form-components");

// A form read from a file, with what its designer keeps beside it.
struct TFormDesign {
    struct TEventBinding {
        QPointer<QObject> Component;
        String Event;
        String Method;
    };

    std::unique_ptr<Platform::TForm> Form;
    std::vector<TEventBinding> Events;
    std::vector<String> Methods;
};

// The designed form, its components in creation order, their event handlers
// and the code methods. Raises EFilerError for a property whose value a form
// file cannot hold.
QByteArray WriteForm(const TFormDesigner& Designer);
// Builds a new form from the text of a form file. Any fault raises
// EReadError with a message that names the place, and nothing is kept.
TFormDesign ReadForm(const QByteArray& Text);
// Binds the read event handlers and creates the methods in the designer
// that now designs Design.Form.
void ApplyDesign(IDesigner& Designer, const TFormDesign& Design);

// WriteForm to a file, replacing it only once fully written (EFCreateError).
void SaveForm(const TFormDesigner& Designer, const String& FileName);
// ReadForm of a file; the message of a fault names the file (EFOpenError,
// EReadError).
TFormDesign LoadForm(const String& FileName);

// The components with every control placed inside them, each parent before
// its children, otherwise in creation order.
std::vector<Platform::TComponent*> WithChildren(const TFormDesigner& Designer,
                                                const std::vector<Platform::TComponent*>& Chosen);
// The components and their children as form-file JSON without a form.
QByteArray WriteComponents(const TFormDesigner& Designer,
                           const std::vector<Platform::TComponent*>& Components);
// Creates the components of such a text on the designer's form: controls
// whose parent was not among them go on Parent. A name already taken becomes
// the class's next default name; when the controls would lie exactly on
// their originals they move 8 pixels right and down until they do not.
// Handlers are bound where the method exists. Raises EReadError and creates
// nothing on any fault; the caller takes the result into the design.
std::vector<Platform::TComponent*> ReadComponents(const QByteArray& Text, TFormDesigner& Designer,
                                                  Platform::TWinControl& Parent);

} // namespace QV::Ide
