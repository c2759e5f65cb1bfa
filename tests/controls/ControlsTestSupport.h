// Helpers of the control tests: a shown form around an edit, a repeat clock advanced by hand and
// mouse moves with the left button held.
#pragma once

#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.UICtrls.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

// A shown form with an edit of type TEdit that has the focus, and a second edit to move the focus
// to. UI() links the edit to UI settings of its own on first use.
template <typename TEdit> class EditForm : public testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<QWidget>();
        Edit = new TEdit(Form.get());
        Other = new QLineEdit(Form.get());
        Other->move(0, 50);
        Form->resize(200, 100);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        Edit->setFocus();
    }
    void TearDown() override
    {
        // The edit goes before the components it links to, as on a real form.
        Form.reset();
    }

    void Type(const QString& Text) { QTest::keyClicks(Edit, Text); }
    void Leave() { Other->setFocus(); }
    TQorUICtrl& UI()
    {
        if (!FUI) {
            FUI = std::make_unique<TQorUICtrl>(nullptr);
            Edit->SetUICtrl(FUI.get());
        }
        return *FUI;
    }

    std::unique_ptr<QWidget> Form;
    TEdit* Edit = nullptr;
    QLineEdit* Other = nullptr;
    std::unique_ptr<TQorUICtrl> FUI;
};

// A repeat clock whose time only moves when the test says so.
class TManualClock : public TQorRepeatClock {
public:
    void Start(int Msec, std::function<void()> Tick) override
    {
        FInterval = Msec;
        FTick = std::move(Tick);
        FDue = FNow + Msec;
        FRunning = true;
    }
    void Stop() override
    {
        FRunning = false;
        FTick = nullptr;
    }

    // Moves the time on by Msec, calling the tick at every period that falls due on the way.
    void Advance(std::int64_t Msec)
    {
        const std::int64_t End = FNow + Msec;
        while (FRunning && FDue <= End) {
            FNow = FDue;
            FDue += FInterval;
            auto Tick = FTick;
            Tick();
        }
        FNow = End;
    }

    bool Running() const { return FRunning; }
    int Interval() const { return FInterval; }

private:
    std::int64_t FNow = 0;
    std::int64_t FDue = 0;
    int FInterval = 0;
    bool FRunning = false;
    std::function<void()> FTick;
};

// The pointer moved to Pos of Widget with the left button held down.
inline void DragTo(QWidget* Widget, QPoint Pos)
{
    QMouseEvent Move(QEvent::MouseMove, QPointF(Pos), QPointF(Widget->mapToGlobal(Pos)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &Move);
}
