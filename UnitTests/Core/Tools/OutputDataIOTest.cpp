/*
 * Writes intensity maps through OutputDataIOFactory, reads them back and compares them bit for
 * bit, then hands the reader and the writer inputs they must refuse and checks the exception text.
 * The tests share the MapFiles fixture, whose temporary directory holds real files for the length
 * of one test. Good files come from the factory itself; damaged ones are made by editing the text
 * or the gzip bytes of a good file and storing them with writeBytes, past the factory. The ending
 * of a file name selects plain text or gzip, so the name given to a case matters as much as its
 * bytes.
 */
#include "OutputDataIOFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

//! A fresh directory per test, removed afterwards.
class MapFiles : public ::testing::Test {
protected:
    MapFiles()
    {
        // mkdtemp overwrites the six X characters in place, so the template must be a writable
        // array and not a pointer to a literal. Assigning the result to m_dir copies the name
        // before the array goes out of scope.
        char tmpl[] = "/tmp/korvane-io-XXXXXX";
        m_dir = mkdtemp(tmpl);
    }
    // Tests leave files, subdirectories and a FIFO behind, so the whole tree is removed at once. A
    // file with mode 0 goes too, because removal depends on the permissions of the directory. The
    // destructor also runs after a failed assertion.
    ~MapFiles() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    void writeBytes(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the next reader sees all the bytes. Binary mode keeps line ends and gzip data unchanged.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // A missing file gives an empty string, just as an empty file does. Taking [0] of that string
    // yields a zero character, so the first-byte checks then fail instead of reading out of
    // bounds.
    std::string readBytes(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Builds 4 x 3 = 12 cells with values that are hard to carry through text. The fixed seed
    // repeats the values from run to run. The exponent steps through -120, -80, -40, 0, 40, 80 and
    // 120 as i % 7 goes from 0 to 6. Cells 0 to 4 are then overwritten with special cases:
    // negative zero, the smallest subnormal, infinity, the largest double, and 0.1, which has no
    // exact binary form. One axis name contains a blank.
    static std::unique_ptr<OutputData<double>> sampleMap()
    {
        std::unique_ptr<OutputData<double>> map(new OutputData<double>());
        map->addAxis("phi_f", 4, -0.3, 0.3);
        map->addAxis("detector y-axis", 3, 0.0, 0.03490658503988659);
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> u(-1e3, 1e3);
        for (size_t i = 0; i < map->getAllocatedSize(); ++i)
            (*map)[i] = u(rng) * std::pow(10.0, static_cast<double>(i % 7) * 40 - 120);
        (*map)[0] = -0.0;
        (*map)[1] = std::numeric_limits<double>::denorm_min();
        (*map)[2] = std::numeric_limits<double>::infinity();
        (*map)[3] = std::numeric_limits<double>::max();
        (*map)[4] = 0.1;
        return map;
    }

    // Compares with memcmp because == would accept -0.0 for 0.0. Rank and sizes are checked with
    // ASSERT before the loops index both maps, so a shorter map is not read past its end. A failed
    // ASSERT leaves just this function; the calling test goes on.
    static void expectSameBits(const OutputData<double>& a, const OutputData<double>& b)
    {
        ASSERT_EQ(a.getRank(), b.getRank());
        for (size_t k = 0; k < a.getRank(); ++k) {
            EXPECT_EQ(a.getAxes()[k]->getName(), b.getAxes()[k]->getName());
            ASSERT_EQ(a.getAxes()[k]->getSize(), b.getAxes()[k]->getSize());
            for (size_t i = 0; i < a.getAxes()[k]->getSize(); ++i) {
                const double x = (*a.getAxes()[k])[i], y = (*b.getAxes()[k])[i];
                EXPECT_EQ(0, std::memcmp(&x, &y, sizeof(double))) << "axis " << k << " value " << i;
            }
        }
        ASSERT_EQ(a.getAllocatedSize(), b.getAllocatedSize());
        for (size_t i = 0; i < a.getAllocatedSize(); ++i)
            EXPECT_EQ(0, std::memcmp(&a[i], &b[i], sizeof(double))) << "value " << i;
    }

    std::string m_dir;
};

// Turns the outcome of a call into text that can be compared: the exception's message, or an empty
// string if nothing was thrown. Tests therefore expect "" for success. An exception not derived
// from std::exception passes through.
std::string messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST_F(MapFiles, RoundTripIsBitForBitInEveryForm)
{
    std::unique_ptr<OutputData<double>> map = sampleMap();
    // The three names cover plain text, the same ending with .gz added, and a different ending
    // with .gz. Each must give back the same bits.
    for (const char* name : {"map.ima", "map.ima.gz", "measured.txt.gz"}) {
        OutputDataIOFactory::writeOutputData(*map, path(name));
        std::unique_ptr<OutputData<double>> back(OutputDataIOFactory::getOutputData(path(name)));
        SCOPED_TRACE(name);
        expectSameBits(*map, *back);
    }
    // The round trip alone would also pass if writer and reader both ignored the ending. The first
    // byte settles it: 0x1f starts a gzip stream, while '#' starts the readable header line.
    EXPECT_EQ(0x1f, static_cast<unsigned char>(readBytes("map.ima.gz")[0]));
    EXPECT_EQ('#', readBytes("map.ima")[0]);

    // With no axes the product of the sizes is empty, so the map still has one cell, and the file
    // must carry it.
    OutputData<double> scalar; // rank 0: one value
    scalar[0] = 42.5;
    OutputDataIOFactory::writeOutputData(scalar, path("scalar.ima"));
    std::unique_ptr<OutputData<double>> back(OutputDataIOFactory::getOutputData(path("scalar.ima")));
    expectSameBits(scalar, *back);

    OutputData<double> nan_map;
    nan_map.addAxis("x", 1, 0, 0);
    // NaN needs its own check: it is unequal to itself, and the test asks just that a NaN comes
    // back, not that its sign and payload bits survive.
    nan_map[0] = std::nan("");
    OutputDataIOFactory::writeOutputData(nan_map, path("nan.ima"));
    back.reset(OutputDataIOFactory::getOutputData(path("nan.ima")));
    EXPECT_TRUE(std::isnan((*back)[0]));
}

TEST_F(MapFiles, WriteReplacesAndLeavesNoPartialFile)
{
    std::unique_ptr<OutputData<double>> map = sampleMap();
    // The target exists beforehand with contents that are not a map, so the read below succeeds
    // only if they were replaced completely.
    writeBytes("map.ima", "old contents");
    OutputDataIOFactory::writeOutputData(*map, path("map.ima"));
    std::unique_ptr<OutputData<double>> back(OutputDataIOFactory::getOutputData(path("map.ima")));
    expectSameBits(*map, *back);
    EXPECT_EQ("", messageOf([&] { delete OutputDataIOFactory::getOutputData(path("map.ima")); }));
    // The shell creates the listing file before it starts ls, so the listing contains its own
    // name. Apart from that only map.ima may remain; a leftover temporary would show up as a
    // further line.
    std::system(("ls '" + m_dir + "' > '" + m_dir + "/listing'").c_str());
    EXPECT_EQ("listing\nmap.ima\n", readBytes("listing"));

    const std::string missing_dir = path("no/such/dir/map.ima");
    try {
        OutputDataIOFactory::writeOutputData(*map, missing_dir);
        FAIL();
    } catch (const Exceptions::FileNotIsOpenException& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find(missing_dir));
    }
    EXPECT_THROW(OutputDataIOFactory::writeOutputData(*map, path("map.png")),
                 Exceptions::FormatErrorException);
    // A cleared map has no store at all, unlike the rank 0 map above, which has one value. There
    // is nothing to write, so it is refused.
    OutputData<double> cleared;
    cleared.clear();
    EXPECT_THROW(OutputDataIOFactory::writeOutputData(cleared, path("c.ima")),
                 Exceptions::LogicErrorException);
    // The axis name stands on its header line in the text form. A line break inside it would split
    // that line, so the writer must refuse the name rather than produce a file that reads back
    // differently.
    OutputData<double> bad_name;
    bad_name.addAxis("two\nlines", 2, 0, 1);
    EXPECT_THROW(OutputDataIOFactory::writeOutputData(bad_name, path("b.ima")),
                 Exceptions::FormatErrorException);
}

// A map that cannot be opened is refused naming the path and what happened, as the system tells it.
TEST_F(MapFiles, OpenFailuresNameThePathAndWhatHappened)
{
    OutputData<double> map;
    map.addAxis("x", 2, 0, 1);
    writeBytes("plain.ima", OutputDataIOFactory::formatOutputData(map));
    writeBytes("locked.ima", OutputDataIOFactory::formatOutputData(map));
    ::chmod(path("locked.ima").c_str(), 0);
    ASSERT_EQ(0, ::mkdir(path("dir.ima").c_str(), 0700));
    const std::string read = "OutputDataIOFactory::getOutputData() -> Error! ";
    const std::string write = "OutputDataIOFactory::writeOutputData() -> Error! ";
    // Each row holds the operation, the file name below the temporary directory and the full
    // message after the prefix. For a missing directory the message names the topmost missing one:
    // for no/such/dir/a.ima that is 'no', not 'no/such/dir'. The same path is tried for reading
    // and for writing where both can fail.
    const struct {
        bool reading;
        std::string name;
        std::string message;
        bool needs_permission_checks;
    } cases[] = {
        {true, "missing.ima.gz",
         "Can't open file '" + path("missing.ima.gz") + "' for reading: No such file or directory", false},
        {true, "no/such/dir/a.ima",
         "Can't open file '" + path("no/such/dir/a.ima") + "' for reading: No such file or directory "
         "(the directory '" + path("no") + "' does not exist)", false},
        {true, "plain.ima/a.ima",
         "Can't open file '" + path("plain.ima/a.ima") + "' for reading: Not a directory", false},
        {true, "dir.ima", "File '" + path("dir.ima") + "' is a directory", false},
        {true, "locked.ima",
         "Can't open file '" + path("locked.ima") + "' for reading: Permission denied", true},
        {false, "no/such/dir/a.ima",
         "Can't open file '" + path("no/such/dir/a.ima") + "' for writing: No such file or directory "
         "(the directory '" + path("no") + "' does not exist)", false},
        {false, "plain.ima/a.ima",
         "Can't open file '" + path("plain.ima/a.ima") + "' for writing: Not a directory", false},
        {false, "dir.ima", "Can't replace file '" + path("dir.ima") + "': Is a directory", false},
    };
    for (const auto& c : cases) {
        if (c.needs_permission_checks && ::geteuid() == 0)
            continue; // the superuser reads any file
        const std::string message = messageOf([&] {
            if (c.reading)
                delete OutputDataIOFactory::getOutputData(path(c.name));
            else
                OutputDataIOFactory::writeOutputData(map, path(c.name));
        });
        // The whole message is compared, not a part of it, so a change of wording or prefix in the
        // factory has to be repeated in the table.
        EXPECT_EQ((c.reading ? read : write) + c.message, message);
    }
}

// Damaged files: each case gives the expected exception, whose message names the file and the
// fault.
struct BadFile {
    const char* label;
    // The ending counts: a name with .gz sends the bytes through decompression, others are read as
    // text.
    const char* name;
    // Makes the damaged contents from the good map in both its forms; a case uses the form it
    // needs and ignores the other.
    std::function<std::string(const std::string& good_text, const std::string& good_gz)> bytes;
    // A part of the expected message, searched for with find, so it need not be the full sentence.
    const char* fault;
    bool format_error; // FormatErrorException, else FileIsBadException
};
// GoogleTest prints a parameter with this operator, so a failing case shows its label instead of a
// dump of the struct's bytes.
std::ostream& operator<<(std::ostream& os, const BadFile& c)
{
    return os << c.label;
}

class DamagedFile : public MapFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DamagedFile, IsRefusedWithItsPathAndFault)
{
    const BadFile& c = GetParam();
    std::unique_ptr<OutputData<double>> map(new OutputData<double>());
    map->addAxis("phi_f", 3, 0, 2);
    map->addAxis("alpha_f", 2, 0, 1);
    // The six values are 0, 0.5, 1, 1.5, 2 and 2.5. The cases edit the text by searching for
    // "1.5", "2.5", "data 6" or the axis names, so changing this map means changing them too.
    for (size_t i = 0; i < map->getAllocatedSize(); ++i)
        (*map)[i] = 0.5 * static_cast<double>(i);
    OutputDataIOFactory::writeOutputData(*map, path("good.ima"));
    OutputDataIOFactory::writeOutputData(*map, path("good.ima.gz"));
    writeBytes(c.name, c.bytes(readBytes("good.ima"), readBytes("good.ima.gz")));

