#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Controls.h"
#include "Qor.VCL.Edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---- What every control shares ----

template <typename T> class VisualControl : public testing::Test {
};

using TVisualControls = testing::Types<TQorSpeedButton, TQorSpinButton, TQorBaseEdit>;

class TControlName {
public:
    template <typename T> static std::string GetName(int)
    {
        if constexpr (std::is_same_v<T, TQorSpeedButton>)
            return "SpeedButton";
        else if constexpr (std::is_same_v<T, TQorSpinButton>)
            return "SpinButton";
        else
            return "BaseEdit";
    }
};

TYPED_TEST_SUITE(VisualControl, TVisualControls, TControlName);

// The edges are read from the geometry, never kept aside, so they follow whatever moved or
// resized the control; writing one moves it and keeps its size.
TYPED_TEST(VisualControl, EdgesFollowEveryMoveAndResize)
{
    TypeParam Control;
    IQorVisualComponent& Edges = Control;
    Control.setGeometry(10, 20, 30, 40);
    EXPECT_EQ(Control.Right(), 40);
    EXPECT_EQ(Control.Bottom(), 60);

    Control.resize(50, 45);
    EXPECT_EQ(Edges.GetRight(), 60);
    EXPECT_EQ(Edges.GetBottom(), 65);

    Control.move(5, 6);
    EXPECT_EQ(Control.Right(), 55);
    EXPECT_EQ(Control.Bottom(), 51);

    Edges.SetRight(100);
    Edges.SetBottom(200);
    EXPECT_EQ(Control.geometry(), QRect(50, 155, 50, 45));
}

// A notifier reaches a control through a cross cast from the widget side; the version comes the
// same way.
TYPED_TEST(VisualControl, TheInterfacesAreReachableFromTheWidget)
{
    TypeParam Control;
    QWidget* Widget = &Control;
    auto* Receiver = dynamic_cast<IQorComponent*>(Widget);
    ASSERT_NE(Receiver, nullptr);
    EXPECT_EQ(Receiver->GetVersion(), u"7.0.0 (Beta 1)"_qs);
    EXPECT_EQ(Control.Version(), Receiver->GetVersion());
    EXPECT_NE(dynamic_cast<IQorVisualComponent*>(Widget), nullptr);
}

// ---- Moving a link ----

using TLog = std::vector<std::string>;

class TNotifier : public TQorBaseComponent {
public:
    TNotifier() : TQorBaseComponent(nullptr) {}
    using TQorBaseComponent::NotifyChange;
};

// Logs what reaches it over either channel: the change and destruction notices and the removal
// notice. A notifier that is going away is compared, never called.
class TReceiver : public TComponent, public IQorComponent {
public:
    explicit TReceiver(TLog& Log) : TComponent(nullptr), FLog(Log) {}
    ~TReceiver() override { QorRelink(this, Link, nullptr); }

    void NotifierFreed(TQorBaseComponent* Sender) override { Drop("freed", Sender); }
    void NotifierChanged(TQorBaseComponent* Sender) override
    {
        FLog.push_back("changed " + Sender->Name().toStdString());
    }
    QString GetVersion() const override { return {}; }

    TNotifier* Link = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove)
            Drop("removed", AComponent);
    }

private:
    void Drop(const char* What, const TComponent* Sender)
    {
        const bool Linked = Sender == Link;
        FLog.push_back(std::string(What) + (Linked ? " link" : " other"));
        if (Linked)
            Link = nullptr;
    }

    TLog& FLog;
};

std::unique_ptr<TNotifier> MakeNotifier(const char* Name)
{
    auto Notifier = std::make_unique<TNotifier>();
    Notifier->SetName(QString::fromLatin1(Name));
    return Notifier;
}

// After a move the old notifier reaches the receiver by neither channel, the new one by both.
TEST(Relink, MovingALinkLeavesTheOldNotifierSilent)
{
    TLog Log;
    auto A = MakeNotifier("A");
    auto B = MakeNotifier("B");
    TReceiver Receiver(Log);

    EXPECT_TRUE(QorRelink(&Receiver, Receiver.Link, A.get()));
    EXPECT_FALSE(QorRelink(&Receiver, Receiver.Link, A.get()));
    A->NotifyChange();
    EXPECT_EQ(Log, TLog({"changed A"}));

    EXPECT_TRUE(QorRelink(&Receiver, Receiver.Link, B.get()));
    EXPECT_EQ(Receiver.Link, B.get());
    A->NotifyChange();
    A.reset();
    B->NotifyChange();
    EXPECT_EQ(Log, TLog({"changed A", "changed B"}));

    EXPECT_TRUE(QorRelink(&Receiver, Receiver.Link, nullptr));
    EXPECT_EQ(Receiver.Link, nullptr);
    B->NotifyChange();
    B.reset();
    EXPECT_EQ(Log, TLog({"changed A", "changed B"}));
}

// Linked, the receiver hears the destruction of its notifier by both channels.
TEST(Relink, ALinkedNotifierTellsItsDestruction)
{
    TLog Log;
    auto A = MakeNotifier("A");
    TReceiver Receiver(Log);
    QorRelink(&Receiver, Receiver.Link, A.get());
    A.reset();
    EXPECT_EQ(Log, TLog({"freed link", "removed other"}));
    EXPECT_EQ(Receiver.Link, nullptr);
}

} // namespace
