// The engine's find dialog: a small modeless window that searches the page's
// text and highlights the matches.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWebEnginePage;
class QWebEngineFindTextResult;

namespace Platform {

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    TFindDialog(QWebEnginePage* Page, QWidget* Parent);
    // Shows the dialog in front with the search text selected.
    void Execute();
    // Searches forward, or backward, for the text in the box.
    void FindNext(bool Backward = false);

    QLineEdit* FindWhat() const { return FFindWhat; }
    QCheckBox* MatchCase() const { return FMatchCase; }
    QLabel* Status() const { return FStatus; }

protected:
    void hideEvent(QHideEvent* Event) override;

private:
    void Found(const QWebEngineFindTextResult& Result);

    QWebEnginePage* FPage;
    QLineEdit* FFindWhat;
    QCheckBox* FMatchCase;
    QLabel* FStatus;
};

} // namespace Platform
