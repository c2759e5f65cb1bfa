// The dialog runs of the calculator component: create, load, show, read back, free.
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Calculators.Scientific.h"
#include "Qor.VCL.Calculators.Standard.h"
#include "Qor.VCL.Calculators.h"

#include <Qor.Formatters.Components.h>
#include <Qor.VCL.Buttons.h>
#include <Qor.VCL.Globals.h>
#include <Qor.VCL.SpinEdits.h>
#include <Qor.VCL.UICtrls.h>

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include <memory>
#include <type_traits>

namespace {
void SetBackground(QWidget* Control, TColor Color)
{
    const QColor Background = ColorToQColor(Color, Control->palette());
    if (!Background.isValid())
        return;
    QPalette Palette = Control->palette();
    Palette.setColor(QPalette::Window, Background);
    Control->setPalette(Palette);
    Control->setAutoFillBackground(true);
}

// Placement kinds on Qt: a parentless dialog that was not moved is centred on the screen under
// the pointer when it shows, which serves every kind that centres or leaves the place to the
// system; the designed place and the whole desktop's centre are set here.
void PlaceDialog(QDialog& Dialog, TPosition Position)
{
    switch (Position) {
    case poDesigned:
        Dialog.move(Dialog.pos());
        break;
    case poDesktopCenter:
        if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
            const QRect Desktop = Screen->virtualGeometry();
            Dialog.move(Desktop.center() - QPoint(Dialog.width() / 2, Dialog.height() / 2));
        }
        break;
    default:
        break;
    }
}

void SetStartDialog(const TQorCalcFormEvent& Event, TObject* Sender, TQorCalcForm*& Form)
{
    if (Event)
        Event(Sender, Form);
}

void SetStartDialog(const TQorSciCalcFormEvent& Event, TObject* Sender, TQorSciCalcForm*& Form)
{
    if (Event)
        Event(Sender, Form);
}
} // namespace

template <typename TForm, typename TStartEvent>
bool TQorCalculator::ExecuteDialog(const TStartEvent& OnStart)
{
    // The dialog is freed whatever happens; one that a start handler puts in its place too.
    std::unique_ptr<TForm> Created = std::make_unique<TForm>(nullptr);
    std::unique_ptr<TForm> Replacement;
    TForm* Dialog = Created.get();
    TQorCalcEngine& DialogEngine = *Dialog->CalcEngine;

    // A language other than the default rewrites it below with the rest of the dialog's texts.
    Dialog->ExitBtn->SetHint(FExitHint);
    if (FUsePos)
        Dialog->move(FLeftPos, FTopPos);
    else
        PlaceDialog(*Dialog, FPosition);
    if (FStayOnTop)
        Dialog->StayOnTop(true);
    Dialog->setWindowTitle(FTitle);
    if (FFormatter != nullptr)
        DialogEngine.SetFormatter(FFormatter->FloatFormatter());
    DialogEngine.SetPrecedence(FCalcEngine->Precedence());
    DialogEngine.SetDecimalPlaces(FCalcEngine->DecimalPlaces());
    DialogEngine.SetPrefixFunctions(FCalcEngine->PrefixFunctions());
    DialogEngine.SetBinaryPercent(FCalcEngine->BinaryPercent());
    DialogEngine.InputValue(FCalcEngine->AsFloat());
    DialogEngine.SetMemory(FCalcEngine->Memory());
    DialogEngine.SetLanguage(FCalcEngine->Language());
    const TQorCalcDlgSection* Settings = FUICtrl != nullptr ? FUICtrl->CalcDlgSettings() : nullptr;
    const bool UseSettings = Settings != nullptr && Settings->Active();
    for (QWidget* Display : {static_cast<QWidget*>(Dialog->ValueDisplay),
                             static_cast<QWidget*>(Dialog->MemoryDisplay)}) {
        if (UseSettings) {
            // The displays take the panel's font below. Each font change lays the text out
            // again, so none is made on the way.
            if (Display->testAttribute(Qt::WA_SetFont))
                Display->setFont(QFont()); // nothing set: the parent's font again
        } else {
            QFont Font = Display->font();
            Font.setFamily(FDisplayFont);
            Display->setFont(Font);
        }
    }
    if (FUICtrl != nullptr) {
        Dialog->DPSpin->SetUICtrl(FUICtrl);
        if (UseSettings) {
            Dialog->CalcPanel->setFont(Settings->DisplayFont()->Font());
            SetBackground(Dialog->CalcPanel, Settings->BackgroundColor());
            SetBackground(Dialog->ValueDisplay, Settings->ValueColor());
            SetBackground(Dialog->MemoryDisplay, Settings->ValueColor());
        }
    }
    DialogEngine.SetAngleMode(FCalcEngine->AngleMode());
    Dialog->DPSpin->SetAsInteger(DialogEngine.DecimalPlaces());
    Dialog->DPSpin->SetReadOnly(FReadOnlyDecimalPlaces);
    Dialog->MemoryDisplay->SetCaption(DialogEngine.GetMemoryContents());
    Dialog->ValueDisplay->SetCaption(DialogEngine.GetDisplayStr());
    Dialog->RadBtn->SetCaption(DialogEngine.GetAngleModeStr());
    // The scientific dialog has no small layout.
    if constexpr (std::is_same_v<TForm, TQorCalcForm>)
        Dialog->SetHideFnBtns(FMimo);

    SetStartDialog(OnStart, this, Dialog);
    if (Dialog != Created.get())
        Replacement.reset(Dialog);
    // A handler that leaves no dialog leaves nothing to show: as if cancelled.
    if (Dialog == nullptr)
        return false;

    Dialog->exec();
    const bool Result = !Dialog->Cancelled;
    TQorCalcEngine& ShownEngine = *Dialog->CalcEngine;
    FLastError = ShownEngine.GetLastError();
    if (Result) {
        FCalcEngine->SetAngleMode(ShownEngine.AngleMode());
        FCalcEngine->InputValue(ShownEngine.AsFloat());
        FCalcEngine->SetMemory(ShownEngine.Memory());
        FCalcEngine->SetDecimalPlaces(ShownEngine.DecimalPlaces());
    }
    return Result;
}

bool TQorCalculator::ExecuteStandard()
{
    return ExecuteDialog<TQorCalcForm>(FOnStartCalculator);
}

bool TQorCalculator::ExecuteScientific()
{
    return ExecuteDialog<TQorSciCalcForm>(FOnStartSciCalculator);
}