    const std::string file = path(c.name);
    std::string message;
    try {
        // If the read succeeds by mistake, delete frees the map and FAIL reports it. An exception
        // of a third type is not caught here and fails the test through GoogleTest.
        delete OutputDataIOFactory::getOutputData(file);
        FAIL() << "no exception";
    } catch (const Exceptions::FormatErrorException& e) {
        EXPECT_TRUE(c.format_error) << e.what();
        message = e.what();
    } catch (const Exceptions::FileIsBadException& e) {
        EXPECT_FALSE(c.format_error) << e.what();
        message = e.what();
    }
    // The path is looked for with its quotes, so a message that gives just part of the path does
    // not pass.
    EXPECT_NE(std::string::npos, message.find("'" + file + "'")) << message;
    EXPECT_NE(std::string::npos, message.find(c.fault)) << message;
}

namespace {

// Changes the first occurrence only and returns the text unchanged if there is none. In a
// damaged-file case such a miss leaves a good file, which then shows up as "no exception".
std::string replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

// Some faults appear one step later than the edit. With "axis 3 alpha_f" the axis still has two
// coordinates, so the reader takes the word "data" as the third and reports that it is not a
// number. Cutting "2.5" down to "2." leaves a readable number, so only the absent end mark reveals
// the cut. The huge axis must be refused by comparing its size with what is left of the file,
// before values are read for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        BadFile{"empty", "e.ima", [](auto, auto) { return std::string(); }, "is empty", true},
        BadFile{"empty_gz", "e.ima.gz", [](auto, auto) { return std::string(); }, "is empty",
                true},
        BadFile{"not_a_map", "n.ima", [](auto, auto) { return std::string("hello\n"); },
                "not an intensity map", true},
        BadFile{"truncated_values", "t.ima",
                [](const std::string& t, auto) { return t.substr(0, t.size() - 10); },
                "truncated file", true},
        BadFile{"cut_in_last_number", "c.ima",
                [](const std::string& t, auto) { return replace(t, "2.5\nend\n", "2."); },
                "end mark", true},
        BadFile{"header_disagrees", "h.ima",
                [](const std::string& t, auto) { return replace(t, "data 6", "data 8"); },
                "declares 8 values, but its axes make 6", true},
        BadFile{"axis_too_long", "a.ima",
                [](const std::string& t, auto) { return replace(t, "axis 2 alpha_f", "axis 3 alpha_f"); },
                "not a number", true},
        BadFile{"extra_value", "x.ima",
                [](const std::string& t, auto) { return replace(t, "\nend", " 7\nend"); },
                "more values than the 6", true},
        BadFile{"not_a_number", "nn.ima",
                [](const std::string& t, auto) { return replace(t, "1.5", "1.5x"); },
                "'1.5x' is not a number", true},
        BadFile{"out_of_range", "r.ima",
                [](const std::string& t, auto) { return replace(t, "1.5", "1e999"); },
                "out of the range", true},
        BadFile{"bad_rank", "k.ima",
                [](const std::string& t, auto) { return replace(t, "rank 2", "rank -2"); },
                "not a non-negative whole number", true},
        BadFile{"huge_axis", "g.ima",
                [](const std::string& t, auto) { return replace(t, "axis 3", "axis 2000000000"); },
                "larger than the rest of the file", true},
        BadFile{"zero_axis", "z.ima",
                [](const std::string& t, auto) { return replace(t, "axis 3", "axis 0"); },
                "is 0", true},
        BadFile{"duplicate_axis", "d.ima",
                [](const std::string& t, auto) { return replace(t, "alpha_f", "phi_f"); },
                "two axes are named 'phi_f'", true},
        BadFile{"trailing_text", "tt.ima", [](const std::string& t, auto) { return t + "more\n"; },
                "after the end mark", true},
        BadFile{"plain_named_gz", "p.ima.gz", [](const std::string& t, auto) { return t; },
                "not gzip-compressed", false},
        BadFile{"truncated_gz", "tg.ima.gz",
                [](auto, const std::string& g) { return g.substr(0, g.size() / 2); }, "truncated",
                false},
        BadFile{"corrupted_gz", "cg.ima.gz",
                [](auto, const std::string& g) {
                    std::string bad = g;
                    // Starts behind the fixed 10-byte gzip header and stops before the 8-byte
                    // trailer, so the file is still recognised as gzip and the damage lies in the
                    // compressed data. XOR with a nonzero value changes each byte it touches.
                    for (size_t i = 12; i < bad.size() - 8; i += 3)
                        bad[i] = static_cast<char>(bad[i] ^ 0x5a);
                    return bad;
                },
                "damaged gzip stream", false},
        BadFile{"crc_mismatch_gz", "crc.ima.gz",
                [](auto, const std::string& g) {
                    std::string bad = g;
                    // The trailer is four bytes of CRC followed by four bytes of length, so the
                    // sixth byte from the end belongs to the CRC. The data still inflate correctly
                    // and only the checksum comparison can notice.
                    bad[bad.size() - 6] = static_cast<char>(bad[bad.size() - 6] ^ 1);
                    return bad;
                },
                "damaged gzip stream", false},
        BadFile{"garbage_after_gz", "ga.ima.gz",
                [](auto, const std::string& g) { return g + "junk"; }, "unexpected data", false},
        BadFile{"unknown_ending", "map.dat", [](const std::string& t, auto) { return t; },
                "unknown ending", true}));

