// The scientific calculator dialog: the standard dialog widened by one column, with a hyperbolic
// toggle, a base-2 logarithm and an exponent key, a single layout (client area 220 by 248), a
// dialog frame and the platform's dialog font. A click on the bare panel only focuses it.
#pragma once

#include "Qor.Export.h"
#include "Qor.VCL.Calculators.Form.h"

class QOR_EXPORT TQorSciCalcForm : public TQorCustomCalcForm {
    Q_OBJECT

public:
    explicit TQorSciCalcForm(QWidget* Parent = nullptr);
    ~TQorSciCalcForm() override;

    TQorSpeedButton* HypBtn = nullptr;
    TQorSpeedButton* ExpBtn = nullptr;
    TQorSpeedButton* Lg2btn = nullptr;

    void RedrawCalc() override;

    void HypBtnClick();
    void ExpBtnClick();
    void Lg2btnClick();

protected:
    QWidget* Control(TQorCalcControl Which) const override;
    bool IsScientific() const override { return true; }
};
