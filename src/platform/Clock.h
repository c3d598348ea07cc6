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

class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime t = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))) : time(t) {}
    QDateTime time;
    QDateTime now() const override { return time; }
};

// The program-wide clock: the system clock unless a test installed another.
const Clock& appClock();
void setClock(const Clock* clock);

} // namespace radovaru
