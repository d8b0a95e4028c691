// Edit → Find in HTML: finds and replaces text in every HTML-valued property
// of the designed form (captions, string lists, storage items, header
// sections), lists the hits by component with the line they are on, opens
// the editor at a hit, and replaces all as one undo step.
#pragma once

#include "ide/FormTextSearch.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace QV::Apps {

class TDesignerWindow;

class TFindInHTMLDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindInHTMLDialog(TDesignerWindow* Window);

    QLineEdit* FindEdit() const { return FFind; }
    QLineEdit* ReplaceEdit() const { return FReplace; }
    QCheckBox* MatchCaseBox() const { return FMatchCase; }
    QCheckBox* WholeWordBox() const { return FWholeWord; }
    QCheckBox* RegularExpressionBox() const { return FRegularExpression; }
    QPushButton* FindButton() const { return FFindButton; }
    QPushButton* ReplaceAllButton() const { return FReplaceAllButton; }
    // One top-level row per component, one child row per hit.
    QTreeWidget* Results() const { return FResults; }
    QString Status() const;
    const std::vector<Ide::TTextHit>& Hits() const { return FHits; }

    // Lists the hits of the pattern in the window's form.
    void FindAll();
    // Replaces every hit as one change of the form, then lists anew.
    void ReplaceAll();
    // Selects the hit's component and opens the editor of its text with the
    // hit selected; the list follows what the editor changed.
    void OpenHit(int Index);

private:
    Ide::TTextSearchOptions Options() const;
    std::vector<Ide::TTextPlace> Places() const;
    void ShowHits();
    void HitActivated(QTreeWidgetItem* Item);

    TDesignerWindow* FWindow;
    QLineEdit* FFind;
    QLineEdit* FReplace;
    QCheckBox* FMatchCase;
    QCheckBox* FWholeWord;
    QCheckBox* FRegularExpression;
    QPushButton* FFindButton;
    QPushButton* FReplaceAllButton;
    QTreeWidget* FResults;
    QLabel* FStatus;
    std::vector<Ide::TTextHit> FHits;
};

} // namespace QV::Apps
