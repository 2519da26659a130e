// Dates and times.
#include "TDatime.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(TDatimeTest, SqlStringHasNineteenCharactersWithTwoDigitFields)
{
    TDatime fixed(2025, 1, 2, 3, 4, 5);
    EXPECT_STREQ(fixed.AsSQLString(), "2025-01-02 03:04:05");
    TDatime now;
    std::string s = now.AsSQLString();
    // Fourteen digits and five separators make 19 characters.
    EXPECT_EQ(s.size(), 19u);
    EXPECT_TRUE(std::regex_match(s, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})"))) << s;
}

TEST(TDatimeTest, DateAndTimeNumbers)
{
    // Both numbers are packed decimal fields: 2024 * 10000 + 2 * 100 + 29 for the date, and hours,
    // minutes and seconds in the same way.
    TDatime d(20240229, 235959);
    EXPECT_EQ(d.GetYear(), 2024);
    EXPECT_EQ(d.GetMonth(), 2);
    EXPECT_EQ(d.GetDay(), 29);
    EXPECT_EQ(d.GetDate(), 20240229);
    EXPECT_EQ(d.GetTime(), 235959);
    // Days count from Monday as 1.
    EXPECT_EQ(d.GetDayOfWeek(), 4); // a Thursday
    EXPECT_STREQ(d.AsString(), "Thu Feb 29 23:59:59 2024");
    TDatime back;
    // Convert() packs the moment into one number, and Set() must restore it to the second.
    back.Set(d.Convert());
    EXPECT_STREQ(back.AsSQLString(), d.AsSQLString());
}
