/*
 * Offers Qt Designer a widget box entry for each of six controls, with a painted icon for each.
 * The collection's constructor fills a table of TQorDesignerWidget records and wraps each one in a
 * TQorDesignerWidgetPlugin. Each plugin then answers Designer's queries from its record: name,
 * header, tooltips, starting XML and a factory. Each icon is a TWidgetIconEngine that holds a
 * plain painter function. The engine scales a 16-unit grid to the requested pixel size and lets
 * the function draw on it.
 */
#include "Qor.Designer.Widgets.h"

#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Edits.Numeric.h"
#include "Qor.VCL.Edits.h"
#include "Qor.VCL.PaintedIcons.h"
#include "Qor.VCL.SpinEdits.h"

#include <QPainterPath>

#include <utility>

namespace {
// The widget box's pictures, painted at the size and pixel density Designer asks for, in the
// palette's button colours: a field, a button or a panel, with what each control adds to it.
class TWidgetIconEngine : public TQorPaintedIconEngine {
public:
    using TPainter = void (*)(QPainter&, const QRectF&, const QColor& Ink);
    // Only a function pointer is held, so clone() can copy it and every copy of the icon paints
    // the same picture.
    explicit TWidgetIconEngine(TPainter Paint) : FPaint(Paint) {}

    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State) override
    {
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing, true);
        // The pen width is one grid unit: a 32-pixel icon gives a unit of 2 and a pen 2 pixels
        // wide.
        const qreal Unit = Rect.width() / 16.0;
        QPen Pen(InkColor(Mode), Unit);
        Pen.setJoinStyle(Qt::MiterJoin);
        Painter->setPen(Pen);
        Painter->setBrush(Qt::NoBrush);
        // On a grid of 16 units, half a unit in so the strokes stay whole.
        const QRectF Grid(Rect.x() + Unit / 2, Rect.y() + Unit / 2, Rect.width() - Unit,
                          Rect.height() - Unit);
        // The pen only strokes outlines, so the same ink colour is passed on for shapes the
        // painter fills, such as the triangles.
        FPaint(*Painter, Grid, InkColor(Mode));
        Painter->restore();
    }
    // Designer's widget box shows only an icon that names a size.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {22, 22}, {32, 32}, {48, 48}, {64, 64}};
    }
    QIconEngine* clone() const override { return new TWidgetIconEngine(FPaint); }

private:
    TPainter FPaint;
};

// A point on the 16-unit grid of R.
QPointF At(const QRectF& R, qreal X, qreal Y)
{
    // Dividing by 15 puts X=0 on the left edge of the inset grid and X=15 on its right edge. With
    // a grid 30 wide, X=7.5 lands 15 pixels in.
    return {R.x() + R.width() * X / 15.0, R.y() + R.height() * Y / 15.0};
}

QRectF Box(const QRectF& R, qreal X, qreal Y, qreal W, qreal H)
{
    // Takes an origin and a size in grid units. Box(R, 0, 3, 15, 9) spans the full width from unit
    // 3 down to unit 12.
    return {At(R, X, Y), At(R, X + W, Y + H)};
}

void Triangle(QPainter& P, const QRectF& R, qreal X, qreal Y, qreal W, bool Up, const QColor& Ink)
{
    QPainterPath Path;
    // The triangle is half as tall as it is wide. With Up, the apex sits at Y and the base at Y+H;
    // otherwise the base is at Y and the apex points down to Y+H.
    const qreal H = W / 2;
    Path.moveTo(At(R, X, Up ? Y + H : Y));
    Path.lineTo(At(R, X + W, Up ? Y + H : Y));
    Path.lineTo(At(R, X + W / 2, Up ? Y : Y + H));
    Path.closeSubpath();
    P.fillPath(Path, Ink);
}

void Digits(QPainter& P, const QRectF& Room, const QString& Text)
{
    QFont F = P.font();
    // The text fills 80% of the room's height, floored at 1 pixel so a very small icon still gets
    // a valid font size.
    F.setPixelSize(std::max(1, static_cast<int>(Room.height() * 0.8)));
    F.setBold(true);
    P.setFont(F);
    P.drawText(Room, Qt::AlignRight | Qt::AlignVCenter, Text);
}

void PaintSpeedButton(QPainter& P, const QRectF& R, const QColor&)
{
    // The corner radius follows the grid width, so it scales with the icon.
    P.drawRoundedRect(Box(R, 0, 3, 15, 9), R.width() / 12, R.width() / 12);
    P.drawLine(At(R, 4, 7.5), At(R, 11, 7.5));
}

void PaintSpinButton(QPainter& P, const QRectF& R, const QColor& Ink)
{
    P.drawRect(Box(R, 4, 0, 7, 7.5));
    P.drawRect(Box(R, 4, 7.5, 7, 7.5));
    // Each arrow is 4 units wide, from 5.5 to 9.5, so it is centred on 7.5 within the 7-unit
    // halves drawn above.
    Triangle(P, R, 5.5, 2.25, 4, true, Ink);
    Triangle(P, R, 5.5, 10.25, 4, false, Ink);
}

void PaintBaseEdit(QPainter& P, const QRectF& R, const QColor&)
{
    P.drawRect(Box(R, 0, 3, 15, 9));
    P.drawLine(At(R, 3, 5), At(R, 3, 10)); // the caret
}

void PaintIntEdit(QPainter& P, const QRectF& R, const QColor&)
{
    P.drawRect(Box(R, 0, 3, 15, 9));
    Digits(P, Box(R, 1, 4, 12.5, 7), QStringLiteral("12"));
}

