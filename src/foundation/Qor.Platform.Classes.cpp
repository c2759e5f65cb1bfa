/*
 * Implements ownership and removal notices for components. An owner keeps its children in
 * FComponents and deletes them in its destructor. FreeNotification and RemoveFreeNotification keep
 * the links in FFreeNotifies symmetric, so either side can tell the other when it is destroyed.
 * Notification passes a notice from an owner on to its children.
 */
#include "Qor.Platform.Classes.h"

#include <algorithm>

namespace {
bool Contains(const std::vector<TComponent*>& List, const TComponent* Item)
{
    return std::find(List.begin(), List.end(), Item) != List.end();
}

void Remove(std::vector<TComponent*>& List, const TComponent* Item)
{
    List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}
} // namespace

TComponent::TComponent(TComponent* AOwner)
{
    // Runs in the base constructor, so the owner's opInsert notice arrives before any descendant
    // part of this component is built.
    if (AOwner != nullptr)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Include(csDestroying);

    // A handler may unlink others while we notify, so take one entry at a time.
    while (!FFreeNotifies.empty()) {
        TComponent* Other = FFreeNotifies.front();
        // Both sides of the link are cut before Other is told, so Other's handler cannot find this
        // component in its list.
        FFreeNotifies.erase(FFreeNotifies.begin());
        Remove(Other->FFreeNotifies, this);
        Other->Notification(this, opRemove);
    }

    while (!FComponents.empty()) {
        TComponent* Child = FComponents.back();
        FComponents.pop_back();
        // Clearing FOwner first keeps the child's destructor from calling RemoveComponent back
        // into this list.
        Child->FOwner = nullptr;
        delete Child;
    }

    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent == this)
        return;
    if (!Contains(FFreeNotifies, AComponent))
        FFreeNotifies.push_back(AComponent);
    if (!Contains(AComponent->FFreeNotifies, this))
        AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr)
        return;
    Remove(FFreeNotifies, AComponent);
    Remove(AComponent->FFreeNotifies, this);
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    // Inserting into the same owner again does nothing and sends no notice; moving from another
    // owner sends opRemove there first, then opInsert here.
    if (AComponent == nullptr || AComponent->FOwner == this)
        return;
    if (AComponent->FOwner != nullptr)
        AComponent->FOwner->RemoveComponent(AComponent);
    AComponent->FOwner = this;
    FComponents.push_back(AComponent);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent->FOwner != this)
        return;
    Remove(FComponents, AComponent);
    AComponent->FOwner = nullptr;
    if (!InState(csDestroying))
        Notification(AComponent, opRemove);
}

void TComponent::Loading()
{
    Include(csLoading);
}

void TComponent::Loaded()
{
    Exclude(csLoading);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // Copy: a receiver may free or insert components while it is told.
    const std::vector<TComponent*> Owned = FComponents;
    // Skips the component the notice is about, and any child removed by an earlier receiver.
    for (TComponent* Child : Owned)
        if (Child != AComponent && Contains(FComponents, Child))
            Child->Notification(AComponent, Operation);
}
