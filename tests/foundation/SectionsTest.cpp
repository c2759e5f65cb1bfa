// The rules every settings section follows.
#include "Qor.Classes.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The two properties default to 4 and "x" and are set through SetProperty. The tests show that
// this raises a change only when the value differs and the section is active.
class SampleSection : public TQorBaseSection {
public:
    // The defaults are assigned directly, without Changed, so construction raises no event.
    SampleSection() { LoadDefaults(); }

    int Places() const { return FPlaces; }
    void SetPlaces(int Value) { SetProperty(FPlaces, Value); }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { SetProperty(FCaption, Value); }

    bool GetAllDefaults() const override
    {
        // AllDefaults also needs the base section's own defaults to hold.
        return FPlaces == 4 && FCaption == u"x" && TQorBaseSection::GetAllDefaults();
    }
    void Reset() override
    {
        // The base is reset first, then the own defaults are loaded, then a single Changed covers
        // the whole reset.
        TQorBaseSection::Reset();
        LoadDefaults();
        Changed();
    }

private:
    void LoadDefaults()
    {
        FPlaces = 4;
        FCaption = QStringLiteral("x");
    }
    int FPlaces;
    QString FCaption;
};

class Section : public testing::Test {
protected:
    void SetUp() override
    {
        // Every event must come from S, and Events counts them.
        S.SetOnChange([this](TObject* Sender) {
            EXPECT_EQ(Sender, &S);
            ++Events;
        });
    }
    SampleSection S;
    int Events = 0;
};

TEST_F(Section, StartsActiveWithDefaultsAndRaisesNothing)
{
    EXPECT_TRUE(S.Active());
    EXPECT_TRUE(S.AllDefaults());
    EXPECT_EQ(Events, 0);
}

TEST_F(Section, SettingTheCurrentValueRaisesNothing)
{
    S.SetPlaces(4);
    S.SetCaption(QStringLiteral("x"));
    EXPECT_EQ(Events, 0);
    S.SetPlaces(6);
    EXPECT_EQ(Events, 1);
    EXPECT_FALSE(S.AllDefaults());
}

TEST_F(Section, InactiveSectionStoresSilently)
{
    S.SetActive(false);
    EXPECT_EQ(Events, 1) << "switching Active off notifies";
    S.SetPlaces(7);
    S.SetCaption(QStringLiteral("y"));
    EXPECT_EQ(S.Places(), 7);
    EXPECT_EQ(Events, 1);
    // Switching Active off a second time raises nothing.
    S.SetActive(false);
    EXPECT_EQ(Events, 1);
    S.SetActive(true);
    EXPECT_EQ(Events, 2) << "switching Active on notifies";
}

TEST_F(Section, AllDefaultsTrueResetsWithExactlyOneEvent)
{
    S.SetPlaces(9);
    S.SetCaption(QStringLiteral("changed"));
    Events = 0;

    // Passing false leaves the values alone and raises nothing.
    S.SetAllDefaults(false);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(S.Places(), 9);

    S.SetAllDefaults(true);
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(S.Places(), 4);
    EXPECT_EQ(S.Caption(), u"x");
    EXPECT_TRUE(S.AllDefaults());
}

TEST_F(Section, ResetOfAnInactiveSectionRaisesNothing)
{
    S.SetActive(false);
    Events = 0;
    S.SetPlaces(1);
    // On an inactive section the reset restores the values without an event, so Changed stays
    // silent here.
    S.SetAllDefaults(true);
    EXPECT_EQ(S.Places(), 4);
    EXPECT_EQ(Events, 0);
}

} // namespace
