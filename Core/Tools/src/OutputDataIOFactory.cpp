// Reading and writing of intensity maps: the text form, gzip through zlib, and the files.
//
// The text form:
//   # Korvane intensity map
//   rank <R>
//   axis <size> <name>          (R times; the name is the rest of the line, blanks included)
//   <size values>
//   data <number of values>
//   <the values, row-major, one line per run of the last axis>
//   end
// The end mark makes a file cut off inside its last number detectable.
#include "OutputDataIOFactory.h"
#include "Exceptions.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns intensity maps into text and back, packs and unpacks that text as gzip when the file name
// asks for it, and moves the bytes to and from disk. Reading runs from readFile through gunzip, if
// needed, to parseText, which walks the text with a TextCursor and builds the map once the header
// has passed its checks. Writing formats and compresses in memory first, then fills a temporary
// file and renames it over the target. Failures are thrown as exceptions that name the file or the
// fault, and sizes declared in a file are checked against its length before memory is set aside
// for them.
const char* const MAGIC_LINE = "# Korvane intensity map";
// The helpers put one of these two in front of their messages, so an error names the public
// operation it belongs to and not the helper.
const char* const READ_PREFIX = "OutputDataIOFactory::getOutputData() -> Error! ";
const char* const WRITE_PREFIX = "OutputDataIOFactory::writeOutputData() -> Error! ";

enum class FileForm { Plain, Gzip };

