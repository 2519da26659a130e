// Dates and times.
#include "TDatime.h"

#include <cstdio>
#include <ctime>

// Holds a date and time as six plain fields and converts them to and from packed integers, Unix
// time and text. The setters store what they are given without range checks, apart from completing
// two-digit years. Weekday and Unix time are worked out on demand through a temporary std::tm.
// Both text forms share one buffer in the object, so a returned string lasts until the next such
// call on it.
TDatime::TDatime()
{
    Set();
}

TDatime::TDatime(Int_t date, Int_t time)
{
    Set(date, time);
}

TDatime::TDatime(Int_t year, Int_t month, Int_t day, Int_t hour, Int_t min, Int_t sec)
{
    Set(year, month, day, hour, min, sec);
}

void TDatime::SetFromTm(const std::tm& t)
{
    // std::tm counts years from 1900 and months from 0; Convert and GetDayOfWeek undo the same
    // shifts.
    fYear = t.tm_year + 1900;
    fMonth = t.tm_mon + 1;
    fDay = t.tm_mday;
    fHour = t.tm_hour;
    fMinute = t.tm_min;
    fSecond = t.tm_sec;
}

void TDatime::Set()
{
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    SetFromTm(t);
}

void TDatime::Set(Int_t date, Int_t time)
{
    // The decimal digits are split in pairs: 20240315 gives 2024, 3, 15 and 93005 gives 9:30:05. A
    // date of 950101 has year 95, which the six-field Set turns into 1995.
    Set(date / 10000, (date % 10000) / 100, date % 100, time / 10000, (time % 10000) / 100, time % 100);
}

void TDatime::Set(Int_t year, Int_t month, Int_t day, Int_t hour, Int_t min, Int_t sec)
{
    // Two-digit years as ROOT reads them: 0..69 after 2000, 70..99 in the 1900s.
    if (year < 70)
        year += 2000;
    else if (year < 100)
        year += 1900;
    fYear = year;
    fMonth = month;
    fDay = day;
    fHour = hour;
    fMinute = min;
    fSecond = sec;
}

void TDatime::Set(UInt_t tloc, Bool_t)
{
    std::time_t t = static_cast<std::time_t>(tloc);
    std::tm tm{};
    localtime_r(&t, &tm);
    SetFromTm(tm);
}

UInt_t TDatime::Convert(Bool_t toGMT) const
{
    std::tm t{};
    t.tm_year = fYear - 1900;
    t.tm_mon = fMonth - 1;
    t.tm_mday = fDay;
    t.tm_hour = fHour;
    t.tm_min = fMinute;
    t.tm_sec = fSecond;
    // A negative value lets mktime decide whether summer time applies to this date.
    t.tm_isdst = -1;
    // timegm reads the fields as UTC and mktime reads them as local time; no field is changed.
    std::time_t tt = toGMT ? timegm(&t) : std::mktime(&t);
    return static_cast<UInt_t>(tt);
}

Int_t TDatime::GetDayOfWeek() const
{
    std::tm t{};
    t.tm_year = fYear - 1900;
    t.tm_mon = fMonth - 1;
    t.tm_mday = fDay;
    // Noon leaves room for a summer-time shift without moving into another day. mktime then fills
    // in tm_wday.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);
    return t.tm_wday == 0 ? 7 : t.tm_wday; // 1 = Monday ... 7 = Sunday
}

const char* TDatime::AsSQLString() const
{
    std::snprintf(fBuffer, sizeof(fBuffer), "%04d-%02d-%02d %02d:%02d:%02d", fYear, fMonth, fDay, fHour, fMinute,
                  fSecond);
    return fBuffer;
}

const char* TDatime::AsString() const
{
    static const char* days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Int_t dow = GetDayOfWeek();
    const char* d = (dow >= 1 && dow <= 7) ? days[dow - 1] : "???";
    // An out-of-range month prints as question marks instead of indexing past the table.
    const char* m = (fMonth >= 1 && fMonth <= 12) ? months[fMonth - 1] : "???";
    std::snprintf(fBuffer, sizeof(fBuffer), "%s %s %2d %02d:%02d:%02d %d", d, m, fDay, fHour, fMinute, fSecond, fYear);
    return fBuffer;
}

void TDatime::Print(Option_t*) const
{
    std::printf("Date/Time = %s\n", AsString());
}
