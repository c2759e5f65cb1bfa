// The formatter component: events in order, notification of linked components, the update
// bracket, loading, hand-over of the format settings and destruction.
#include "ChangeCounter.h"
#include "Qor.Formatters.Components.h"
#include "QorTestSupport.h"
#include "RegionalScope.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A component linked to the formatter, as the calculator component is.
class Linked : public TQorBaseComponent {
public:
    // L writes "notified" and "freed" into a log shared with the caller. The fixture passes its
    // own Events list, so notifications and events land in a single ordered list.
    explicit Linked(QStringList& Log) : TQorBaseComponent(nullptr), FLog(Log) {}
    void NotifierChanged(TQorBaseComponent*) override { FLog << QStringLiteral("notified"); }
    void NotifierFreed(TQorBaseComponent*) override { FLog << QStringLiteral("freed"); }

private:
    QStringList& FLog;
};

// The constructor registers L with the formatter and hooks every event so that it logs its own
// name. Each handler also checks that the sender is the formatter itself, so an event relayed with
// a section as its sender would fail.
class FormatterComponent : public testing::Test {
protected:
    FormatterComponent()
    {
        F.RegisterForNotification(&L);
        const auto Log = [this](const char* What) {
            return [this, What](TObject* Sender) {
                EXPECT_EQ(Sender, &F);
                Events << QString::fromLatin1(What);
            };
        };
        F.SetOnFormatSettingsChange(Log("format"));
        F.SetOnNullSettingsChange(Log("null"));
        F.SetOnIntegerSettingsChange(Log("integer"));
        F.SetOnFloatSettingsChange(Log("float"));
        F.SetOnCurrencySettingsChange(Log("currency"));
        F.SetOnPercentSettingsChange(Log("percent"));
        F.SetOnDateSettingsChange(Log("date"));
        F.SetOnChange(Log("change"));
    }
    // L is unregistered in the destructor body, which runs before the members are destroyed.
    // Without this, F's destruction would call NotifierFreed on L; F is declared after L, so it is
    // destroyed first.
    ~FormatterComponent() override { F.UnregisterForNotification(&L); }

    KnownRegionalSettings Regional;
    QStringList Events;
    Linked L{Events};
    TQorFormatter F{nullptr};
};

// For each section change the order is fixed: linked components are notified first, then the
// section's own event is raised, then OnChange. Two changes give two such triples, one after the
// other.
TEST_F(FormatterComponent, SectionChangeNotifiesThenRaisesItsEventThenOnChange)
{
    F.FloatSettings()->SetDecimalPlaces(2);
    EXPECT_EQ(Events, (QStringList{u"notified"_qs, u"float"_qs, u"change"_qs}));
    EXPECT_EQ(F.DoubleToStr(1.5), u"1.50");

    Events.clear();
    F.NullSettings()->SetNullStr(QStringLiteral("-"));
    F.PercentSettings()->SetDecimalPlaces(0);
    EXPECT_EQ(Events, (QStringList{u"notified"_qs, u"null"_qs, u"change"_qs, u"notified"_qs,
                                   u"percent"_qs, u"change"_qs}));
}

