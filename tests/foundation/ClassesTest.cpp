// Change and destruction notices between library objects and components.
#include "Qor.Classes.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Everything a test observes, in the order it happened.
using EventLog = QStringList;

// Only makes the protected NotifyChange callable from the tests.
class Notifier : public TQorBaseClass {
public:
    using TQorBaseClass::NotifyChange;
};

// Each callback is written to a shared log as "<name> freed" or "<name> changed", so one log shows
// the order across several receivers.
class Receiver : public TQorBaseClass {
public:
    Receiver(QString Name, EventLog& Log) : FName(std::move(Name)), FLog(Log) {}
    void NotifierFreed(TQorBaseClass*) override { FLog << FName + QStringLiteral(" freed"); }
    void NotifierChanged(TQorBaseClass*) override { FLog << FName + QStringLiteral(" changed"); }

private:
    QString FName;
    // The log is held by reference, so it must outlive the receiver; each test declares Log first.
    EventLog& FLog;
};

TEST(BaseClass, RegisteringTwiceThenUnregisteringOnceLeavesItUnregistered)
{
    EventLog Log;
    Notifier N;
    Receiver R(u"r"_qs, Log);
    N.RegisterForNotification(&R);
    // A second registration does not add a second entry, as the single "r changed" below shows.
    N.RegisterForNotification(&R);
    N.NotifyChange();
    EXPECT_EQ(Log, EventLog{u"r changed"_qs}) << "registered twice must be told once";

    // One unregister removes the receiver entirely, so registration behaves as membership, not as
    // a count.
    N.UnregisterForNotification(&R);
    N.NotifyChange();
    EXPECT_EQ(Log.size(), 1);
}

TEST(BaseClass, NullAndUnknownReceiversAreIgnored)
{
    EventLog Log;
    Notifier N;
    Receiver R(u"r"_qs, Log);
    // Registering null, unregistering null and unregistering a receiver that was never registered
    // are all ignored and raise nothing.
    N.RegisterForNotification(nullptr);
    N.UnregisterForNotification(nullptr);
    N.UnregisterForNotification(&R);
    N.NotifyChange();
    EXPECT_TRUE(Log.isEmpty());
}

TEST(BaseClass, ReceiversHearChangesAndDestructionInRegistrationOrder)
{
    EventLog Log;
    Receiver A(u"a"_qs, Log), B(u"b"_qs, Log), C(u"c"_qs, Log);
    {
        // N lives only inside this block, so its destruction at the closing brace sends the freed
        // notices after the change notices.
        Notifier N;
        N.RegisterForNotification(&B);
        N.RegisterForNotification(&C);
        // B, C and A are registered in that order, and the log follows it rather than the order of
        // construction.
        N.RegisterForNotification(&A);
        N.NotifyChange();
    }
    EXPECT_EQ(Log, (EventLog{u"b changed"_qs, u"c changed"_qs, u"a changed"_qs, u"b freed"_qs,
                             u"c freed"_qs, u"a freed"_qs}));
}

// A receiver that leaves the list while it is being told must not make the notifier skip or
// revisit anyone, nor touch a receiver that left.
TEST(BaseClass, ReceiverMayUnregisterWhileBeingTold)
{
    EventLog Log;
    Receiver Last(u"last"_qs, Log);
    // Leaver removes itself and another receiver from inside its own change callback, so the
    // notifier's walk has to cope with its list shrinking part-way.
    struct Leaver : Receiver {
        using Receiver::Receiver;
        Notifier* From = nullptr;
        Receiver* AlsoRemove = nullptr;
        void NotifierChanged(TQorBaseClass* Sender) override
        {
            Receiver::NotifierChanged(Sender);
            From->UnregisterForNotification(this);
            From->UnregisterForNotification(AlsoRemove);
        }
    } First(u"first"_qs, Log);
    Receiver Removed(u"removed"_qs, Log);
    // N is declared after the receivers and is therefore destroyed before them, so its freed
    // notices reach receivers that still exist.
    Notifier N; // goes first: receivers outliving their notifier is the intended order
    First.From = &N;
    First.AlsoRemove = &Removed;
    N.RegisterForNotification(&First);
    N.RegisterForNotification(&Removed);
    N.RegisterForNotification(&Last);

    // First hears this notice and removes itself and Removed, so Removed is never told, while Last
    // still is.
    N.NotifyChange();
    // This notice reaches only Last, which gives the three entries expected below.
    N.NotifyChange();
    EXPECT_EQ(Log, (EventLog{u"first changed"_qs, u"last changed"_qs, u"last changed"_qs}));
}

