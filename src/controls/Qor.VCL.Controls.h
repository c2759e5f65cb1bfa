// What every visual control of the library has in common: the version text, the Right and Bottom
// edges, and the receiver side of component notification, written once over any Qt widget.
#pragma once

#include "Qor.Classes.h"

#include <type_traits>

// A Qt widget that implements IQorComponent and IQorVisualComponent. The receiver hooks do
// nothing here; a control that follows a linked component overrides them.
template <typename TWidget>
class TQorVisualControl : public TWidget, public IQorComponent, public IQorVisualComponent {
public:
    using TWidget::TWidget;

    QString Version() const { return QString::fromUtf16(QorVersion); }
    // The left position plus the width, and the top position plus the height. Writing either
    // moves the control and keeps its size.
    int Right() const { return GetRight(); }
    int Bottom() const { return GetBottom(); }

    void NotifierFreed(TQorBaseComponent*) override {}
    void NotifierChanged(TQorBaseComponent*) override {}
    QString GetVersion() const override { return Version(); }

    void SetRight(int Value) override { this->move(Value - this->width(), this->y()); }
    int GetRight() const override { return this->x() + this->width(); }
    void SetBottom(int Value) override { this->move(this->x(), Value - this->height()); }
    int GetBottom() const override { return this->y() + this->height(); }
};

// Moves Receiver's link from the notifier in Field to Value: it unregisters from the old notifier
// and drops its removal notice, then registers with the new one and asks for its removal notice.
// Returns false, doing nothing, when Value is already the linked notifier. Linking to null only
// drops the old link, which is what a receiver's destructor does.
template <typename TNotifier>
bool QorRelink(TComponent* Receiver, TNotifier*& Field, std::type_identity_t<TNotifier>* Value)
{
    if (Field == Value)
        return false;
    if (Field != nullptr) {
        Field->UnregisterForNotification(Receiver);
        Receiver->RemoveFreeNotification(Field);
    }
    Field = Value;
    if (Field != nullptr) {
        Field->RegisterForNotification(Receiver);
        Receiver->FreeNotification(Field);
    }
    return true;
}
