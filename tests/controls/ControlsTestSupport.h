// Helpers of the control tests: a repeat clock advanced by hand and mouse moves with the left
// button held.
#pragma once

#include "Qor.VCL.Buttons.h"
#include "QorTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdint>
#include <functional>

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
