// The controls as Qt's meta-object system shows them to a form designer: every Qor property is
// written with setProperty and read back through the C++ accessor, notifying properties signal
// once per real change and never for an unchanged value, and each event that has a signal raises
// both, handler first, for one action.
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Edits.Numeric.h"
#include "Qor.VCL.Edits.h"
#include "Qor.VCL.SpinEdits.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QMetaProperty>
#include <QPixmap>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// At global scope, beside QVariant, so that googletest finds it when it prints a QVariant. A
// failing comparison of two variants then shows each one's type name and text, such as "uint 250",
// rather than raw bytes.
void PrintTo(const QVariant& Value, std::ostream* Os)
{
    *Os << Value.typeName() << ' ' << Value.toString().toStdString();
}

namespace {

// Every public visual control of the library.
const std::vector<std::pair<const char*, std::function<QWidget*()>>> Controls = {
    {"TQorSpeedButton", [] { return new TQorSpeedButton; }},
    {"TQorSpinButton", [] { return new TQorSpinButton; }},
    {"TQorBaseEdit", [] { return new TQorBaseEdit; }},
    {"TQorIntEdit", [] { return new TQorIntEdit; }},
    {"TQorSpinEdit", [] { return new TQorSpinEdit; }},
    {"TQorCalcDisplay", [] { return new TQorCalcDisplay; }},
};

// Any icon built from a pixmap serves here, because icon rows compare icons only by cache key and
// never by pixels.
QIcon RedIcon()
{
    QPixmap Pixmap(8, 8);
    Pixmap.fill(Qt::red);
    return QIcon(Pixmap);
}

// One property of the class that declares it: the value written, and the accessor's reading in
// a form that compares (an icon by its cache key).
struct PropertyRow {
    // The class whose own meta-object declares the property, as DeclaringClass reports it. An
    // inherited property is therefore found under its declaring class from every control that has
    // it.
    const char* Class;
    const char* Property;
    // Passed to setProperty as it is, so its type must convert to the property's type. For
    // example, 250u is used for an unsigned Interval.
    QVariant Value;
    // Calls the C++ getter and wraps its result, so that it can be compared with Expected(Row).
    std::function<QVariant(QObject*)> Read;
};

// Turns a typed getter lambda into a reader that takes a QObject. qobject_cast picks the control,
// and QVariant::fromValue keeps the getter's own return type, so a getter's unsigned result is
// compared with a 250u row value.
template <typename T, typename F> std::function<QVariant(QObject*)> Via(F Accessor)
{
    return [Accessor](QObject* O) { return QVariant::fromValue(Accessor(qobject_cast<T*>(O))); };
}

// QIcon has no equality, so the reader maps the getter's icon to the text "written" when its cache
// key matches the icon written, and to "other" otherwise. Expected maps an icon row to "written",
// so the two sides compare as strings.
template <typename T> PropertyRow IconRow(const char* Property, QIcon (T::*Reader)() const)
{
    // There is one icon per instantiation of T, kept for the life of the program. Its cache key
    // therefore stays fixed between the write and every later read. The two spin button rows share
    // the icon of TQorSpinButton.
    static const QIcon Icon = RedIcon();
    return {T::staticMetaObject.className(), Property, QVariant::fromValue(Icon),
            [Reader](QObject* O) {
                // Copies of a QIcon share their data, so a control that keeps the written icon
                // returns one with the same cache key.
                const QIcon Read = (qobject_cast<T*>(O)->*Reader)();
                return QVariant(Read.cacheKey() == Icon.cacheKey() ? QStringLiteral("written")
                                                                   : QStringLiteral("other"));
            }};
}

using SB = TQorSpeedButton;
using SP = TQorSpinButton;
using BE = TQorBaseEdit;
using IE = TQorIntEdit;
using SE = TQorSpinEdit;
using CD = TQorCalcDisplay;

// Values that suit every class that inherits the property: a text an integer edit keeps as it is.
std::vector<PropertyRow> Rows()
{
    // Each writable Qor property of each control needs one row under its declaring class. Right
    // and Bottom appear once for each class that declares them. Each value must differ from the
    // control's default, or the test stops. Every call builds a new table, so row addresses are
    // only comparable within one table.
    return {
        {"TQorSpeedButton", "Interval", 250u, Via<SB>([](SB* B) { return B->Interval(); })},
        {"TQorSpeedButton", "Repeatable", true, Via<SB>([](SB* B) { return B->Repeatable(); })},
        {"TQorSpeedButton", "Flat", true, Via<SB>([](SB* B) { return B->Flat(); })},
        {"TQorSpeedButton", "Caption", QStringLiteral("Go"),
         Via<SB>([](SB* B) { return B->Caption(); })},
        {"TQorSpeedButton", "Hint", QStringLiteral("Go on"),
         Via<SB>([](SB* B) { return B->Hint(); })},
        IconRow<SB>("Glyph", &SB::Glyph),
        {"TQorSpeedButton", "NumGlyphs", 2, Via<SB>([](SB* B) { return B->NumGlyphs(); })},
        {"TQorSpeedButton", "Right", 200, Via<SB>([](SB* B) { return B->Right(); })},
        {"TQorSpeedButton", "Bottom", 100, Via<SB>([](SB* B) { return B->Bottom(); })},

        IconRow<SP>("UpGlyph", &SP::UpGlyph),
        {"TQorSpinButton", "UpNumGlyphs", 2, Via<SP>([](SP* B) { return B->UpNumGlyphs(); })},
        IconRow<SP>("DownGlyph", &SP::DownGlyph),
        {"TQorSpinButton", "DownNumGlyphs", 3, Via<SP>([](SP* B) { return B->DownNumGlyphs(); })},
        {"TQorSpinButton", "Interval", 200u, Via<SP>([](SP* B) { return B->Interval(); })},
        {"TQorSpinButton", "TabStop", true, Via<SP>([](SP* B) { return B->TabStop(); })},
        {"TQorSpinButton", "Right", 200, Via<SP>([](SP* B) { return B->Right(); })},
        {"TQorSpinButton", "Bottom", 100, Via<SP>([](SP* B) { return B->Bottom(); })},

        {"TQorBaseEdit", "Text", QStringLiteral("17"), Via<BE>([](BE* E) { return E->Text(); })},
        {"TQorBaseEdit", "AsString", QStringLiteral("23"),
         Via<BE>([](BE* E) { return E->AsString(); })},
        {"TQorBaseEdit", "AsVariant", QStringLiteral("31"),
         Via<BE>([](BE* E) { return E->AsVariant().toString(); })},
        {"TQorBaseEdit", "StoreValue", false, Via<BE>([](BE* E) { return E->StoreValue(); })},
        {"TQorBaseEdit", "Null", true, Via<BE>([](BE* E) { return E->Null(); })},
        {"TQorBaseEdit", "ReadOnly", true, Via<BE>([](BE* E) { return E->ReadOnly(); })},
        {"TQorBaseEdit", "Color", 0x00FF00u, Via<BE>([](BE* E) { return E->Color(); })},
        {"TQorBaseEdit", "AllowAllChars", true, Via<BE>([](BE* E) { return E->AllowAllChars(); })},
        {"TQorBaseEdit", "Hint", QStringLiteral("Amount"),
         Via<BE>([](BE* E) { return E->Hint(); })},
        {"TQorBaseEdit", "Alignment", QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)),
         Via<BE>([](BE* E) { return E->Alignment(); })},
        {"TQorBaseEdit", "Right", 200, Via<BE>([](BE* E) { return E->Right(); })},
        {"TQorBaseEdit", "Bottom", 100, Via<BE>([](BE* E) { return E->Bottom(); })},

