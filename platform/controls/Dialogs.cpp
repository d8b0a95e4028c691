#include "platform/controls/Dialogs.h"

#include "platform/controls/TestSeam.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace Platform {

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

QString TOpenDialog::QtFilter(QString* Selected) const {
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    QStringList Entries;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        QString Patterns = Parts[I + 1];
        Patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        Entries << QStringLiteral("%1 (%2)").arg(Parts[I], Patterns.simplified());
    }
    if (Selected && FilterIndex >= 1 && FilterIndex <= Entries.size())
        *Selected = Entries[FilterIndex - 1];
    return Entries.join(QStringLiteral(";;"));
}

String TOpenDialog::WithDefaultExt(const String& Name) const {
    if (DefaultExt.isEmpty() || !QFileInfo(Name).suffix().isEmpty())
        return Name;
    return Name + QLatin1Char('.') + DefaultExt;
}

bool TOpenDialog::Run(TPurpose Purpose) {
    const auto Finish = [&](const String& Name) {
        return Purpose == TPurpose::Save ? WithDefaultExt(Name) : Name;
    };
    if (TestSeam::HasFileAnswer()) {
        const auto Answer = TestSeam::TakeFileAnswer();
        if (Answer)
            FileName = Finish(*Answer);
        return Answer.has_value();
    }
    QString Selected;
    const QString Filters = QtFilter(&Selected);
    const auto Ask =
        Purpose == TPurpose::Save ? &QFileDialog::getSaveFileName : &QFileDialog::getOpenFileName;
    const QString Name = Ask(QApplication::activeWindow(), Title, FileName, Filters, &Selected, {});
    if (Name.isEmpty())
        return false;
    FileName = Finish(Name);
    return true;
}

bool TOpenDialog::Execute() {
    return Run(TPurpose::Open);
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

bool TSaveDialog::Execute() {
    return Run(TPurpose::Save);
}

namespace {

// A message box button: its role, and its text with an accelerator so that
// each answer has a key.
struct TButtonKind {
    QMessageBox::StandardButton Role;
    const char* Text;
};

TButtonKind KindOf(TMsgDlgBtn Button) {
    switch (Button) {
    case TMsgDlgBtn::mbYes:
        return {QMessageBox::Yes, QT_TR_NOOP("&Yes")};
    case TMsgDlgBtn::mbNo:
        return {QMessageBox::No, QT_TR_NOOP("&No")};
    case TMsgDlgBtn::mbOK:
        return {QMessageBox::Ok, QT_TR_NOOP("&OK")};
    case TMsgDlgBtn::mbCancel:
        return {QMessageBox::Cancel, QT_TR_NOOP("&Cancel")};
    case TMsgDlgBtn::mbSave:
        return {QMessageBox::Save, QT_TR_NOOP("&Save")};
    case TMsgDlgBtn::mbDiscard:
        return {QMessageBox::Discard, QT_TR_NOOP("&Discard")};
    }
    return {QMessageBox::NoButton, ""};
}

} // namespace

TMsgDlgBtn MessageDlg(const String& Msg, const std::vector<TMsgDlgBtn>& Buttons) {
    if (TestSeam::HasMessageAnswer())
        return TestSeam::TakeMessageAnswer(Msg);
    QMessageBox Box(QMessageBox::Question, QApplication::applicationDisplayName(), Msg,
                    QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> Offered;
    for (TMsgDlgBtn B : Buttons) {
        const TButtonKind Kind = KindOf(B);
        QPushButton* Button = Box.addButton(Kind.Role);
        Button->setText(QObject::tr(Kind.Text));
        Offered.emplace_back(Button, B);
    }
    if (!Offered.empty())
        Box.setDefaultButton(static_cast<QPushButton*>(Offered.front().first));
    Box.exec();
    for (const auto& [Button, Answer] : Offered)
        if (Box.clickedButton() == Button)
            return Answer;
    const bool CanCancel =
        std::find(Buttons.begin(), Buttons.end(), TMsgDlgBtn::mbCancel) != Buttons.end();
    return CanCancel || Buttons.empty() ? TMsgDlgBtn::mbCancel : Buttons.back();
}

bool InputQuery(const String& ACaption, const String& APrompt, String& Value) {
    std::optional<String> Answer;
    if (TestSeam::HasInputAnswer()) {
        Answer = TestSeam::TakeInputAnswer(APrompt);
    } else {
        bool Ok = false;
        const QString Text = QInputDialog::getText(QApplication::activeWindow(), ACaption, APrompt,
                                                   QLineEdit::Normal, Value, &Ok);
        if (Ok)
            Answer = Text;
    }
    if (!Answer)
        return false;
    Value = *Answer;
    return true;
}

TColorDialog::TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}

bool TColorDialog::Execute() {
    std::optional<TColor> Answer;
    if (TestSeam::HasColorAnswer()) {
        Answer = TestSeam::TakeColorAnswer(Color);
    } else {
        const QColor Chosen = QColorDialog::getColor(ToQColor(Color), QApplication::activeWindow());
        if (Chosen.isValid())
            Answer = FromQColor(Chosen);
    }
    if (!Answer)
        return false;
    Color = *Answer;
    return true;
}

} // namespace Platform
