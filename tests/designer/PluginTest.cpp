// The built Designer plugin as Qt Designer loads it: its collection holds every public visual
// control in the group "Qor", each with an icon, texts, its installed header and a default form
// entry that names its class; createWidget makes an object of that class.
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPluginLoader>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

namespace {

// Every public visual control, with the folder of its header.
const QStringList Controls = {
    QStringLiteral("TQorSpeedButton"), QStringLiteral("TQorSpinButton"),
    QStringLiteral("TQorBaseEdit"),    QStringLiteral("TQorIntEdit"),
    QStringLiteral("TQorSpinEdit"),    QStringLiteral("TQorCalcDisplay"),
};

QList<QDesignerCustomWidgetInterface*> Widgets()
{
    static QPluginLoader Loader(QStringLiteral(QOR_DESIGNER_PLUGIN));
    auto* Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Loader.instance());
    if (Collection == nullptr) {
        ADD_FAILURE() << "not a widget collection: " << Loader.errorString().toStdString();
        return {};
    }
    return Collection->customWidgets();
}

// The class and size of the widget element of a domXml text; an empty class when it does not
// parse.
struct DomWidget {
    QString Class;
    int Width = 0;
    int Height = 0;
};

DomWidget ParseDomXml(const QString& Xml)
{
    DomWidget Result;
    QXmlStreamReader Reader(Xml);
    QString Element;
    while (!Reader.atEnd()) {
        Reader.readNext();
        if (Reader.isStartElement()) {
            Element = Reader.name().toString();
            if (Element == u"widget" && Result.Class.isEmpty())
                Result.Class = Reader.attributes().value(QStringLiteral("class")).toString();
        } else if (Reader.isCharacters() && !Reader.isWhitespace()) {
            if (Element == u"width")
                Result.Width = Reader.text().toInt();
            else if (Element == u"height")
                Result.Height = Reader.text().toInt();
        }
    }
    if (Reader.hasError())
        return {};
    return Result;
}

TEST(DesignerPlugin, ListsEveryPublicVisualControl)
{
    QStringList Names;
    for (QDesignerCustomWidgetInterface* Widget : Widgets())
        Names << Widget->name();
    EXPECT_EQ(Names, Controls);
}

TEST(DesignerPlugin, EachControlIsCompleteForTheWidgetBox)
{
    for (QDesignerCustomWidgetInterface* Widget : Widgets()) {
        const QString Name = Widget->name();
        SCOPED_TRACE(Name.toStdString());
        EXPECT_EQ(Widget->group(), QStringLiteral("Qor"));
        EXPECT_FALSE(Widget->toolTip().isEmpty());
        EXPECT_FALSE(Widget->whatsThis().isEmpty());
        EXPECT_FALSE(Widget->isContainer());
        // Designer's widget box shows an icon that names its sizes, else its own.
        EXPECT_FALSE(Widget->icon().availableSizes().isEmpty());
        EXPECT_FALSE(Widget->icon().pixmap(32, 32).isNull());

        // The header as an installed program includes it, and it declares the class.
        const QString Include = Widget->includeFile();
        ASSERT_TRUE(Include.startsWith(u'<') && Include.endsWith(u'>')) << Include.toStdString();
        const QString Header = Include.mid(1, Include.size() - 2);
        QString Source;
        for (const char* Folder : {"controls", "dialogs"}) {
            QFile File(QStringLiteral(QOR_SOURCE_DIR "/src/") + QLatin1String(Folder) + u'/' +
                       Header);
            if (File.open(QIODevice::ReadOnly))
                Source = QString::fromUtf8(File.readAll());
        }
        EXPECT_TRUE(Source.contains(QStringLiteral("class QOR_EXPORT ") + Name + u' '))
            << Header.toStdString();

        const DomWidget Dom = ParseDomXml(Widget->domXml());
        EXPECT_EQ(Dom.Class, Name);
        EXPECT_GT(Dom.Width, 0);
        EXPECT_GT(Dom.Height, 0);

        QWidget Parent;
        QWidget* Created = Widget->createWidget(&Parent);
        ASSERT_NE(Created, nullptr);
        // By name: the plugin carries its own copy of a static library.
        EXPECT_EQ(QString::fromLatin1(Created->metaObject()->className()), Name);
        EXPECT_EQ(Created->parentWidget(), &Parent);
    }
}

} // namespace
