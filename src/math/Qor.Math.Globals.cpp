#include "Qor.Math.Globals.h"