// A fault is reported on its own line, counted from 1: on the first line, a middle one, and the
// last one with or without its line end; in a compressed file the same.
TEST_F(MapFiles, FaultsNameTheirLine)
{
    const std::string good = "# Korvane intensity map\nrank 1\naxis 2 x\n0 1\ndata 2\n5 6\nend\n";
    const struct {
        std::string text;
        std::string fault; // "line <n>: <what>"
    } cases[] = {
        {"hello\nrank 1\n", "line 1: not an intensity map"},
        {"# Korvane intensity map", "line 1: the file ends where 'rank' was expected"},
        {replace(good, "rank 1", "rank x"), "line 2: the rank 'x' is not"},
        {replace(good, "\n0 1\n", "\n0 one\n"), "line 4: value 1 of axis 'x' 'one' is not a number"},
        {replace(good, "axis 2 x\n0 1", "axis 2 x\n\n\n0 one"), "line 6: value 1 of axis 'x' 'one'"},
        {replace(good, "axis 2 x", "axis 2 x\naxis"), "line 4: value 0 of axis 'x' 'axis' is not a number"},
        {replace(good, "5 6", "5 six"), "line 6: value 1 'six' is not a number"},
        {replace(good, "\nend\n", "\nend"), ""}, // sound without the final line end
        {replace(good, "\nend\n", "\nfin"), "line 7: more values than the 2"},
        {replace(good, "\nend\n", "\nfin\n"), "line 7: more values than the 2"},
        {replace(good, "5 6\nend\n", "5"), "line 6: the file ends where value 1 was expected"},
        {replace(good, "5 6\nend\n", "5 6\n"), "line 6: the file ends where the end mark"},
        {replace(good, "5 6\nend\n", "5 6\n\n\n"), "line 8: the file ends where the end mark"},
        {good + "\nmore", "line 9: unexpected text 'more' after the end mark"},
    };
    for (const auto& c : cases)
        for (const std::string name : {"map.ima", "map.ima.gz"}) {
            const std::string file = path(name);
            std::string bytes = c.text;
            if (name == "map.ima.gz") {
                // The gzip program does the compression, because the factory could not write such
                // faulty text. Option -n leaves the name and time out of the header.
                writeBytes("z", c.text);
                ASSERT_EQ(0, std::system(("gzip -c -n '" + path("z") + "' > '" + file + "'").c_str()));
                bytes = readBytes(name);
            }
            writeBytes(name, bytes);
            const std::string message =
                messageOf([&] { delete OutputDataIOFactory::getOutputData(file); });
            // An empty fault marks text that must be accepted; an empty string would be found in
            // whatever message came, so it needs the exact comparison.
            if (c.fault.empty())
                EXPECT_EQ("", message) << c.text;
            else
                EXPECT_NE(std::string::npos, message.find("File '" + file + "', " + c.fault))
                    << c.text << "\n" << message;
        }
}

