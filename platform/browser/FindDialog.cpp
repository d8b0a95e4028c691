/*
 * Runs a text search on a web page from a small window that stays open beside it. Both search
 * buttons lead to one call on the page, and the outcome comes back later through the page's
 * signal, which fills the status label. Hiding the window, by whatever route, stops the search.
 */
#include "platform/browser/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

namespace Platform {

TFindDialog::TFindDialog(QWebEnginePage* Page, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog), FPage(Page), FFindWhat(new QLineEdit(this)),
      FMatchCase(new QCheckBox(tr("Match &case"), this)), FStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(tr("Find"));
    auto* Label = new QLabel(tr("Fi&nd what:"), this);
    Label->setBuddy(FFindWhat);
    auto* Next = new QPushButton(tr("&Find Next"), this);
    // Enter in the text box then searches forward.
    Next->setDefault(true);
    auto* Previous = new QPushButton(tr("Find &Previous"), this);
    auto* Close = new QPushButton(tr("Close"), this);
    auto* Grid = new QGridLayout(this);
    Grid->addWidget(Label, 0, 0);
    Grid->addWidget(FFindWhat, 0, 1);
    Grid->addWidget(Next, 0, 2);
    Grid->addWidget(FMatchCase, 1, 1);
    Grid->addWidget(Previous, 1, 2);
    Grid->addWidget(FStatus, 2, 1);
    Grid->addWidget(Close, 2, 2);
    connect(Next, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(Previous, &QPushButton::clicked, this, [this] { FindNext(true); });
    // Rejecting only hides the dialog, so the text and the case choice are still there at the next
    // Execute.
    connect(Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(FPage, &QWebEnginePage::findTextFinished, this, &TFindDialog::Found);
}

void TFindDialog::Execute() {
    show();
    raise();
    activateWindow();
    FFindWhat->selectAll();
    FFindWhat->setFocus();
}

void TFindDialog::FindNext(bool Backward) {
    QWebEnginePage::FindFlags Flags;
    // With no flags set, the search runs forward and ignores case.
    if (FMatchCase->isChecked())
        Flags |= QWebEnginePage::FindCaseSensitively;
    if (Backward)
        Flags |= QWebEnginePage::FindBackward;
    FPage->findText(FFindWhat->text(), Flags);
}

void TFindDialog::Found(const QWebEngineFindTextResult& Result) {
    // No matches for an empty box leaves the status blank; otherwise active match 2 of 5 reads "2
    // of 5".
    if (Result.numberOfMatches() == 0)
        FStatus->setText(FFindWhat->text().isEmpty() ? QString() : tr("Not found"));
    else
        FStatus->setText(tr("%1 of %2").arg(Result.activeMatch()).arg(Result.numberOfMatches()));
}

// Closing the dialog ends the search and takes the highlight away.
void TFindDialog::hideEvent(QHideEvent* Event) {
    FPage->findText(QString());
    QDialog::hideEvent(Event);
}

} // namespace Platform
