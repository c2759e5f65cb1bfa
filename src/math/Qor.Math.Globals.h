// Types shared by the numeric routines and the engine.
#pragma once

#include <cstdint>

// Angle unit of the trigonometric functions; grads are 400 to the full circle.
enum TQorAngleMode : std::uint8_t { amDegrees, amRadians, amGradiants };