TEST_F(MapFiles, ConcatenatedGzipMembersAndCrlfLinesRead)
{
    OutputData<double> map;
    // The blank in the name shows that a name extends to the end of its line. With CRLF line ends
    // the carriage return must not become part of it.
    map.addAxis("x y", 2, 0, 1);
    map[1] = 3.25;
    const std::string text = OutputDataIOFactory::formatOutputData(map);
    std::string crlf;
    for (char c : text)
        crlf += (c == '\n') ? std::string("\r\n") : std::string(1, c);
    writeBytes("crlf.ima", crlf);
    std::unique_ptr<OutputData<double>> back(OutputDataIOFactory::getOutputData(path("crlf.ima")));
    EXPECT_EQ("x y", back->getAxes()[0]->getName());
    EXPECT_EQ(3.25, (*back)[1]);

    // Two gzip members, split inside the text, read as one file.
    const size_t half = text.size() / 2;
    OutputDataIOFactory::writeOutputData(map, path("whole.ima.gz"));
    std::unique_ptr<OutputData<double>> whole(
        OutputDataIOFactory::getOutputData(path("whole.ima.gz")));
    EXPECT_EQ(3.25, (*whole)[1]);
    // printf '%s' passes the text on without interpreting it, and >> appends the second member to
    // the first. The cut at half the length ignores line and number borders, so the reader has to
    // join the members before it parses.
    std::system(("printf '%s' '" + text.substr(0, half) + "' | gzip > '" + path("two.ima.gz")
                 + "' && printf '%s' '" + text.substr(half) + "' | gzip >> '"
                 + path("two.ima.gz") + "'")
                    .c_str());
    back.reset(OutputDataIOFactory::getOutputData(path("two.ima.gz")));
    EXPECT_EQ(3.25, (*back)[1]);
}