// The data formatters share one format settings object, so a single change reaches all of them.
// Currency{15000} reads as 1.5: the scaled value holds four decimal places. The shared record also
// makes the sections' CustomSettings equal the component's record.
TEST_F(FormatterComponent, FormatSettingsReachEveryFormatterAtOnce)
{
    F.FormatSettings()->SetUseRegional(false);
    F.FormatSettings()->SetDecimalSeparator(u',');
    F.FormatSettings()->SetThousandSeparator(u'.');

    EXPECT_EQ(F.DoubleToStr(1.5, 1), u"1,5");
    EXPECT_EQ(F.ExtendedToSciStr(1234.5L, 1), u"1,2E+3");
    EXPECT_EQ(F.CurrencyToStr(Currency{15000}), u"$1,50");
    EXPECT_EQ(F.PercentToStr(0.015), u"1,50%");
    EXPECT_DOUBLE_EQ(F.StrToDouble(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_TRUE(F.FloatSettings()->CustomSettings() == F.FormatSettingsRecord());
    EXPECT_TRUE(F.DateSettings()->CustomSettings() == F.FormatSettingsRecord());
    EXPECT_FALSE(Events.isEmpty());
    EXPECT_EQ(Events.back(), u"change");
}

TEST_F(FormatterComponent, FormatSettingsChangeHandsTheRecordToTheDataSections)
{
    F.FormatSettings()->SetLocaleName(QStringLiteral("de_DE"));
    // The format settings handler notifies first; each data section whose record differed then
    // runs its own handler inside it, before the format settings events are raised.
    const QStringList Expected{
        u"notified"_qs, u"notified"_qs, u"integer"_qs,  u"change"_qs, u"notified"_qs, u"float"_qs,
        u"change"_qs,   u"notified"_qs, u"currency"_qs, u"change"_qs, u"notified"_qs, u"percent"_qs,
        u"change"_qs,   u"notified"_qs, u"date"_qs,     u"change"_qs, u"format"_qs,   u"change"_qs};
    // Five data sections each differed from the German record, so each contributes a notified,
    // section event and change triple. The format and change pair comes last.
    EXPECT_EQ(Events, Expected);
}

// The update bracket nests, and while it is open nothing is logged, yet the changes already take
// effect. The first EndUpdate, although one BeginUpdate is still open, sends a single notification
// and no section or OnChange events. A surplus EndUpdate notifies again.
TEST_F(FormatterComponent, UpdateBracketIsSilentAndEndUpdateNotifiesOnce)
{
    F.BeginUpdate();
    F.BeginUpdate();
    F.FloatSettings()->SetDecimalPlaces(1);
    F.IntegerSettings()->SetShowThousands(true);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(F.DoubleToStr(2), u"2.0") << "changes take effect while silent";
    F.EndUpdate();
    EXPECT_EQ(Events, QStringList{u"notified"_qs});

    Events.clear();
    F.EndUpdate();
    EXPECT_EQ(Events, QStringList{u"notified"_qs}) << "EndUpdate without BeginUpdate";
}

// Between Loading and Loaded, section changes raise nothing. Loaded sends one notification to
// linked components and raises no events.
TEST_F(FormatterComponent, LoadingIsSilentUntilLoaded)
{
    F.Loading();
    F.CurrencySettings()->SetShowCurrencySymbol(false);
    EXPECT_TRUE(Events.isEmpty());
    F.Loaded();
    EXPECT_EQ(Events, QStringList{u"notified"_qs});
}

// A change made on the float formatter directly reaches only that formatter's own registrants. The
// component's events and linked components hear nothing, yet the new option is used at once.
TEST_F(FormatterComponent, DirectFormatterChangesReachOnlyItsRegistrants)
{
    ChangeCounter Engine;
    F.FloatFormatter()->RegisterForNotification(&Engine);
    F.FloatFormatter()->SetTrimTrailingZeroes(true);
    EXPECT_EQ(Engine.Changes, 1);
    EXPECT_TRUE(Events.isEmpty());
    EXPECT_EQ(F.DoubleToStr(2.5), u"2.5");
    F.FloatFormatter()->UnregisterForNotification(&Engine);
}

TEST_F(FormatterComponent, SectionsFormatWithTheComponentRecordWhateverTheirState)
{
    // A record set on a section directly is replaced by the component's provider.
    F.FloatSettings()->SetCustomSettings(LocaleFormatSettings(QStringLiteral("de_DE")));
    // The section's German record is not used: the component's provider supplies the shared
    // regional record, so '.' remains.
    EXPECT_EQ(F.DoubleToStr(1.5, 1), u"1.5");
}

// Destruction notifies registrants with "freed" only. Neither OnChange nor the float section
// handler runs while the formatter is being deleted.
TEST(FormatterComponentLifetime, RegistrantsHearOfDestructionAndNoEventEscapes)
{
    QStringList Log;
    Linked L(Log);
    auto* F = new TQorFormatter(nullptr);
    F->RegisterForNotification(&L);
    F->SetOnChange([&](TObject*) { Log << QStringLiteral("change"); });
    F->SetOnFloatSettingsChange([&](TObject*) { Log << QStringLiteral("float"); });
    delete F;
    EXPECT_EQ(Log, QStringList{u"freed"_qs});
}

TEST(FormatterComponentLifetime, OwnerFreesIt)
{
    TComponent Owner(nullptr);
    // The owner takes the formatter as a component and frees it when the owner is destroyed, so
    // the test does not delete F.
    auto* F = new TQorFormatter(&Owner);
    EXPECT_EQ(F->Owner(), &Owner);
    EXPECT_EQ(Owner.ComponentCount(), 1);
}

} // namespace
