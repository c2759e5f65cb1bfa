/*
 * Implements the notification lists of library objects and components, and the change reporting of
 * sections. Both lists hold pointers they do not own and add each receiver once. Both are walked
 * through ForEachRegistrant, so a receiver may unregister while it is told. Objects call the
 * receiver hooks directly, while components reach receivers only through IQorComponent. Sections
 * report through OnChange instead of a list.
 */
#include "Qor.Classes.h"

#include <algorithm>

namespace {
template <typename T> bool Contains(const std::vector<T*>& List, const T* Item)
{
    return std::find(List.begin(), List.end(), Item) != List.end();
}

template <typename T> void Remove(std::vector<T*>& List, const T* Item)
{
    List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

// Calls Call on each entry in registration order. A receiver may unregister itself or others
// while it is told, so the list is walked by a snapshot and entries that left are skipped.
template <typename T, typename F> void ForEachRegistrant(const std::vector<T*>& List, F Call)
{
    const std::vector<T*> Snapshot = List;
    for (T* Item : Snapshot)
        if (Contains(List, Item))
            Call(Item);
}
} // namespace

// TQorBaseClass

TQorBaseClass::~TQorBaseClass()
{
    // Runs after every descendant destructor, so receivers are told about an object whose
    // descendant parts are already destroyed.
    ForEachRegistrant(FNotificationList,
                      [this](TQorBaseClass* Item) { Item->NotifierFreed(this); });
    FNotificationList.clear();
}

void TQorBaseClass::RegisterForNotification(TQorBaseClass* GivenClass)
{
    if (GivenClass != nullptr && !Contains(FNotificationList, GivenClass))
        FNotificationList.push_back(GivenClass);
}

void TQorBaseClass::UnregisterForNotification(TQorBaseClass* GivenClass)
{
    if (GivenClass != nullptr)
        Remove(FNotificationList, GivenClass);
}

void TQorBaseClass::NotifierFreed(TQorBaseClass*)
{
}

void TQorBaseClass::NotifierChanged(TQorBaseClass*)
{
}

void TQorBaseClass::Reset()
{
}

void TQorBaseClass::NotifyChange()
{
    ForEachRegistrant(FNotificationList,
                      [this](TQorBaseClass* Item) { Item->NotifierChanged(this); });
}

// TQorBaseComponent

TQorBaseComponent::TQorBaseComponent(TComponent* AOwner) : TComponent(AOwner)
{
}

TQorBaseComponent::~TQorBaseComponent()
{
    // Runs before the TComponent destructor, so these notices come before the removal notices and
    // the freeing of owned components.
    Notify(nFreed);
    FNotificationList.clear();
}

void TQorBaseComponent::RegisterForNotification(TComponent* GivenComponent)
{
    if (GivenComponent != nullptr && !Contains(FNotificationList, GivenComponent))
        FNotificationList.push_back(GivenComponent);
}

void TQorBaseComponent::UnregisterForNotification(TComponent* GivenComponent)
{
    if (GivenComponent != nullptr)
        Remove(FNotificationList, GivenComponent);
}

void TQorBaseComponent::NotifierFreed(TQorBaseComponent*)
{
}

void TQorBaseComponent::NotifierChanged(TQorBaseComponent*)
{
}

void TQorBaseComponent::Reset()
{
}

void TQorBaseComponent::NotifyChange()
{
    Notify(nChanged);
}

void TQorBaseComponent::Notify(TNotice Notice)
{
    ForEachRegistrant(FNotificationList, [this, Notice](TComponent* Item) {
        // A registrant that does not implement IQorComponent stays in the list but receives
        // nothing.
        auto* Receiver = dynamic_cast<IQorComponent*>(Item);
        if (Receiver == nullptr)
            return;
        if (Notice == nFreed)
            Receiver->NotifierFreed(this);
        else
            Receiver->NotifierChanged(this);
    });
}

// TQorBaseSection

void TQorBaseSection::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    // Raised directly rather than through Changed, which would stay silent when the section
    // switches to inactive.
    if (FOnChange)
        FOnChange(this);
}

void TQorBaseSection::SetAllDefaults(bool Value)
{
    if (Value)
        Reset();
}

void TQorBaseSection::Reset()
{
}

void TQorBaseSection::Changed()
{
    // A change made while inactive is not replayed when the section becomes active again; only
    // SetActive's own notice follows.
    if (FActive && FOnChange)
        FOnChange(this);
}
