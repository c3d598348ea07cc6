#pragma once
// The current date and time, behind an interface so that tests fix the day.

#include <QDateTime>

namespace radovaru {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};


// The program-wide clock: the system clock unless a test installed another.
const Clock& appClock();
void setClock(const Clock* clock);

} // namespace radovaru