TEST_F(MapFiles, GzipThatInflatesFarBeyondItsDeclaredValuesIsRefused)
{
    OutputData<double> map;
    map.addAxis("x", 2, 0, 1);
    std::string text = OutputDataIOFactory::formatOutputData(map);
    // A small compressed file whose blanks inflate to 8 MB around two declared values.
    writeBytes("bomb.ima", replace(text, "end\n", std::string(8 << 20, ' ') + "end\n"));
    // Without -c, gzip replaces bomb.ima by bomb.ima.gz, the name read next. The 8 << 20 = 8388608
    // blanks compress to very little, so the size of the file on disk gives no warning and the
    // limit has to apply while inflating.
    ASSERT_EQ(0, std::system(("gzip -1 -n '" + path("bomb.ima") + "'").c_str()));
    const std::string message =
        messageOf([&] { delete OutputDataIOFactory::getOutputData(path("bomb.ima.gz")); });
    EXPECT_NE(std::string::npos, message.find("'" + path("bomb.ima.gz") + "'")) << message;
    EXPECT_NE(std::string::npos, message.find("decompresses to more bytes")) << message;
}

TEST_F(MapFiles, FifoOrDirectoryInPlaceOfAMapIsRefusedWithoutBlocking)
{
    // Opening a FIFO for reading normally waits until a writer opens it, and here none does. A
    // reader that opened it in the plain way would hang this test instead of failing it.
    ASSERT_EQ(0, ::mkfifo(path("fifo.ima").c_str(), 0600));
    ASSERT_EQ(0, ::mkdir(path("dir.ima").c_str(), 0700));
    for (const auto& [name, fault] : {std::pair<std::string, std::string>{"fifo.ima", "not a regular file"},
                                      {"dir.ima", "is a directory"}}) {
        const std::string message =
            messageOf([&] { delete OutputDataIOFactory::getOutputData(path(name)); });
        EXPECT_NE(std::string::npos, message.find("'" + path(name) + "' is")) << message;
        EXPECT_NE(std::string::npos, message.find(fault)) << message;
    }
}

