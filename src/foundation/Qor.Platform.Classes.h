// The component model that the library's classes stand on: a root object, persistent objects
// and components with an owner that frees what it owns, removal notices and a loading state.
#pragma once

#include "Qor.Export.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Root of every library class. Library objects are not copyable: they have identity.
class QOR_EXPORT TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;

    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

// An event handler called with the raising object as Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Objects published as nested properties of a component (the settings sections).
class QOR_EXPORT TPersistent : public TObject {};

enum TOperation : std::uint8_t { opInsert, opRemove };

enum TComponentStateItem : std::uint8_t { csLoading, csDestroying };

// A component has an owner that frees it, may own other components, and can ask another component
// for a removal notice: A.FreeNotification(B) links both ways, so whichever is destroyed first
// calls Notification(itself, opRemove) on the other.
//
// Destruction of a component, after the destructors of its descendants have run:
//   1. removal notices to every component linked by FreeNotification, in linking order;
//   2. owned components freed, the last created first;
//   3. removal from its owner, whose Notification(opRemove) reaches the owner and its other
//      owned components.
class QOR_EXPORT TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const { return FComponents.at(static_cast<size_t>(Index)); }

    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }

    bool InState(TComponentStateItem Item) const { return (FState & (1u << Item)) != 0; }

    // Links this component and AComponent for removal notices. Linking twice is harmless.
    void FreeNotification(TComponent* AComponent);
    // Undoes FreeNotification in both directions.
    void RemoveFreeNotification(TComponent* AComponent);

    // Takes AComponent into this component's ownership (leaving its previous owner).
    void InsertComponent(TComponent* AComponent);
    // Releases AComponent from this component's ownership without freeing it.
    void RemoveComponent(TComponent* AComponent);

    // Loading state: a component that is configured as a whole (the stand-in for reading it from
    // form data) is put into csLoading first; Loaded ends the state.
    void Loading();
    virtual void Loaded();

protected:
    // Called when AComponent is inserted into or removed from this component's owner, or when a
    // component linked by FreeNotification is being destroyed. The base forwards the notice to
    // every owned component. AComponent may be partly destroyed: compare it, never call it.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
    void Include(TComponentStateItem Item) { FState |= static_cast<std::uint8_t>(1u << Item); }
    void Exclude(TComponentStateItem Item) { FState &= static_cast<std::uint8_t>(~(1u << Item)); }

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    QString FName;
    std::uint8_t FState = 0;
};
