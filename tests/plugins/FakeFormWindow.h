// A Qt Designer form window for tests, without Qt Designer: it holds widgets
// as their parent, and its cursor records each property it sets before
// setting it, as Qt Designer's undoable commands do.
#pragma once

#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDir>
#include <QVariant>
#include <vector>

namespace QV::Tests {

// Stands in for a form window so that a test can see what an editor writes back. Callers get the
// cursor from cursor(); its setWidgetProperty adds an entry to Sets and then changes the widget at
// once, with no undo stack between. beginCommand does nothing and endCommand adds one to Commands.
// The window owns the cursor and the cursor points back at the window, which is why the window is
// declared here first. The other overrides mostly do nothing or return an empty value, and exist
// so that the two classes can be instantiated.
class TFakeFormWindow;

class TFakeCursor : public QDesignerFormWindowCursorInterface {
public:
    // One call of setWidgetProperty. Widget is a plain pointer and must not be followed once the
    // widget is deleted; the two values are copies and stay valid.
    struct TSet {
        QWidget* Widget;
        QString Name;
        QVariant Before; // what the widget held when the cursor was called
        QVariant Value;
    };

    // Only stores the pointer: the window passes itself while it is still being constructed, so
    // nothing may be called on Form here.
    explicit TFakeCursor(TFakeFormWindow* Form) : FForm(Form) {}
    // Entries stay in call order until a test clears them, so a test that makes several edits
    // clears the list or compares with its earlier size.
    std::vector<TSet> Sets;

    QDesignerFormWindowInterface* formWindow() const override;
    bool movePosition(MoveOperation, MoveMode) override { return false; }
    int position() const override { return 0; }
    void setPosition(int, MoveMode) override {}
    QWidget* current() const override { return nullptr; }
    int widgetCount() const override { return 0; }
    QWidget* widget(int) const override { return nullptr; }
    bool hasSelection() const override { return false; }
    int selectedWidgetCount() const override { return 0; }
    QWidget* selectedWidget(int) const override { return nullptr; }
    void setProperty(const QString&, const QVariant&) override {}
    void setWidgetProperty(QWidget* Widget, const QString& Name, const QVariant& Value) override {
        // The old value must be read before the write below, or Before would equal Value. For a
        // label holding "old" that gets "new", the entry keeps "old" and "new".
        Sets.push_back({Widget, Name, Widget->property(Name.toLatin1()), Value});
        // The result is ignored. For a name the widget does not declare, QObject stores a dynamic
        // property and returns false, yet the entry is in Sets all the same.
        Widget->setProperty(Name.toLatin1(), Value);
    }
    void resetWidgetProperty(QWidget*, const QString&) override {}

private:
    TFakeFormWindow* FForm;
};

class TFakeFormWindow : public QDesignerFormWindowInterface {
public:
    TFakeFormWindow() : FCursor(this) {}

    TFakeCursor& Cursor() { return FCursor; }
    int Commands = 0; // commands begun and ended
    // Neither the cursor nor endCommand touches this, so true means that someone called
    // setDirty(true).
    bool Dirty = false;

    QString fileName() const override { return {}; }
    QDir absoluteDir() const override { return {}; }
    QString contents() const override { return {}; }
    QStringList checkContents() const override { return {}; }
    bool setContents(QIODevice*, QString*) override { return false; }
    Feature features() const override { return {}; }
    bool hasFeature(Feature) const override { return false; }
    QString author() const override { return {}; }
    void setAuthor(const QString&) override {}
    QString comment() const override { return {}; }
    void setComment(const QString&) override {}
    void layoutDefault(int*, int*) override {}
    void setLayoutDefault(int, int) override {}
    void layoutFunction(QString*, QString*) override {}
    void setLayoutFunction(const QString&, const QString&) override {}
    QString pixmapFunction() const override { return {}; }
    void setPixmapFunction(const QString&) override {}
    QString exportMacro() const override { return {}; }
    void setExportMacro(const QString&) override {}
    QStringList includeHints() const override { return {}; }
    void setIncludeHints(const QStringList&) override {}
    ResourceFileSaveMode resourceFileSaveMode() const override { return SaveAllResourceFiles; }
    void setResourceFileSaveMode(ResourceFileSaveMode) override {}
    QtResourceSet* resourceSet() const override { return nullptr; }
    void setResourceSet(QtResourceSet*) override {}
    QDesignerFormEditorInterface* core() const override { return nullptr; }
    QDesignerFormWindowCursorInterface* cursor() const override {
        // Qt declares cursor() const although callers change the form through it, hence the cast.
        // The window keeps ownership, so callers must not delete the result.
        return const_cast<TFakeCursor*>(&FCursor);
    }
    int toolCount() const override { return 0; }
    int currentTool() const override { return 0; }
    void setCurrentTool(int) override {}
    QDesignerFormWindowToolInterface* tool(int) const override { return nullptr; }
    void registerTool(QDesignerFormWindowToolInterface*) override {}
    QPoint grid() const override { return {}; }
    QWidget* mainContainer() const override { return nullptr; }
    void setMainContainer(QWidget*) override {}
    QWidget* formContainer() const override { return nullptr; }
    bool isManaged(QWidget*) const override { return true; }
    bool isDirty() const override { return Dirty; }
    QUndoStack* commandHistory() const override { return nullptr; }
    void beginCommand(const QString&) override {}
    // Counting at the end means that a command begun but not ended leaves the count unchanged.
    void endCommand() override { ++Commands; }
    void simplifySelection(QList<QWidget*>*) const override {}
    void emitSelectionChanged() override {}
    QStringList resourceFiles() const override { return {}; }
    void addResourceFile(const QString&) override {}
    void removeResourceFile(const QString&) override {}
    void ensureUniqueObjectName(QObject*) override {}
    void manageWidget(QWidget*) override {}
    void unmanageWidget(QWidget*) override {}
    void setFeatures(Feature) override {}
    void setDirty(bool Value) override { Dirty = Value; }
    void clearSelection(bool) override {}
    void selectWidget(QWidget*, bool) override {}
    void setGrid(const QPoint&) override {}
    void setFileName(const QString&) override {}
    bool setContents(const QString&) override { return false; }
    void editWidgets() override {}

private:
    TFakeCursor FCursor;
};

inline QDesignerFormWindowInterface* TFakeCursor::formWindow() const {
    // Defined down here because turning FForm into its base class pointer needs the complete
    // TFakeFormWindow; inline lets several source files include the header.
    return FForm;
}

} // namespace QV::Tests