TEST(BaseClass, VersionIsTheLibraryVersion)
{
    // A plain notifier and a component without an owner give the same text, through both Version
    // and GetVersion.
    EXPECT_EQ(Notifier().Version(), u"7.0.0 (Beta 1)"_qs);
    EXPECT_EQ(TQorBaseComponent(nullptr).Version(), u"7.0.0 (Beta 1)"_qs);
    EXPECT_EQ(TQorBaseComponent(nullptr).GetVersion(), u"7.0.0 (Beta 1)"_qs);
}

// Components

// A plain platform component that logs its removal notices and its destruction.
class PlainComponent : public TComponent {
public:
    PlainComponent(TComponent* AOwner, QString Name, EventLog& Log) : TComponent(AOwner), FLog(Log)
    {
        SetName(std::move(Name));
    }
    // The destructor body runs before the base destructor, so "destroyed" is logged before any
    // notice the base sends to others.
    ~PlainComponent() override { FLog << Name() + QStringLiteral(" destroyed"); }

    TComponent* Watched = nullptr;

protected:
    // Only opRemove is logged, and the base Notification is still called for every operation.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (Operation == opRemove) {
            FLog << Name() + QStringLiteral(" removal notice");
            // Clearing Watched when its target goes lets the tests check that the notice arrived,
            // by testing Watched for null.
            if (AComponent == Watched)
                Watched = nullptr;
        }
        TComponent::Notification(AComponent, Operation);
    }

private:
    EventLog& FLog;
};

class QorComponent : public TQorBaseComponent {
public:
    QorComponent(TComponent* AOwner, QString Name, EventLog& Log)
        : TQorBaseComponent(AOwner), FLog(Log)
    {
        SetName(std::move(Name));
    }
    ~QorComponent() override { FLog << Name() + QStringLiteral(" destroyed"); }

    using TQorBaseComponent::NotifyChange;
    void NotifierFreed(TQorBaseComponent*) override { FLog << Name() + QStringLiteral(" freed"); }
    void NotifierChanged(TQorBaseComponent*) override
    {
        FLog << Name() + QStringLiteral(" changed");
    }

private:
    EventLog& FLog;
};

TEST(BaseComponent, RegistrantsHearFirstThenOwnedAreFreedAndRemovalNoticesSent)
{
    EventLog Log;
    QorComponent R1(nullptr, u"r1"_qs, Log), R2(nullptr, u"r2"_qs, Log), R3(nullptr, u"r3"_qs, Log);
    PlainComponent Plain(nullptr, u"plain"_qs, Log);
    PlainComponent Watcher(nullptr, u"watcher"_qs, Log);

    // N is created on the heap so that its deletion falls exactly between the change notices and
    // the checks.
    auto* N = new QorComponent(nullptr, u"n"_qs, Log);
    // No pointer to this component is kept, so only N's destruction can free it, as the final
    // "owned destroyed" entry shows.
    new PlainComponent(N, u"owned"_qs, Log);
    N->RegisterForNotification(&R2);
    // Plain gets neither callback, and since it is destroyed only at the end of the test it never
    // appears in the log.
    N->RegisterForNotification(&Plain); // no IQorComponent: skipped without error
    N->RegisterForNotification(&R1);
    N->RegisterForNotification(&R3);
    // Watcher asked only for free notification, so it hears of the removal but not of the change.
    N->FreeNotification(&Watcher);
    Watcher.Watched = N;

    N->NotifyChange();
    delete N;

    // The expected order is: changes in registration order, N's own destructor body, freed notices
    // to registrants in registration order, the removal notice, and last the owned component.
    EXPECT_EQ(Log, (EventLog{u"r2 changed"_qs, u"r1 changed"_qs, u"r3 changed"_qs,
                             u"n destroyed"_qs, u"r2 freed"_qs, u"r1 freed"_qs, u"r3 freed"_qs,
                             u"watcher removal notice"_qs, u"owned destroyed"_qs}));
    EXPECT_EQ(Watcher.Watched, nullptr);
}

TEST(BaseComponent, RegisteringTwiceThenUnregisteringOnceLeavesItUnregistered)
{
    EventLog Log;
    QorComponent N(nullptr, u"n"_qs, Log), R(nullptr, u"r"_qs, Log);
    N.RegisterForNotification(&R);
    N.RegisterForNotification(&R);
    // The null registration is ignored, so the log still holds a single entry.
    N.RegisterForNotification(nullptr);
    N.NotifyChange();
    N.UnregisterForNotification(&R);
    N.NotifyChange();
    EXPECT_EQ(Log, EventLog{u"r changed"_qs});
}