        {"TQorIntEdit", "AsInteger", 42, Via<IE>([](IE* E) { return E->AsInteger(); })},
        {"TQorIntEdit", "AllowNegatives", false,
         Via<IE>([](IE* E) { return E->AllowNegatives(); })},
        {"TQorIntEdit", "BlankOverride", true, Via<IE>([](IE* E) { return E->BlankOverride(); })},

        {"TQorSpinEdit", "MinValue", 5, Via<SE>([](SE* E) { return E->MinValue(); })},
        {"TQorSpinEdit", "MaxValue", 50, Via<SE>([](SE* E) { return E->MaxValue(); })},
        {"TQorSpinEdit", "Step", 3, Via<SE>([](SE* E) { return E->Step(); })},
        {"TQorSpinEdit", "PageStep", 7, Via<SE>([](SE* E) { return E->PageStep(); })},
        {"TQorSpinEdit", "Wrap", true, Via<SE>([](SE* E) { return E->Wrap(); })},
        {"TQorSpinEdit", "EditorEnabled", false, Via<SE>([](SE* E) { return E->EditorEnabled(); })},
        {"TQorSpinEdit", "AutoSelect", false, Via<SE>([](SE* E) { return E->AutoSelect(); })},
        {"TQorSpinEdit", "Value", 42, Via<SE>([](SE* E) { return E->Value(); })},

