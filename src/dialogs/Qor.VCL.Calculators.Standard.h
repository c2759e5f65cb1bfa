// The standard calculator dialog: a small fixed-size tool window with a value display, a memory
// display, a decimal-places spinner and a keypad, in a full layout or a small one without the
// thirteen scientific keys (SetHideFnBtns). It owns its engine (CalcEngine); the calculator
// component loads it, shows it modally and reads Cancelled and the engine back.
#pragma once

#include "Qor.Export.h"
#include "Qor.VCL.Calculators.Form.h"

class QOR_EXPORT TQorCalcForm : public TQorCustomCalcForm {
    Q_OBJECT

public:
    // Complete on return: engine created and cleared, the full layout, texts in the engine's
    // language (DefaultLanguage), Cancelled False.
    explicit TQorCalcForm(QWidget* Parent = nullptr);
    ~TQorCalcForm() override;

    // Small layout (True: PiBtn, EBtn and the eleven function keys hidden, client area 190 by
    // 203, PercentBtn moved to left 125 in the row of AddBtn) or the full one (190 by 249).
    void SetHideFnBtns(bool Value);
    bool HideFnBtns() const { return FHideFnBtns; }

    void RedrawCalc() override;

    // A click on the bare panel: Cancelled := False, then closes the dialog.
    void CalcPanelClick();

protected:
    bool IsScientific() const override { return false; }
    void BarePanelClicked() override { CalcPanelClick(); }

    bool FHideFnBtns = false;
};