bool endsWith(const std::string& text, const std::string& ending)
{
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= ending.size()
           && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The form follows from the name alone and is case-sensitive. The content is not consulted, so
// plain text under a name ending in .ima.gz is refused later by gunzip. The prefix tells whether a
// read or a write failed.
FileForm formOf(const std::string& file_name, const char* prefix)
{
    if (endsWith(file_name, ".ima.gz") || endsWith(file_name, ".txt.gz"))
        return FileForm::Gzip;
    if (endsWith(file_name, ".ima"))
        return FileForm::Plain;
    throw Exceptions::FormatErrorException(std::string(prefix) + "File '" + file_name
                                           + "' has an unknown ending; expected .ima, .ima.gz or "
                                             ".txt.gz");
}

// ---------------------------------------------------------------------------------------------
// gzip

//! No map is decompressed beyond this, whatever its header says.
const size_t MAX_DECOMPRESSED = size_t(1) << 32;

//! Once the text holds its "data <n>" line, the bytes the rest of a sound map can take: the
//! header so far and, per value, a long number with generous blanks around it.
size_t boundFromHeader(const std::string& text)
{
    // The leading line break ties the match to the start of a line, so an axis named "data 5" is
    // not mistaken for the header line.
    const size_t line = text.find("\ndata ");
    if (line == std::string::npos)
        return MAX_DECOMPRESSED;
    const size_t digits = line + 6;
    const size_t end = text.find('\n', digits);
    // The number may still be cut off in the middle at this point, so it is not read before its
    // line end has arrived.
    if (end == std::string::npos)
        return MAX_DECOMPRESSED;
    size_t declared = 0;
    const char* first = text.data() + digits;
    const auto parsed = std::from_chars(first, text.data() + end, declared);
    // The limit of 2^25 values also keeps 128 * declared from overflowing. With "data 100" and its
    // line end at byte 200, the bound is 200 + 4096 + 12800 = 17096 bytes.
    if (parsed.ec != std::errc() || declared > MAX_DECOMPRESSED / 128)
        return MAX_DECOMPRESSED;
    return std::min(MAX_DECOMPRESSED, end + 4096 + 128 * declared);
}

// Unpacks one or more gzip members into a single text. The size limit applies to the joined text,
// so splitting data over many members does not get round it.
std::string gunzip(const std::string& bytes, const std::string& file_name)
{
    auto bad = [&](const std::string& what) {
        return Exceptions::FileIsBadException(std::string(READ_PREFIX) + "File '" + file_name
                                              + "' " + what);
    };
    // The casts matter where char is signed: 0x8b would then compare as a negative number and a
    // sound file would be refused.
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0x1f
        || static_cast<unsigned char>(bytes[1]) != 0x8b)
        throw bad("is not gzip-compressed (no gzip header)");

    // Zeroed because zlib reads the allocator fields on start; null there selects its own
    // allocator.
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip wrapper, with its header and CRC checked by zlib.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw bad("cannot be decompressed: zlib does not start");
    // Created after the start has succeeded, so inflateEnd runs on a valid stream however the
    // function is left.
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, inflateEnd);

    std::string text;
    char buffer[1 << 16];
    size_t consumed = 0;
    for (;;) {
        // avail_in is a 32-bit count, so larger input goes in by pieces of at most 1 GiB. The
        // pointer is set anew on each round from consumed, which moves on by what inflate really
        // took.
        const size_t left = bytes.size() - consumed;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
        stream.avail_in = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        const uInt avail_before = stream.avail_in;
        const int status = inflate(&stream, Z_NO_FLUSH);
        consumed += avail_before - stream.avail_in;
        text.append(buffer, sizeof(buffer) - stream.avail_out);
        // The bound is worked out again after each piece, as the data line may have arrived just
        // now. The text can therefore pass the limit by no more than one buffer before it is
        // refused.
        if (text.size() > boundFromHeader(text))
            throw bad("decompresses to more bytes than the map its header declares can take ("
                      + std::to_string(text.size()) + " bytes and more; damaged or hostile file)");
        if (status == Z_STREAM_END) {
            if (consumed == bytes.size())
                return text;
            // Another gzip member may follow (concatenated files); anything else is damage.
            if (bytes.size() - consumed < 2 || static_cast<unsigned char>(bytes[consumed]) != 0x1f
                || static_cast<unsigned char>(bytes[consumed + 1]) != 0x8b)
                throw bad("has unexpected data after the end of its gzip stream");
            // Prepares the same stream for the next member; the text gathered so far is kept.
            if (inflateReset(&stream) != Z_OK)
                throw bad("cannot be decompressed: zlib reset failed");
            continue;
        }
        // Input that has run out also passes here once. The next round then offers no bytes,
        // inflate can make no progress and answers Z_BUF_ERROR, which is reported below as a
        // truncated file.
        if (status == Z_OK)
            continue;
        if (status == Z_BUF_ERROR && consumed == bytes.size())
            throw bad("is truncated: its gzip stream is cut off");
        if (status == Z_MEM_ERROR)
            throw bad("cannot be decompressed: out of memory");
        throw bad(std::string("has a damaged gzip stream: ") + (stream.msg ? stream.msg : "error"));
    }
}

// Compresses the whole text into one gzip member, in memory.
std::string gzip(const std::string& text, const std::string& file_name)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY)
        != Z_OK)
        throw Exceptions::FileIsBadException(std::string(WRITE_PREFIX) + "Cannot compress '"
                                             + file_name + "': zlib does not start");
    std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&stream, deflateEnd);
    std::string result;
    char buffer[1 << 16];
    size_t consumed = 0;
    int status = Z_OK;
    do {
        const size_t left = text.size() - consumed;
        const uInt chunk = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data() + consumed));
        stream.avail_in = chunk;
        // Z_FINISH goes with the last piece. A text of 2.5 GiB is fed as 1, 1 and 0.5 GiB, and
        // just the third call finishes the stream. An empty text finishes at once.
        const int flush = (chunk == left) ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means that deflate may hold more, so it is called again before new
        // input is offered. Space left over shows that it has nothing pending.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof(buffer);
            status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR)
                throw Exceptions::FileIsBadException(std::string(WRITE_PREFIX) + "Cannot compress '"
                                                     + file_name + "'");
            result.append(buffer, sizeof(buffer) - stream.avail_out);
        } while (stream.avail_out == 0);
        consumed += chunk - stream.avail_in;
    } while (status != Z_STREAM_END);
    return result;
}

