/*
 * Shows the loaded packages in a list, with the details of the current one beside it. The list
 * rows are in the order of the package vector, so a row number serves as the index into it. The
 * dialog keeps a reference to that vector and no copy: the vector must outlive the dialog and must
 * not change while it is open.
 */
#include "apps/qvdesigner/PackagesDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace QV::Apps {

TPackagesDialog::TPackagesDialog(const std::vector<std::unique_ptr<Ide::TPackageModule>>& Packages,
                                 QWidget* Parent)
    : QDialog(Parent), FPackages(Packages), FList(new QListWidget), FDetails(new QLabel) {
    setWindowTitle(tr("Packages"));
    // Package descriptions are shown letter for letter, even if they contain something that looks
    // like HTML.
    FDetails->setTextFormat(Qt::PlainText);
    FDetails->setWordWrap(true);
    FDetails->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    FDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FDetails->setMinimumWidth(360);
    for (const auto& P : FPackages) {
        // A package without a description is listed by its name.
        auto* Item =
            new QListWidgetItem(P->Description().isEmpty() ? P->Name() : P->Description(), FList);
        Item->setToolTip(P->FileName());
    }
    if (FPackages.empty())
        FDetails->setText(tr("No packages are loaded."));
    connect(FList, &QListWidget::currentRowChanged, this, &TPackagesDialog::ShowPackage);

    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role in a button box, so it arrives as rejected and not as accepted.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* Panes = new QHBoxLayout;
    Panes->addWidget(FList, 1);
    Panes->addWidget(FDetails, 1);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Panes);
    Layout->addWidget(Buttons);
    resize(720, 320);
    // Comes after the connection, so that choosing the first row fills in the details. With an
    // empty list no row becomes current, and the message set above stays.
    FList->setCurrentRow(0);
}

QString TPackagesDialog::Details() const {
    return FDetails->text();
}

void TPackagesDialog::ShowPackage(int Row) {
    // The list reports row -1 when it has no current row.
    if (Row < 0 || Row >= int(FPackages.size()))
        return;
    const Ide::TPackageModule& P = *FPackages[std::size_t(Row)];
    QStringList Flags;
    if (P.Flags() & Ide::pfDesignOnly)
        Flags << tr("design-time only");
    if (P.Flags() & Ide::pfNeverBuild)
        Flags << tr("never rebuilt");
    // All six values go in with one arg() call, so a "%2" inside a description is not taken for a
    // placeholder.
    FDetails->setText(tr("%1\n\nPackage: %2 (%3)\nFile: %4\n\nRequires: %5\n\nContains: %6")
                          .arg(P.Description(), P.Name(), Flags.join(QStringLiteral(", ")),
                               P.FileName(), P.Requires().join(QStringLiteral(", ")),
                               P.Contains().join(QStringLiteral(", "))));
}

} // namespace QV::Apps
