// The faces and texts of the calculator dialogs: each key's object name and fixed caption or
// picture; the rows that UpdateLanguage writes from the calculator text table, the only source
// of every hint and of every caption that has words; and the font the standard dialog is laid
// out for.
#pragma once

#include "Qor.Resources.Calculator.h"
#include "Qor.VCL.Calculators.Controls.h"
#include "Qor.VCL.Calculators.Pictures.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <span>

struct TQorCalcKeyFace {
    TQorCalcControl Control;
    const char* Name;        // the object name, as designed
    const char16_t* Caption; // fixed caption, or empty (a picture or a text of the table)
    TQorKeyPicture Picture;
};

// The 44 common keys in declaration order, then HypBtn, ExpBtn and Lg2btn.
std::span<const TQorCalcKeyFace> QorCalcKeyFaces();
const TQorCalcKeyFace& QorCalcKeyFace(TQorCalcControl Control);

enum TQorCalcTextProperty : std::uint8_t { ctpCaption, ctpHint };

struct TQorCalcTextRow {
    TQorCalcControl Control;
    TQorCalcTextProperty Property;
    TQorResCalc Id;
    bool ScientificOnly;
};

// The rows of UpdateLanguage in the order they are written.
std::span<const TQorCalcTextRow> QorCalcTextRows();

// The standard dialog's font: Tahoma, 11 pixels. Where Tahoma is not installed, the first
// installed of a few families of similar or smaller widths (Liberation Sans and Arimo have
// Arial's metrics), so that the captions placed for Tahoma fit; else the application font.
QFont QorCalcDialogFont();