// ---------------------------------------------------------------------------------------------
// the text form

void appendNumber(std::string& out, double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough and
    // the error code needs no test.
    char buffer[64];
    // Shortest representation that reads back to the same double.
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, r.ptr);
}

//! Walks the text, counting lines, and fails with the file name and the line.
class TextCursor {
public:
    // Keeps references and copies nothing, so both strings must outlive the cursor.
    TextCursor(const std::string& text, const std::string& file_name)
        : m_text(text), m_file_name(file_name)
    {
    }

    //! Fails naming the line of the last token or line read; at the end of the text, the last
    //! line of the file.
    [[noreturn]] void fail(const std::string& what) const
    {
        std::ostringstream msg;
        msg << READ_PREFIX << "File '" << m_file_name << "', line " << m_fault_line << ": " << what;
        throw Exceptions::FormatErrorException(msg.str());
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    size_t bytesLeft() const { return m_text.size() - m_pos; }

    // Line breaks count as blanks here, so numbers may be spread over lines in whatever way. This
    // and restOfLine are the two places that move the line counter.
    void skipSpace()
    {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '\n')
                ++m_line;
            else if (c != ' ' && c != '\t' && c != '\r')
                break;
            ++m_pos;
        }
    }

    //! The rest of the current line (without its line end), and on to the next line.
    std::string restOfLine()
    {
        m_fault_line = m_line;
        const size_t end = m_text.find('\n', m_pos);
        const size_t stop = (end == std::string::npos) ? m_text.size() : end;
        std::string line = m_text.substr(m_pos, stop - m_pos);
        // Accepts files with CR LF line ends. One carriage return is dropped; others stay in the
        // line for the caller to judge.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_pos = stop;
        if (end != std::string::npos) {
            ++m_pos;
            ++m_line;
        }
        return line;
    }

    //! The next run of non-blank characters, or a failure naming what was expected.
    std::string token(const std::string& expected)
    {
        skipSpace();
        if (atEnd()) {
            // the line the text ends on: the one before a final line end
            m_fault_line = (!m_text.empty() && m_text.back() == '\n' && m_line > 1) ? m_line - 1 : m_line;
            fail("the file ends where " + expected + " was expected (truncated file?)");
        }
        m_fault_line = m_line;
        // skipSpace has stopped on a character that is not blank, so the token has at least one
        // character. The position ends right behind it, which lets parseText look at the separator
        // before an axis name.
        const size_t start = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                break;
            ++m_pos;
        }
        return m_text.substr(start, m_pos - start);
    }

    // The whole token must match, so "ranks" does not pass for "rank".
    void keyword(const char* word)
    {
        const std::string found = token(std::string("'") + word + "'");
        if (found != word)
            fail(std::string("expected '") + word + "', found '" + shorten(found) + "'");
    }

    // Reads an unsigned whole number. from_chars takes no sign and skips no blanks, so "-1" and
    // "+3" fail as not being numbers.
    size_t count(const std::string& what)
    {
        const std::string found = token(what);
        size_t value = 0;
        const char* first = found.data();
        const char* last = found.data() + found.size();
        const std::from_chars_result r = std::from_chars(first, last, value);
        if (r.ec == std::errc::result_out_of_range)
            fail(what + " '" + shorten(found) + "' is too large");
        // The second test refuses tokens that merely begin with digits: "12x" and "1.5" stop the
        // parser before the end.
        if (r.ec != std::errc() || r.ptr != last)
            fail(what + " '" + shorten(found) + "' is not a non-negative whole number");
        return value;
    }

    // from_chars does not depend on the locale, so the decimal point is a point everywhere, as in
    // the numbers that appendNumber writes.
    double number(const std::string& what)
    {
        const std::string found = token(what);
        double value = 0;
        const char* first = found.data();
        const char* last = found.data() + found.size();
        const std::from_chars_result r = std::from_chars(first, last, value);
        if (r.ec == std::errc::result_out_of_range)
            fail(what + " '" + shorten(found) + "' is out of the range of double");
        if (r.ec != std::errc() || r.ptr != last)
            fail(what + " '" + shorten(found) + "' is not a number");
        return value;
    }

    // The null character at the end lets callers compare without asking atEnd first.
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    // Does not count lines, so it must not be used to step over a line break.
    void advance() { ++m_pos; }

    // Makes file content fit for a message: at most 40 characters, with control characters shown
    // as question marks so that the message stays on one line. A text of 50 characters becomes its
    // first 40 and three dots.
    static std::string shorten(const std::string& text)
    {
        std::string result;
        for (char c : text.substr(0, 40))
            result += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
        return text.size() > 40 ? result + "..." : result;
    }

