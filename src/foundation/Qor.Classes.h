// Roots of the library: objects and components that tell registered receivers about their
// changes and their destruction, and the settings sections that components publish.
//
// The set-up step (Initialize, which ends in Reset) is each class's constructor and the
// tear-down step (Finalize) its destructor: C++ cannot reach a descendant's override from a base
// constructor or destructor, and running the steps there gives the intended order. A descendant
// releases what it owns and unregisters from its notifiers in its own destructor; only after that
// does the base destructor tell the registrants, and only then does a component's platform part
// free its owned components and send removal notices.
#pragma once

#include "Qor.Export.h"
#include "Qor.Platform.Classes.h"

#include <QString>

#include <vector>

// Version text of every library object and component.
inline constexpr char16_t QorVersion[] = u"7.0.0 (Beta 1)";

class TQorBaseComponent;

// Receiver side of component notification. Components that do not descend from
// TQorBaseComponent (the visual controls) implement it themselves.
class QOR_EXPORT IQorComponent {
public:
    static constexpr char IID[] = "{5C7E6A0B-3F0D-4C1E-9B7A-2E61D8A4F7C1}";

    virtual void NotifierFreed(TQorBaseComponent* Sender) = 0;
    virtual void NotifierChanged(TQorBaseComponent* Sender) = 0;
    virtual QString GetVersion() const = 0;

protected:
    ~IQorComponent() = default;
};

// Edges of a visual control. Setting either moves the control and keeps its size.
class QOR_EXPORT IQorVisualComponent {
public:
    static constexpr char IID[] = "{A2D94F61-7B3C-4E85-8C1F-03B6E9D25A47}";

    virtual void SetRight(int Value) = 0;
    virtual int GetRight() const = 0;
    virtual void SetBottom(int Value) = 0;
    virtual int GetBottom() const = 0;

protected:
    ~IQorVisualComponent() = default;
};

// Root of the non-visual library objects that are not components.
class QOR_EXPORT TQorBaseClass : public TObject {
public:
    TQorBaseClass() = default;
    // Calls NotifierFreed(this) on every registrant, in registration order.
    ~TQorBaseClass() override;

    QString Version() const { return QString::fromUtf16(QorVersion); }

    // Adds GivenClass to the receivers; null and an object already registered are ignored.
    void RegisterForNotification(TQorBaseClass* GivenClass);
    // Removes GivenClass; null and an object not registered are ignored.
    void UnregisterForNotification(TQorBaseClass* GivenClass);

    // Receiver hooks: a notifier this object registered with is being destroyed / has changed.
    virtual void NotifierFreed(TQorBaseClass* Sender);
    virtual void NotifierChanged(TQorBaseClass* Sender);

    // Puts the object back to its default state.
    virtual void Reset();

protected:
    // Calls NotifierChanged(this) on every registrant, in registration order.
    void NotifyChange();

private:
    std::vector<TQorBaseClass*> FNotificationList;
};

// Root of the library's components. Registrants are arbitrary components; those that implement
// IQorComponent are called through it, the others are skipped.
class QOR_EXPORT TQorBaseComponent : public TComponent, public IQorComponent {
public:
    explicit TQorBaseComponent(TComponent* AOwner);
    // Calls NotifierFreed(this) on every registrant, in registration order, before the platform
    // frees owned components and sends removal notices.
    ~TQorBaseComponent() override;

    QString Version() const { return QString::fromUtf16(QorVersion); }

    void RegisterForNotification(TComponent* GivenComponent);
    void UnregisterForNotification(TComponent* GivenComponent);

    void NotifierFreed(TQorBaseComponent* Sender) override;
    void NotifierChanged(TQorBaseComponent* Sender) override;
    QString GetVersion() const override { return Version(); }

    virtual void Reset();

protected:
    void NotifyChange();

private:
    enum TNotice : std::uint8_t { nFreed, nChanged };
    void Notify(TNotice Notice);

    std::vector<TComponent*> FNotificationList;
};

// Root of the settings groups that components publish. OnChange is raised only while the section
// is Active, except by SetActive itself, which notifies in both directions.
class QOR_EXPORT TQorBaseSection : public TPersistent {
public:
    TQorBaseSection() = default;

    bool Active() const { return FActive; }
    virtual void SetActive(bool Value);

    // True when every property holds its default; writing True resets the section (one OnChange),
    // writing False does nothing.
    virtual bool GetAllDefaults() const { return true; }
    virtual void SetAllDefaults(bool Value);
    bool AllDefaults() const { return GetAllDefaults(); }

    // Puts the section back to its defaults. The base does nothing; a concrete section calls it,
    // loads every default and then raises one Changed, not one per property.
    virtual void Reset();

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    // Raises OnChange when the section is Active and a handler is assigned.
    void Changed();

    // The common setter: stores Value and raises Changed unless it equals the current value.
    template <typename T, typename U> void SetProperty(T& Field, U&& Value)
    {
        if (Field == Value)
            return;
        Field = std::forward<U>(Value);
        Changed();
    }

private:
    bool FActive = true;
    TNotifyEvent FOnChange;
};
