// The Qt Designer plugin "qorwidgets": every public visual control of the library in Designer's
// widget box, group "Qor", with its published properties in the property editor and its signals
// in the signal/slot editor. A form that uses them names the installed headers
// (<Qor.VCL.SpinEdits.h>), so uic's code builds against the installed package as it is.
#pragma once

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

// One control as the widget box shows it.
struct TQorDesignerWidget {
    QString Name;       // the class
    QString Header;     // its installed header
    QString ObjectName; // the first object's name in a form
    QSize DefaultSize;
    QString ToolTip;
    QString WhatsThis;
    std::function<QWidget*(QWidget* Parent)> Create;
    QIcon Icon;
};

class TQorDesignerWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    TQorDesignerWidgetPlugin(TQorDesignerWidget Widget, QObject* Parent);

    QString name() const override { return FWidget.Name; }
    QString group() const override;
    QString toolTip() const override { return FWidget.ToolTip; }
    QString whatsThis() const override { return FWidget.WhatsThis; }
    QString includeFile() const override;
    QIcon icon() const override { return FWidget.Icon; }
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* Parent) override { return FWidget.Create(Parent); }
    bool isInitialized() const override { return FInitialized; }
    void initialize(QDesignerFormEditorInterface*) override { FInitialized = true; }
    QString domXml() const override;

private:
    TQorDesignerWidget FWidget;
    bool FInitialized = false;
};

class TQorDesignerWidgets : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit TQorDesignerWidgets(QObject* Parent = nullptr);

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

private:
    QList<QDesignerCustomWidgetInterface*> FWidgets;
};
