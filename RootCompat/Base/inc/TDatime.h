// A date and time to the second in local time, as ROOT's TDatime: the current time by default,
// printed by AsSQLString as "YYYY-MM-DD HH:MM:SS" (19 characters).
#ifndef ROOTCOMPAT_TDATIME_H
#define ROOTCOMPAT_TDATIME_H

#include "Rtypes.h"

#include <ctime>

class TDatime {
public:
    // Now, local time.
    TDatime();
    // date as yyyymmdd, time as hhmmss.
    TDatime(Int_t date, Int_t time);
    TDatime(Int_t year, Int_t month, Int_t day, Int_t hour, Int_t min, Int_t sec);
    virtual ~TDatime() = default;

    // "Tue Jan 14 10:05:03 2025"
    const char* AsString() const;
    // "2025-01-14 10:05:03"
    const char* AsSQLString() const;
    UInt_t Convert(Bool_t toGMT = kFALSE) const;
    Int_t GetDate() const { return fYear * 10000 + fMonth * 100 + fDay; }
    Int_t GetTime() const { return fHour * 10000 + fMinute * 100 + fSecond; }
    Int_t GetYear() const { return fYear; }
    Int_t GetMonth() const { return fMonth; }
    Int_t GetDay() const { return fDay; }
    Int_t GetHour() const { return fHour; }
    Int_t GetMinute() const { return fMinute; }
    Int_t GetSecond() const { return fSecond; }
    Int_t GetDayOfWeek() const;
    void Print(Option_t* option = "") const;
    // Now.
    void Set();
    void Set(Int_t date, Int_t time);
    void Set(Int_t year, Int_t month, Int_t day, Int_t hour, Int_t min, Int_t sec);
    void Set(UInt_t tloc, Bool_t dosDate = kFALSE);

private:
    void SetFromTm(const std::tm& t);

    Int_t fYear;
    Int_t fMonth;
    Int_t fDay;
    Int_t fHour;
    Int_t fMinute;
    Int_t fSecond;
    mutable char fBuffer[32];
};

#endif // ROOTCOMPAT_TDATIME_H
