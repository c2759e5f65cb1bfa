// The application's data module: the configured components of the calculator.
#pragma once

#include <memory>

class QDialog;

// The program's one window; for now an empty dialog titled "UlvMimo".
std::unique_ptr<QDialog> CreateMainDialog();