private:
    const std::string& m_text;
    const std::string& m_file_name;
    size_t m_pos = 0;
    size_t m_line = 1;       // the line of the position
    size_t m_fault_line = 1; // the line of the last token or line read
};

// Checks the header step by step and allocates the map after the declared sizes have proved
// consistent. Every failure goes through the cursor, which adds the file and the line. The caller
// owns the result.
OutputData<double>* parseText(const std::string& text, const std::string& file_name)
{
    TextCursor cursor(text, file_name);
    if (text.empty())
        cursor.fail("the file is empty");
    if (cursor.restOfLine() != MAGIC_LINE)
        cursor.fail(std::string("not an intensity map: the first line is not '") + MAGIC_LINE
                    + "'");

    cursor.keyword("rank");
    const size_t rank = cursor.count("the rank");

    std::vector<AxisDouble> axes;
    // Starts at 1, the number of values of a map without axes.
    size_t total = 1;
    // The rank needs no limit of its own: nothing is reserved for it, and a rank that is too large
    // fails at the first line that does not start with "axis".
    for (size_t i = 0; i < rank; ++i) {
        cursor.keyword("axis");
        std::ostringstream what;
        what << "the size of axis " << i;
        const size_t size = cursor.count(what.str());
        if (size == 0)
            cursor.fail(what.str() + " is 0; an axis has at least one value");
        // Sizes and coordinates are handled as int elsewhere, so a larger axis could not be
        // addressed.
        if (size > static_cast<size_t>(INT_MAX))
            cursor.fail(what.str() + " is too large");
        // Each value takes at least one character and one separator: a size the rest of the
        // file cannot hold is refused before anything is reserved for it.
        if (size > cursor.bytesLeft() / 2 + 1)
            cursor.fail(what.str() + " is larger than the rest of the file can hold");
        // After the count the cursor stands right behind the digits. A line end here is allowed
        // and gives an empty name; a tab or the end of the text is not.
        if (cursor.peek() != ' ' && cursor.peek() != '\n' && cursor.peek() != '\r')
            cursor.fail(what.str() + " is not followed by a blank and the axis name");
        // Skips exactly one blank, so that a name beginning with blanks is read back unchanged:
        // "axis 3  x" yields the name " x".
        if (cursor.peek() == ' ')
            cursor.advance();
        const std::string name = cursor.restOfLine();
        // The writer refuses such names too, so a carriage return in the middle is a sign of
        // damage.
        if (name.find('\r') != std::string::npos)
            cursor.fail("the name of axis " + std::to_string(i) + " holds a carriage return");
        // Axes are looked up by name, and two equal names would make that ambiguous.
        for (const AxisDouble& axis : axes)
            if (axis.getName() == name)
                cursor.fail("two axes are named '" + TextCursor::shorten(name) + "'");
        AxisDouble axis(name);
        for (size_t k = 0; k < size; ++k)
            axis.push_back(cursor.number("value " + std::to_string(k) + " of axis '"
                                         + TextCursor::shorten(name) + "'"));
        // Tested by division before the product is formed, because the product itself would wrap
        // around unnoticed. The size is at least 1 here.
        if (total > std::numeric_limits<size_t>::max() / size)
            cursor.fail("the axis sizes multiply to more values than can be addressed");
        total *= size;
        axes.push_back(axis);
    }

    cursor.keyword("data");
    const size_t declared = cursor.count("the number of values");
    // The number is redundant on purpose: the axes already fix it, so a difference reveals a
    // damaged header. Axes of 2 and 3 values require "data 6".
    if (declared != total) {
        std::ostringstream msg;
        msg << "the header declares " << declared << " values, but its axes make " << total;
        cursor.fail(msg.str());
    }
    // The same estimate as for an axis, made before the map is allocated. With 10 bytes left at
    // most 6 values fit, as the last one needs no separator.
    if (total > cursor.bytesLeft() / 2 + 1)
        cursor.fail("the file ends before all " + std::to_string(total)
                    + " values (truncated file?)");

    // Held by a smart pointer because each number read below can throw.
    std::unique_ptr<OutputData<double>> map(new OutputData<double>());
    for (const AxisDouble& axis : axes)
        map->addAxis(axis);
    for (size_t i = 0; i < total; ++i)
        (*map)[i] = cursor.number("value " + std::to_string(i));

    const std::string mark = cursor.token("the end mark 'end' after " + std::to_string(total)
                                          + " values");
    if (mark != "end")
        cursor.fail("more values than the " + std::to_string(total)
                    + " the header declares, or a damaged end mark: found '"
                    + TextCursor::shorten(mark) + "'");
    cursor.skipSpace();
    // Blanks after the end mark are allowed. Reading the stray token also moves the fault line to
    // it, so the message names the line of the unexpected text.
    if (!cursor.atEnd())
        cursor.fail("unexpected text '" + TextCursor::shorten(cursor.token("text"))
                    + "' after the end mark");
    return map.release();
}

