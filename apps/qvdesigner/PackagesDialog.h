// Component → Packages: the packages the designer has loaded, each with its
// description and the packages it requires and the units it contains.
#pragma once

#include "ide/PackageModule.h"

#include <QDialog>
#include <memory>
#include <vector>

class QListWidget;
class QLabel;

namespace QV::Apps {

class TPackagesDialog : public QDialog {
    Q_OBJECT
public:
    TPackagesDialog(const std::vector<std::unique_ptr<Ide::TPackageModule>>& Packages,
                    QWidget* Parent = nullptr);

    QListWidget* PackageList() const { return FList; }
    // The details of the package chosen in the list.
    QString Details() const;

private:
    void ShowPackage(int Row);

    const std::vector<std::unique_ptr<Ide::TPackageModule>>& FPackages;
    QListWidget* FList;
    QLabel* FDetails;
};

} // namespace QV::Apps