        {"TQorCalcDisplay", "Caption", QStringLiteral("3.14"),
         Via<CD>([](CD* D) { return D->Caption(); })},
        {"TQorCalcDisplay", "Hint", QStringLiteral("Value"),
         Via<CD>([](CD* D) { return D->Hint(); })},
        {"TQorCalcDisplay", "Color", QColor(Qt::yellow), Via<CD>([](CD* D) { return D->Color(); })},
    };
}

// What the accessor should read after Row.Value was written.
QVariant Expected(const PropertyRow& Row)
{
    // Icon rows are read back as the marker text, not as the icon itself.
    if (Row.Value.userType() == qMetaTypeId<QIcon>())
        return QStringLiteral("written");
    // Any other row expects the getter to return a value equal to the one written, such as 250u
    // from an unsigned getter or a QColor from a QColor getter.
    return Row.Value;
}

// A linear search that compares the contents of both names with qstrcmp, not their pointers. It
// returns the first match, and null when no row fits.
const PropertyRow* FindRow(const std::vector<PropertyRow>& Table, const char* Class,
                           const char* Property)
{
    for (const PropertyRow& Row : Table)
        if (qstrcmp(Row.Class, Class) == 0 && qstrcmp(Row.Property, Property) == 0)
            return &Row;
    return nullptr;
}

// The class of Meta's line that declares property Index.
const char* DeclaringClass(const QMetaObject* Meta, int Index)
{
    // propertyOffset is the index of a class's first own property, so climbing while Index lies
    // below it stops at the declaring class. For example, with offsets 80 for the child and 70 for
    // its parent, index 75 stops at the parent. The climb ends at the root class, which has no
    // superclass.
    while (Meta->superClass() != nullptr && Index < Meta->propertyOffset())
        Meta = Meta->superClass();
    return Meta->className();
}

// Walks every property of every control, inherited ones included, so a property declared on a base
// class is written once for each control that has it. Used collects the rows matched at least
// once.
TEST(ControlProperties, EveryPropertyWritesThroughItsAccessorAndNotifiesOnlyRealChanges)
{
    const std::vector<PropertyRow> Table = Rows();
    std::set<const PropertyRow*> Used;
    for (const auto& [Class, Create] : Controls) {
        const std::unique_ptr<QWidget> Probe(Create());
        const QMetaObject* Meta = Probe->metaObject();
        ASSERT_STREQ(Meta->className(), Class);
        for (int I = 0; I < Meta->propertyCount(); ++I) {
            const QMetaProperty P = Meta->property(I);
            const char* Declared = DeclaringClass(Meta, I);
            // Properties of QObject and QWidget are skipped, because the names of their declaring
            // classes do not start with TQor.
            if (!QByteArray(Declared).startsWith("TQor"))
                continue; // Qt's own
            const std::string Where = std::string(Class) + "." + P.name();
            SCOPED_TRACE(Where);
            // A read-only Qor property only has to yield a valid value, since nothing can be
            // written to it.
            if (!P.isWritable()) {
                // Read-only: Version and the colour shown.
                EXPECT_TRUE(P.read(Probe.get()).isValid());
                continue;
            }
            // The lookup goes by declaring class, not by control, so one row serves each control
            // that inherits the property.
            const PropertyRow* Row = FindRow(Table, Declared, P.name());
            ASSERT_NE(Row, nullptr) << "no case for " << Declared << "." << P.name();
            // A fresh control for each property, so that no earlier write shows.
            const std::unique_ptr<QWidget> W(Create());
            // Checks the table itself: a value equal to the default would pass the write check and
            // the unchanged-value check without testing anything.
            ASSERT_NE(Row->Read(W.get()), Expected(*Row)) << "the value written is the default";
            // The spy is created only for properties that declare a notify signal, and before the
            // write, so that it records the write's signal.
            std::unique_ptr<QSignalSpy> Spy;
            if (P.hasNotifySignal())
                Spy = std::make_unique<QSignalSpy>(W.get(), P.notifySignal());
            // setProperty returns true for a declared property only when the write took the value,
            // so a row value of a type that cannot convert fails here.
            EXPECT_TRUE(W->setProperty(P.name(), Row->Value));
            EXPECT_EQ(Row->Read(W.get()), Expected(*Row));
            if (Spy) {
                // One real change must give exactly one signal: zero means the setter did not
                // notify, and two means it notified twice.
                EXPECT_EQ(Spy->count(), 1) << "signals for one change";
                // Writing the same value again must not signal, so the count has to stay at one.
                EXPECT_TRUE(W->setProperty(P.name(), Row->Value));
                EXPECT_EQ(Spy->count(), 1) << "the unchanged value signalled";
            }
            // Recorded only for writable properties that reached this point, so the check after
            // the loop flags rows that no control used.
            Used.insert(Row);
        }
    }
    // No row names a property that the controls do not have.
    for (const PropertyRow& Row : Table)
        EXPECT_TRUE(Used.count(&Row)) << Row.Class << "." << Row.Property << " is no property";
}