// FreeNotification links both ways: whichever goes first tells the other, and the survivor must
// never call back into the freed one when it goes itself (AddressSanitizer would see that).
TEST(Component, RemovalNoticesWorkInBothDirections)
{
    // Both deletion orders run with fresh objects, so each direction of the two-way link is
    // checked.
    for (const bool FirstGoesFirst : {true, false}) {
        SCOPED_TRACE(FirstGoesFirst ? "first destroyed first" : "second destroyed first");
        EventLog Log;
        auto* First = new PlainComponent(nullptr, u"first"_qs, Log);
        auto* Second = new PlainComponent(nullptr, u"second"_qs, Log);
        First->FreeNotification(Second);
        // Asking twice must not produce two notices: the expected log has a single removal notice.
        First->FreeNotification(Second);
        First->Watched = Second;
        Second->Watched = First;

        PlainComponent* Gone = FirstGoesFirst ? First : Second;
        PlainComponent* Survivor = FirstGoesFirst ? Second : First;
        // The names are copied before deletion because Gone cannot be read afterwards.
        const QString GoneName = Gone->Name(), SurvivorName = Survivor->Name();
        delete Gone;
        // The removal notice cleared the survivor's pointer to the deleted component.
        EXPECT_EQ(Survivor->Watched, nullptr);
        delete Survivor;
        // The survivor's own deletion adds only "destroyed", so it sends nothing to the component
        // that is already freed.
        EXPECT_EQ(Log, (EventLog{GoneName + QStringLiteral(" destroyed"),
                                 SurvivorName + QStringLiteral(" removal notice"),
                                 SurvivorName + QStringLiteral(" destroyed")}));
    }
}

TEST(Component, RemovedFreeNotificationSendsNothing)
{
    EventLog Log;
    PlainComponent A(nullptr, u"a"_qs, Log);
    {
        PlainComponent B(nullptr, u"b"_qs, Log);
        // B is asked to tell A of its removal and A then withdraws from that, so B's destruction
        // at the end of the block logs only B.
        B.FreeNotification(&A);
        A.RemoveFreeNotification(&B);
    }
    EXPECT_EQ(Log, EventLog{u"b destroyed"_qs});
}

TEST(Component, OwnerFreesWhatItOwnsAndForgetsWhatIsFreedFirst)
{
    EventLog Log;
    auto* Owner = new PlainComponent(nullptr, u"owner"_qs, Log);
    auto* A = new PlainComponent(Owner, u"a"_qs, Log);
    new PlainComponent(Owner, u"b"_qs, Log);
    auto* C = new PlainComponent(Owner, u"c"_qs, Log);
    ASSERT_EQ(Owner->ComponentCount(), 3);
    EXPECT_EQ(A->Owner(), Owner);

    // Deleting an owned component notifies the owner and the siblings that remain, in the order
    // owner, a, b.
    delete C; // the owner and its other components hear of it
    EXPECT_EQ(Owner->ComponentCount(), 2);
    EXPECT_EQ(Log, (EventLog{u"c destroyed"_qs, u"owner removal notice"_qs, u"a removal notice"_qs,
                             u"b removal notice"_qs}));
    Log.clear();

    delete Owner;
    // The owner's own destructor body logs first, then the owned components go from last to first,
    // b before a.
    EXPECT_EQ(Log, (EventLog{u"owner destroyed"_qs, u"b destroyed"_qs, u"a destroyed"_qs}));
}

TEST(Component, InsertComponentMovesOwnership)
{
    EventLog Log;
    PlainComponent First(nullptr, u"first"_qs, Log);
    PlainComponent Second(nullptr, u"second"_qs, Log);
    auto* Child = new PlainComponent(&First, u"child"_qs, Log);
    // InsertComponent takes Child away from First: First's count falls to zero and Child's Owner
    // becomes Second.
    Second.InsertComponent(Child);
    EXPECT_EQ(First.ComponentCount(), 0);
    ASSERT_EQ(Second.ComponentCount(), 1);
    EXPECT_EQ(Second.Components(0), Child);
    EXPECT_EQ(Child->Owner(), &Second);
}

TEST(Component, LoadingStateEndsWithLoaded)
{
    // A new component is not loading; Loading sets the state and Loaded clears it.
    TComponent C(nullptr);
    EXPECT_FALSE(C.InState(csLoading));
    C.Loading();
    EXPECT_TRUE(C.InState(csLoading));
    C.Loaded();
    EXPECT_FALSE(C.InState(csLoading));
}

} // namespace
