// File-open, file-save and colour dialogs, and message boxes. A queued test answer, when there
// is one, stands in for the person.
#pragma once

#include "platform/core/Classes.h"
#include "platform/core/Graphics.h"

#include <vector>

namespace Platform {

class TOpenDialog : public TComponent {
    Q_OBJECT
public:
    explicit TOpenDialog(TComponent* AOwner);
    // "Description|*.a; *.b|Other|*.c": pairs of a label and its patterns.
    String Filter;
    String DefaultExt;
    String FileName;
    String Title;
    int FilterIndex = 1;
    // True when the user chose a file, which is then in FileName.
    virtual bool Execute();

protected:
    enum class TPurpose { Open, Save };
    // Asks for a file to open or a name to save under (a saved name without
    // an extension gets DefaultExt).
    bool Run(TPurpose Purpose);

private:
    // The filter in Qt's notation, with the entry FilterIndex names in Selected.
    QString QtFilter(QString* Selected) const;
    String WithDefaultExt(const String& Name) const;
};

class TSaveDialog : public TOpenDialog {
    Q_OBJECT
public:
    explicit TSaveDialog(TComponent* AOwner);
    bool Execute() override;
};

// The buttons a message box offers; the one pressed is the answer.
enum class TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbSave, mbDiscard };

// Asks a question in a message box with the buttons in the order given.
// Escape and the close box answer mbCancel when offered.
TMsgDlgBtn MessageDlg(const String& Msg, const std::vector<TMsgDlgBtn>& Buttons);

// Asks for a line of text, offering Value; true and the text in Value when
// the person confirms, false and Value untouched when they cancel.
bool InputQuery(const String& ACaption, const String& APrompt, String& Value);

class TColorDialog : public TComponent {
    Q_OBJECT
public:
    explicit TColorDialog(TComponent* AOwner);
    // The starting colour, and after a confirmed run the chosen one.
    TColor Color = clBlack;
    bool Execute();
};

} // namespace Platform