// Link properties are checked on every control. Version is checked on every control except the
// display.
TEST(ControlProperties, VersionAndLinksAreNotDesignerProperties)
{
    for (const auto& [Class, Create] : Controls) {
        SCOPED_TRACE(Class);
        const std::unique_ptr<QWidget> W(Create());
        const QMetaObject* Meta = W->metaObject();
        // Links to other components stay code-only.
        for (const char* Link : {"Formatter", "UICtrl", "FocusControl", "BoundsChecking"})
            EXPECT_EQ(Meta->indexOfProperty(Link), -1) << Link;
        // The display is skipped only for the Version checks, because the link checks above have
        // already run for it.
        if (qstrcmp(Class, "TQorCalcDisplay") == 0)
            continue;
        const int Version = Meta->indexOfProperty("Version");
        ASSERT_NE(Version, -1);
        // Version has to exist and has to be read-only, so a form can never store a value for it.
        EXPECT_FALSE(Meta->property(Version).isWritable());
        EXPECT_EQ(W->property("Version").toString(), QStringLiteral("7.0.0 (Beta 1)"));
    }
}

// An event with its signal: Hook installs the handler and connects the signal, both writing to
// Log; Act does what raises them.
struct EventRow {
    // Used by RowName to name each instantiated test.
    std::string Name;
    std::function<QWidget*()> Create;
    // Installs both recorders on the control. It has to run before Act, or the action would go
    // unlogged.
    std::function<void(QWidget*, QStringList&)> Hook;
    // Performs the one user or program action that should raise the event.
    std::function<void(QWidget*)> Act;
};
QOR_ROW_PRINTS_ITS_NAME(EventRow)

template <typename T, typename Signal>
std::function<void(QWidget*, QStringList&)> Hook(void (T::*SetHandler)(TNotifyEvent), Signal Sig)
{
    return [SetHandler, Sig](QWidget* W, QStringList& Log) {
        T* Control = qobject_cast<T*>(W);
        (Control->*SetHandler)([&Log, Control](TObject* Sender) {
            // A handler raised with another object as sender logs "wrong sender", so the expected
            // list no longer matches.
            Log << (Sender == static_cast<TObject*>(Control) ? QStringLiteral("handler")
                                                             : QStringLiteral("wrong sender"));
        });
        // The control is the context object, so the lambda is disconnected when the control is
        // destroyed.
        QObject::connect(Control, Sig, Control, [&Log] { Log << QStringLiteral("signal"); });
    };
}

template <typename T> std::function<QWidget*()> New()
{
    return [] { return new T; };
}

// Adapts an action on the concrete class to the QWidget pointer that the row holds.
template <typename T> std::function<void(QWidget*)> Do(std::function<void(T*)> Action)
{
    return [Action](QWidget* W) { Action(qobject_cast<T*>(W)); };
}