//! "<map>.part<pid>.": the start of the temporaries written for a map.
std::string temporaryPrefix(const std::string& file_name) { return file_name + ".part"; }

//! Removes the temporaries of this map whose writing process no longer runs.
void removeStaleTemporaries(const std::string& file_name)
{
    // The directory keeps its slash, which makes a file directly under the root work.
    // "out/map.ima" splits into the directory "out/" and the prefix "map.ima.part"; a bare name is
    // looked for in the current directory.
    const size_t slash = file_name.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : file_name.substr(0, slash + 1);
    const std::string prefix = temporaryPrefix(
        slash == std::string::npos ? file_name : file_name.substr(slash + 1));
    // Cleaning up is optional, so a directory that cannot be read is passed over. If it is
    // missing, creating the temporary reports that.
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // <prefix><pid>.<six characters>
        const char* first = name.c_str() + prefix.size();
        long pid = 0;
        const auto parsed = std::from_chars(first, name.c_str() + name.size(), pid);
        // Leaves files alone that merely look similar. In "map.ima.part4711.a1B2c3" the pid is
        // 4711 and the rest, the dot and six characters, has length 7. Zero and negative numbers
        // are excluded because kill takes them as process groups.
        if (parsed.ec != std::errc() || pid <= 0 || *parsed.ptr != '.'
            || std::strlen(parsed.ptr) != 7)
            continue;
        // Signal 0 delivers nothing and just tests whether the process exists. ESRCH alone means
        // that it is gone; EPERM means that it runs under another user. The temporaries of other
        // threads in this process stay, since its own pid is alive.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            std::remove((slash == std::string::npos ? name : directory + name).c_str());
    }
    ::closedir(dir);
}

