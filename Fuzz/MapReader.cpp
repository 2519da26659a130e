// Fuzz target for the intensity-map reader. The first byte selects the form: the rest of the
// input is read as a plain ".ima" file, as a ".ima.gz" file, or compressed here first and then read
// as ".ima.gz" (so the parser is reached through a valid gzip stream). The reader must either
// return a map or throw one of its documented exceptions; a map it returns must write out and
// read back bit for bit.
#include "OutputDataIOFactory.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string gzipped(const std::string& text)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY)
        != Z_OK)
        std::abort();
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        std::abort();
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

bool sameBits(double a, double b)
{
    if (a != a && b != b)
        return true; // NaN payloads need not survive text
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

void checkRoundTrip(const OutputData<double>& map)
{
    const std::string text = OutputDataIOFactory::formatOutputData(map);
    std::unique_ptr<OutputData<double>> back(OutputDataIOFactory::readOutputData(text, "again.ima"));
    if (back->getRank() != map.getRank() || back->getAllocatedSize() != map.getAllocatedSize())
        std::abort();
    for (size_t k = 0; k < map.getRank(); ++k) {
        const IAxis* a = map.getAxes()[k];
        const IAxis* b = back->getAxes()[k];
        if (a->getName() != b->getName() || a->getSize() != b->getSize())
            std::abort();
        for (size_t i = 0; i < a->getSize(); ++i)
            if (!sameBits((*a)[i], (*b)[i]))
                std::abort();
    }
    for (size_t i = 0; i < map.getAllocatedSize(); ++i)
        if (!sameBits(map[i], (*back)[i]))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::unique_ptr<OutputData<double>> map;
    try {
        switch (data[0] % 3) {
        case 0:
            map.reset(OutputDataIOFactory::readOutputData(bytes, "fuzz.ima"));
            break;
        case 1:
            map.reset(OutputDataIOFactory::readOutputData(bytes, "fuzz.ima.gz"));
            break;
        default:
            map.reset(OutputDataIOFactory::readOutputData(gzipped(bytes), "fuzz.txt.gz"));
            break;
        }
    } catch (const Exceptions::FormatErrorException&) {
        return 0;
    } catch (const Exceptions::FileIsBadException&) {
        return 0;
    }
    // Any other exception escapes and is reported by libFuzzer as a finding.
    checkRoundTrip(*map);
    return 0;
}