void PaintSpinEdit(QPainter& P, const QRectF& R, const QColor& Ink)
{
    P.drawRect(Box(R, 0, 3, 15, 9));
    // This divider splits the field into a digit area on the left and an arrow column from unit 10
    // to the right edge.
    P.drawLine(At(R, 10, 3), At(R, 10, 12));
    Digits(P, Box(R, 0.5, 4, 8.5, 7), QStringLiteral("7"));
    Triangle(P, R, 11, 4.5, 3, true, Ink);
    Triangle(P, R, 11, 9, 3, false, Ink);
}

void PaintCalcDisplay(QPainter& P, const QRectF& R, const QColor&)
{
    // A lowered bevel: the darker edge above and left.
    P.drawRect(Box(R, 0, 2, 15, 11));
    P.drawLine(At(R, 1, 3), At(R, 14, 3));
    P.drawLine(At(R, 1, 3), At(R, 1, 12));
    Digits(P, Box(R, 2, 4, 11.5, 8), QStringLiteral("1.5"));
}

QIcon Painted(TWidgetIconEngine::TPainter Paint)
{
    // QIcon takes ownership of the engine and deletes it.
    return QIcon(new TWidgetIconEngine(Paint));
}

template <typename T> QWidget* Make(QWidget* Parent)
{
    // Matches the Create signature of std::function, so one instantiation per control class serves
    // as that control's factory.
    return new T(Parent);
}
} // namespace

// The record is moved in and never changed afterwards, so every query answers from the same
// values.
TQorDesignerWidgetPlugin::TQorDesignerWidgetPlugin(TQorDesignerWidget Widget, QObject* Parent)
    : QObject(Parent), FWidget(std::move(Widget))
{
}

QString TQorDesignerWidgetPlugin::group() const
{
    // Every control shares this one group, so they appear together in the widget box.
    return QStringLiteral("Qor");
}

QString TQorDesignerWidgetPlugin::includeFile() const
{
    // Angle brackets: uic writes #include <...>, as for any installed library.
    return u'<' + FWidget.Header + u'>';
}

QString TQorDesignerWidgetPlugin::domXml() const
{
    // The two-argument arg() fills %1 and %2 in one pass, so a name containing "%" cannot be taken
    // for a later marker. The following calls then fill the width and the height. The geometry
    // sets the size a control has when it is first dropped on a form.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(FWidget.Name, FWidget.ObjectName)
        .arg(FWidget.DefaultSize.width())
        .arg(FWidget.DefaultSize.height());
}

TQorDesignerWidgets::TQorDesignerWidgets(QObject* Parent) : QObject(Parent)
{
    // The sizes are those the calculator dialogs give the controls.
    const TQorDesignerWidget Widgets[] = {
        {QStringLiteral("TQorSpeedButton"), QStringLiteral("Qor.VCL.Buttons.h"),
         QStringLiteral("SpeedButton"), QSize(30, 22),
         QStringLiteral("Flat push button with auto-repeat"),
         QStringLiteral("A push button without focus of its own that shows a caption, a "
                        "picture or both. With Repeatable, holding it down clicks it again "
                        "every Interval milliseconds."),
         Make<TQorSpeedButton>, Painted(PaintSpeedButton)},
        {QStringLiteral("TQorSpinButton"), QStringLiteral("Qor.VCL.Buttons.h"),
         QStringLiteral("SpinButton"), QSize(20, 25),
         QStringLiteral("Pair of repeating up and down buttons"),
         QStringLiteral("Two repeatable speed buttons stacked, with painted arrows; emits "
                        "UpClicked() and DownClicked()."),
         Make<TQorSpinButton>, Painted(PaintSpinButton)},
        {QStringLiteral("TQorBaseEdit"), QStringLiteral("Qor.VCL.Edits.h"),
         QStringLiteral("BaseEdit"), QSize(121, 21), QStringLiteral("Text edit with a null state"),
         QStringLiteral("A single-line edit that can hold no value at all (Null), takes its "
                        "colours and keyboard conveniences from a UI settings component and "
                        "shows its value through a formatter component."),
         Make<TQorBaseEdit>, Painted(PaintBaseEdit)},
        {QStringLiteral("TQorIntEdit"), QStringLiteral("Qor.VCL.Edits.Numeric.h"),
         QStringLiteral("IntEdit"), QSize(80, 21), QStringLiteral("Integer edit"),
         QStringLiteral("An edit that holds a 32-bit integer (AsInteger): it accepts digits, "
                        "signs and the thousands separator, and checks its bounds on exit."),
         Make<TQorIntEdit>, Painted(PaintIntEdit)},
        {QStringLiteral("TQorSpinEdit"), QStringLiteral("Qor.VCL.SpinEdits.h"),
         QStringLiteral("SpinEdit"), QSize(56, 21),
         QStringLiteral("Integer edit with up and down buttons"),
         QStringLiteral("An integer edit for a number in MinValue..MaxValue, stepped by Step "
                        "with its buttons, the arrow keys and Page Up/Down; Wrap goes from "
                        "one limit to the other."),
         Make<TQorSpinEdit>, Painted(PaintSpinEdit)},
        {QStringLiteral("TQorCalcDisplay"), QStringLiteral("Qor.VCL.Calculators.Display.h"),
         QStringLiteral("CalcDisplay"), QSize(180, 24), QStringLiteral("Calculator display"),
         QStringLiteral("The value display of the calculator dialogs: one line of text "
                        "right-aligned on a lowered panel, drawn smaller rather than cut when "
                        "it is too long; every new Caption is announced to screen readers."),
         Make<TQorCalcDisplay>, Painted(PaintCalcDisplay)},
    };
    // Each plugin is parented to the collection, which deletes it. The list keeps the table's
    // order, and that order is the order Designer is given.
    for (const TQorDesignerWidget& Widget : Widgets)
        FWidgets.append(new TQorDesignerWidgetPlugin(Widget, this));
}
