#include "platform/controls/Dialogs.h"

#include "platform/controls/TestSeam.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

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