//! Why a path could not be opened: the system's reason and, for a path below a directory that
//! does not exist, the first directory of it that is missing.
std::string reasonOf(int error, const std::string& file_name)
{
    std::string reason = std::strerror(error);
    if (error != ENOENT)
        return reason;
    std::string missing;
    std::string directory = file_name;
    // Strips one component at a time until a directory exists and remembers the last one that did
    // not. For "a/b/c/map.ima" with only "a" present it tries "a/b/c", then "a/b", stops at "a"
    // and names "a/b". If the file alone is missing, no directory is named.
    for (size_t slash; (slash = directory.rfind('/')) != std::string::npos && slash > 0;) {
        directory.erase(slash);
        struct stat info;
        if (::stat(directory.c_str(), &info) == 0 || errno != ENOENT)
            break;
        missing = directory;
    }
    return missing.empty() ? reason : reason + " (the directory '" + missing + "' does not exist)";
}

std::string readFile(const std::string& file_name)
{
    // A FIFO or device would block or never end: only a regular file is a map. It is looked at
    // before it is opened (opening a device may act on it) and again once open.
    auto refuseUnlessRegular = [&](const struct stat& info) {
        if (!S_ISREG(info.st_mode))
            throw Exceptions::FileNotIsOpenException(
                std::string(READ_PREFIX) + "File '" + file_name + "' is "
                + (S_ISDIR(info.st_mode) ? "a directory" : "not a regular file (a FIFO or device?)"));
    };
    struct stat info;
    // A failing stat is not reported here, because open fails for the same path and gives the
    // reason.
    if (::stat(file_name.c_str(), &info) == 0)
        refuseUnlessRegular(info);
    // O_NONBLOCK keeps open from waiting if a FIFO has taken the place of the file since the first
    // look. It does not change the reading of a regular file.
    const int fd = ::open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        throw Exceptions::FileNotIsOpenException(std::string(READ_PREFIX) + "Can't open file '"
                                                 + file_name + "' for reading: "
                                                 + reasonOf(error, file_name));
    }
    // Closes the descriptor on the normal return and on each of the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        throw Exceptions::FileIsBadException(std::string(READ_PREFIX) + "Reading file '" + file_name
                                             + "' failed: " + std::strerror(error));
    }
    refuseUnlessRegular(info);
    std::string contents;
    // The size is a hint for the reservation. The loop reads until read returns 0, so a file that
    // grows or shrinks meanwhile is still taken as it comes.
    if (info.st_size > 0)
        contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            throw Exceptions::FileIsBadException(std::string(READ_PREFIX) + "Reading file '"
                                                 + file_name + "' failed: " + std::strerror(error));
        }
        if (n == 0)
            return contents;
        contents.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace

// Works on bytes that are already in memory. The name selects the form and appears in the
// messages; no file is opened. The caller owns the map.
OutputData<double>* OutputDataIOFactory::readOutputData(const std::string& bytes,
                                                        const std::string& file_name)
{
    const FileForm form = formOf(file_name, READ_PREFIX);
    // Tested before unpacking, so that an empty .gz file is reported as empty and not as lacking a
    // gzip header.
    if (bytes.empty())
        throw Exceptions::FormatErrorException(std::string(READ_PREFIX) + "File '" + file_name
                                               + "' is empty");
    if (form == FileForm::Gzip)
        return parseText(gunzip(bytes, file_name), file_name);
    return parseText(bytes, file_name);
}

OutputData<double>* OutputDataIOFactory::getOutputData(const std::string& file_name)
{
    // The result is dropped: the call is made for its exception, so that an unknown ending is
    // refused before the file is touched.
    formOf(file_name, READ_PREFIX);
    return readOutputData(readFile(file_name), file_name);
}

