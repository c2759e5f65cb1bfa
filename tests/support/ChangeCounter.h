// An object registered with a notifier that counts the change notices it receives, as the engine
// registers with the float formatter.
#pragma once

#include "Qor.Classes.h"

class ChangeCounter : public TQorBaseClass {
public:
    void NotifierChanged(TQorBaseClass*) override { ++Changes; }
    int Changes = 0;
};