TEST_F(MapFiles, ThreadsWriteOnePathAndStaleTemporariesAreRemoved)
{
    std::unique_ptr<OutputData<double>> map = sampleMap();
    // A temporary a killed writer left (no process has this id), and one of a live process.
    const std::string stale = "map.ima.part" + std::to_string(std::numeric_limits<int>::max()) + ".a1b2c3";
    // The number in the name is a process id. The parent of the test process is still running, so
    // its temporary must be kept, while the one above must go.
    const std::string live = "map.ima.part" + std::to_string(::getppid()) + ".d4e5f6";
    writeBytes(stale, "half");
    writeBytes(live, "half");
    // One slot per thread, so no lock is needed. A slot that is filled stops further writes by its
    // thread, which keeps the first error.
    std::vector<std::string> errors(8);
    std::vector<std::thread> threads;
    // Eight threads make 20 writes each to the same path. messageOf also keeps an exception from
    // leaving the thread function, which would terminate the program. The map is shared but only
    // read.
    for (size_t t = 0; t < errors.size(); ++t)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 20; ++k)
                if (errors[t].empty())
                    errors[t] = messageOf([&] { OutputDataIOFactory::writeOutputData(*map, path("map.ima")); });
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& error : errors)
        EXPECT_EQ("", error);
    std::unique_ptr<OutputData<double>> back(OutputDataIOFactory::getOutputData(path("map.ima")));
    expectSameBits(*map, *back);
    std::system(("ls '" + m_dir + "' > '" + m_dir + "/listing'").c_str());
    // Map and listing aside, just the live process's temporary is left: the stale one is gone and
    // the 160 writes left none of their own.
    EXPECT_EQ("listing\nmap.ima\n" + live + "\n", readBytes("listing"));
}