std::string OutputDataIOFactory::formatOutputData(const OutputData<double>& data)
{
    // A map without values has no valid text form, because the reader demands at least one value
    // per axis.
    if (data.getAllocatedSize() == 0)
        throw Exceptions::LogicErrorException(std::string(WRITE_PREFIX)
                                              + "The map holds no values (it was cleared)");
    std::string out;
    out.reserve(32 + 24 * data.getAllocatedSize());
    out += MAGIC_LINE;
    out += "\nrank " + std::to_string(data.getRank()) + "\n";
    for (const IAxis* axis : data.getAxes()) {
        const std::string name = axis->getName();
        // The reader takes the rest of the line as the name, so a line break in it would spill
        // into the values that follow.
        if (name.find_first_of("\r\n") != std::string::npos)
            throw Exceptions::FormatErrorException(std::string(WRITE_PREFIX) + "Axis name '"
                                                   + TextCursor::shorten(name)
                                                   + "' holds a line break and cannot be written");
        out += "axis " + std::to_string(axis->getSize()) + " " + name + "\n";
        for (size_t i = 0; i < axis->getSize(); ++i) {
            if (i)
                out += ' ';
            appendNumber(out, (*axis)[i]);
        }
        out += '\n';
    }
    const size_t total = data.getAllocatedSize();
    out += "data " + std::to_string(total) + "\n";
    // The last axis runs fastest, so its size is the length of a text line. A 2 x 3 map breaks
    // after the third and the sixth value. The total is a multiple of this size, so the last value
    // ends its line and the end mark starts a new one.
    const size_t row = data.getRank() ? data.getAxes()[data.getRank() - 1]->getSize() : 1;
    for (size_t i = 0; i < total; ++i) {
        appendNumber(out, data[i]);
        out += ((i + 1) % row == 0) ? '\n' : ' ';
    }
    out += "end\n";
    return out;
}

void OutputDataIOFactory::writeOutputData(const OutputData<double>& data,
                                          const std::string& file_name)
{
    // Checked before formatting, so that an unknown ending costs no work and leaves the disk
    // unchanged.
    const FileForm form = formOf(file_name, WRITE_PREFIX);
    std::string bytes = formatOutputData(data);
    if (form == FileForm::Gzip)
        bytes = gzip(bytes, file_name);

    // Written aside and renamed, so that the name only ever shows a complete map. The
    // temporary's name is unique per call (threads of one process may write one path) and holds
    // the writer's process id, so that the temporaries a killed run left are known and removed.
    removeStaleTemporaries(file_name);
    // Placed in the directory of the target, because rename can replace a file in one step just
    // within one file system. mkstemp fills in the six X in this string, and the later calls use
    // the changed name.
    std::string temporary = temporaryPrefix(file_name) + std::to_string(::getpid()) + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        const int error = errno;
        throw Exceptions::FileNotIsOpenException(
            std::string(WRITE_PREFIX) + "Can't open file '" + file_name + "' for writing: "
            + reasonOf(error, file_name));
    }
    // The mask can be read only by setting it, so it is set and put back. mkstemp creates files
    // for the owner alone; fchmod then gives the rights a newly created file would normally have,
    // for example 0644 under a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool written = ::fchmod(fd, 0666 & ~mask) == 0;
    // write may take fewer bytes than offered, so the loop goes on from what was accepted. An
    // interrupted call is repeated.
    for (size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            done += static_cast<size_t>(n);
    }
    // Saved here because close and remove can overwrite errno.
    const int write_error = errno;
    // Some file systems report a failed write as late as close, so this too must keep the rename
    // from happening.
    if (::close(fd) != 0)
        written = false;
    if (!written) {
        std::remove(temporary.c_str());
        throw Exceptions::FileIsBadException(std::string(WRITE_PREFIX) + "Writing file '"
                                             + file_name + "' failed: "
                                             + std::strerror(write_error));
    }
    // Until this succeeds the old file stays in place unchanged; on failure just the temporary is
    // removed.
    if (std::rename(temporary.c_str(), file_name.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        throw Exceptions::FileNotIsOpenException(std::string(WRITE_PREFIX) + "Can't replace file '"
                                                 + file_name + "': " + std::strerror(error));
    }
}
