// The QV HTML components as Qt widgets, one class each, so that a form saved
// by Qt Designer names the component and uic can create it. Classes with the
// class info "QVContainer" hold widgets of their own, as QGroupBox does.
#pragma once

#include "plugins/qtdesigner/QVComponentWidget.h"

namespace QV::QtDesigner {

// A label as QLabel: a click on a link signals its target; with wordWrap
// the text wraps at the label's width and the layout gives it the height.
class QVHTMLLabelControl : public QVHTMLControl {
    Q_OBJECT
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
public:
    bool wordWrap() const { return Wraps(); }
    void setWordWrap(bool Value);
Q_SIGNALS:
    void linkActivated(const QString& Link);

protected:
    QVHTMLLabelControl(const QMetaObject& ComponentClass, QWidget* Parent);
};

class QVHTMLLabel : public QVHTMLLabelControl {
    Q_OBJECT
public:
    explicit QVHTMLLabel(QWidget* Parent = nullptr);
};

class QVHTMLHeaderControl : public QVHTMLControl {
    Q_OBJECT
public:
    explicit QVHTMLHeaderControl(QWidget* Parent = nullptr);
};

// As QListWidget, with the row for the item: the current row moves with the
// mouse and the arrow keys, and Enter or a double-click activates it.
class QVHTMLListBox : public QVHTMLControl {
    Q_OBJECT
    Q_PROPERTY(int currentRow READ currentRow WRITE setCurrentRow NOTIFY currentRowChanged)
public:
    explicit QVHTMLListBox(QWidget* Parent = nullptr);
    int currentRow() const;
    void setCurrentRow(int Row);
Q_SIGNALS:
    void currentRowChanged(int Row);
    void itemActivated(int Row);
};

class QVHTMLPanel : public QVHTMLControl {
    Q_OBJECT
    Q_CLASSINFO("QVContainer", "true")
public:
    explicit QVHTMLPanel(QWidget* Parent = nullptr);
};

// A view as QTextBrowser: a click on a link signals its target.
class QVHTMLViewControl : public QVHTMLControl {
    Q_OBJECT
Q_SIGNALS:
    void linkActivated(const QString& Link);

protected:
    QVHTMLViewControl(const QMetaObject& ComponentClass, QWidget* Parent);
};

class QVHTMLView : public QVHTMLViewControl {
    Q_OBJECT
public:
    explicit QVHTMLView(QWidget* Parent = nullptr);
};

// Clicked with the mouse or Space, as QPushButton; the component's OnClick
// fires too.
class QVHTMLButton : public QVHTMLControl {
    Q_OBJECT
public:
    explicit QVHTMLButton(QWidget* Parent = nullptr);
Q_SIGNALS:
    void clicked();
};

// A check box or radio button as QCheckBox and QRadioButton: a click turns
// it (toggled, then clicked), as does setChecked (toggled only).
class QVHTMLCheckControl : public QVHTMLControl {
    Q_OBJECT
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY toggled)
public:
    bool isChecked() const;
    void setChecked(bool Value);
Q_SIGNALS:
    void toggled(bool Checked);
    void clicked();

protected:
    QVHTMLCheckControl(const QMetaObject& ComponentClass, QWidget* Parent);

private:
    // The state last told by toggled.
    bool FChecked;
};

class QVHTMLCheckBox : public QVHTMLCheckControl {
    Q_OBJECT
public:
    explicit QVHTMLCheckBox(QWidget* Parent = nullptr);
};

class QVHTMLRadioButton : public QVHTMLCheckControl {
    Q_OBJECT
public:
    explicit QVHTMLRadioButton(QWidget* Parent = nullptr);
};

class QVHTMLGroupBox : public QVHTMLControl {
    Q_OBJECT
    Q_CLASSINFO("QVContainer", "true")
public:
    explicit QVHTMLGroupBox(QWidget* Parent = nullptr);
};

// The items of a check group or radio group, one HTML line each, set in Qt
// Designer's property editor or by the program.
class QVHTMLButtonGroupControl : public QVHTMLControl {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
public:
    QStringList items() const;
    void setItems(const QStringList& Value);

    QStringList DesignProperties() const override;
    QVariant LiveValue(const QString& Name) const override;

protected:
    QVHTMLButtonGroupControl(const QMetaObject& ComponentClass, QWidget* Parent);
};

// As a QGroupBox of QCheckBox: each item turns on its own.
class QVHTMLCheckGroup : public QVHTMLButtonGroupControl {
    Q_OBJECT
    Q_CLASSINFO("QVContainer", "true")
public:
    explicit QVHTMLCheckGroup(QWidget* Parent = nullptr);
    bool isItemChecked(int Index) const;
    void setItemChecked(int Index, bool Checked);
Q_SIGNALS:
    void itemToggled(int Index, bool Checked);
};

// As a QGroupBox of exclusive QRadioButton: one item is checked.
class QVHTMLRadioGroup : public QVHTMLButtonGroupControl {
    Q_OBJECT
    Q_CLASSINFO("QVContainer", "true")
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
public:
    explicit QVHTMLRadioGroup(QWidget* Parent = nullptr);
    int currentIndex() const;
    void setCurrentIndex(int Index);
Q_SIGNALS:
    void currentIndexChanged(int Index);

private:
    void IndexMayHaveChanged();
    // The index last told by currentIndexChanged.
    int FIndex;
};

// As QComboBox: its HTML holds the items, one a line; the list drops down
// with a click, Space, F4 or Alt+Down, and Up and Down step through it.
class QVHTMLComboBox : public QVHTMLControl {
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
public:
    explicit QVHTMLComboBox(QWidget* Parent = nullptr);
    int currentIndex() const;
    void setCurrentIndex(int Index);
Q_SIGNALS:
    void currentIndexChanged(int Index);
};

class QVHTMLDBLabel : public QVHTMLLabelControl {
    Q_OBJECT
public:
    explicit QVHTMLDBLabel(QWidget* Parent = nullptr);
};

class QVHTMLDBView : public QVHTMLViewControl {
    Q_OBJECT
public:
    explicit QVHTMLDBView(QWidget* Parent = nullptr);
};

// The non-visual storage, shown by its palette bitmap. Its items are two
// lists of equal length: the names and the HTML texts.
class QVHTMLStorage : public TQVComponentWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList itemNames READ itemNames WRITE setItemNames)
    Q_PROPERTY(QStringList items READ items WRITE setItems)
public:
    explicit QVHTMLStorage(QWidget* Parent = nullptr);

    QStringList itemNames() const { return FItemNames; }
    void setItemNames(const QStringList& Value);
    QStringList items() const { return FItems; }
    void setItems(const QStringList& Value);

    QStringList DesignProperties() const override;
    QVariant LiveValue(const QString& Name) const override;

private:
    QStringList FItemNames;
    QStringList FItems;
};

} // namespace QV::QtDesigner