class MirroredEvents : public testing::TestWithParam<EventRow> {};

// Each row builds a new control, so no earlier row's handlers are still connected.
TEST_P(MirroredEvents, HandlerThenSignalOnceForOneAction)
{
    const EventRow& Row = GetParam();
    const std::unique_ptr<QWidget> W(Row.Create());
    QStringList Log;
    Row.Hook(W.get(), Log);
    Row.Act(W.get());
    // Exactly two entries are required. A doubled signal, a missing handler, or the signal
    // arriving first fails this comparison.
    EXPECT_EQ(Log, (QStringList{QStringLiteral("handler"), QStringLiteral("signal")}));
}

// Some rows hook base-class members: &BE::SetOnChange becomes a member pointer of IE or SE through
// the standard conversion from base to derived member pointer. Some rows use Qt's own signals,
// such as QAbstractButton::clicked.
INSTANTIATE_TEST_SUITE_P(
    Events, MirroredEvents,
    testing::Values(
        EventRow{"SpeedButton_OnClick_clicked", New<SB>(),
                 Hook<SB>(&SB::SetOnClick, &QAbstractButton::clicked),
                 Do<SB>([](SB* B) { B->click(); })},
        EventRow{"SpinButton_OnUpClick_UpClicked", New<SP>(),
                 Hook<SP>(&SP::SetOnUpClick, &SP::UpClicked),
                 Do<SP>([](SP* B) { B->UpButton()->click(); })},
        EventRow{"SpinButton_OnDownClick_DownClicked", New<SP>(),
                 Hook<SP>(&SP::SetOnDownClick, &SP::DownClicked),
                 Do<SP>([](SP* B) { B->DownButton()->click(); })},
        EventRow{"BaseEdit_OnChange_Changed", New<BE>(), Hook<BE>(&BE::SetOnChange, &BE::Changed),
                 Do<BE>([](BE* E) { E->SetText(QStringLiteral("x")); })},
        EventRow{"BaseEdit_OnNullChange_NullChanged", New<BE>(),
                 Hook<BE>(&BE::SetOnNullChange, &BE::NullChanged),
                 Do<BE>([](BE* E) { E->SetNull(true); })},
        EventRow{"BaseEdit_OnReadOnlyChange_ReadOnlyChanged", New<BE>(),
                 Hook<BE>(&BE::SetOnReadOnlyChange, &BE::ReadOnlyChanged),
                 Do<BE>([](BE* E) { E->SetReadOnly(true); })},
        EventRow{"BaseEdit_OnEnabledChange_EnabledChanged", New<BE>(),
                 Hook<BE>(&BE::SetOnEnabledChange, &BE::EnabledChanged),
                 Do<BE>([](BE* E) { E->setEnabled(false); })},
        EventRow{"IntEdit_OnSignChange_SignChanged", New<IE>(),
                 Hook<IE>(&IE::SetOnSignChange, &BE::SignChanged),
                 Do<IE>([](IE* E) { E->SetAsInteger(-5); })},
        EventRow{"IntEdit_OnChange_Changed", New<IE>(), Hook<IE>(&BE::SetOnChange, &BE::Changed),
                 Do<IE>([](IE* E) { E->SetAsInteger(12); })},
        EventRow{"SpinEdit_OnUpClick_UpClicked", New<SE>(),
                 Hook<SE>(&SE::SetOnUpClick, &SE::UpClicked),
                 Do<SE>([](SE* E) { E->Button()->UpButton()->click(); })},
        EventRow{"SpinEdit_OnDownClick_DownClicked", New<SE>(),
                 [](QWidget* W, QStringList& Log) {
                     // From 5, so that the step down changes the value.
                     qobject_cast<SE*>(W)->SetAsInteger(5);
                     // The value is set before the hook is installed, so only the click is
                     // recorded.
                     Hook<SE>(&SE::SetOnDownClick, &SE::DownClicked)(W, Log);
                 },
                 Do<SE>([](SE* E) { E->Button()->DownButton()->click(); })},
        EventRow{"SpinEdit_OnClick_Clicked", New<SE>(), Hook<SE>(&BE::SetOnClick, &BE::Clicked),
                 Do<SE>([](SE* E) { E->StepUp(); })}),
    RowName());

} // namespace
