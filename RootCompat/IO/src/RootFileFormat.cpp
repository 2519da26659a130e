// Key headers, packed dates and zlib blocks of the file layout.
#include "RootFileFormat.h"
#include "TBuffer.h"

#include <zlib.h>

#include <ctime>
#include <stdexcept>

namespace RootIO {

// Converts between in-memory values and the byte layout of file records: key headers through a
// TBuffer, the packed time stamp, and data as a chain of zlib blocks. WriteKeyHeader and
// ReadKeyHeader go through the fields in the same order and choose 32-bit or 64-bit positions by
// the version, so the two must change together. Compress writes blocks that Uncompress walks by
// the sizes in each block header.
void WriteKeyHeader(TBuffer& b, const KeyHeader& k)
{
    b.WriteInt(k.nbytes);
    b.WriteShort(k.version);
    b.WriteInt(k.objlen);
    b.WriteUInt(k.datime);
    b.WriteShort(k.keylen);
    b.WriteShort(k.cycle);
    if (k.version > 1000) {
        b.WriteLong64(k.seekKey);
        b.WriteLong64(k.seekPdir);
    } else {
        b.WriteInt(static_cast<Int_t>(k.seekKey));
        b.WriteInt(static_cast<Int_t>(k.seekPdir));
    }
    b.WriteTString(k.className);
    b.WriteTString(k.name);
    b.WriteTString(k.title);
}

KeyHeader ReadKeyHeader(TBuffer& b)
{
    KeyHeader k;
    k.nbytes = b.ReadInt();
    k.version = b.ReadShort();
    k.objlen = b.ReadInt();
    k.datime = b.ReadUInt();
    k.keylen = b.ReadShort();
    k.cycle = b.ReadShort();
    if (k.version > 1000) {
        k.seekKey = b.ReadLong64();
        k.seekPdir = b.ReadLong64();
    } else {
        k.seekKey = b.ReadInt();
        k.seekPdir = b.ReadInt();
    }
    k.className = b.ReadTString();
    k.name = b.ReadTString();
    k.title = b.ReadTString();
    if (k.nbytes < 0 || k.objlen < 0 || k.keylen < 0 || k.seekKey < 0)
        b.Fail("key '" + k.name + "' has negative lengths or position");
    return k;
}

// Packs local time from the top bit down as 6 bits of year since 1995, then 4, 5, 5, 6 and 6 bits
// for month, day, hour, minute and second. The year 2001 gives 6 << 26 = 402653184.
UInt_t DatimeNow()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    // An earlier year would make the difference negative and wrap in the unsigned field.
    if (year < 1995)
        year = 1995;
    return (UInt_t(year - 1995) << 26) | (UInt_t(tm.tm_mon + 1) << 22) | (UInt_t(tm.tm_mday) << 17)
        | (UInt_t(tm.tm_hour) << 12) | (UInt_t(tm.tm_min) << 6) | UInt_t(tm.tm_sec);
}

bool Compress(const char* src, size_t len, int level, std::vector<char>& out)
{
    out.clear();
    size_t done = 0;
    while (done < len) {
        size_t chunk = std::min(kMaxZipBlock, len - done);
        uLongf bound = compressBound(static_cast<uLong>(chunk));
        size_t at = out.size();
        out.resize(at + kZipHeader + bound);
        uLongf clen = bound;
        int rc = compress2(reinterpret_cast<Bytef*>(out.data() + at + kZipHeader), &clen,
                           reinterpret_cast<const Bytef*>(src + done), static_cast<uLong>(chunk), level);
        if (rc != Z_OK || clen > kMaxZipBlock)
            return false;
        unsigned char* h = reinterpret_cast<unsigned char*>(out.data() + at);
        h[0] = 'Z';
        h[1] = 'L';
        h[2] = Z_DEFLATED;
        // Both sizes are stored low byte first: 70000 (0x11170) becomes 0x70, 0x11, 0x01.
        h[3] = static_cast<unsigned char>(clen & 0xff);
        h[4] = static_cast<unsigned char>((clen >> 8) & 0xff);
        h[5] = static_cast<unsigned char>((clen >> 16) & 0xff);
        h[6] = static_cast<unsigned char>(chunk & 0xff);
        h[7] = static_cast<unsigned char>((chunk >> 8) & 0xff);
        h[8] = static_cast<unsigned char>((chunk >> 16) & 0xff);
        out.resize(at + kZipHeader + clen);
        done += chunk;
        // The result must be strictly shorter than the input, because TFile::Uncompress takes
        // equal stored and object lengths as uncompressed data.
        if (out.size() >= len)
            return false;
    }
    return true;
}

// Stops as soon as outlen bytes are produced; input left after that is not looked at.
void Uncompress(const char* src, size_t srclen, char* out, size_t outlen)
{
    size_t in = 0, produced = 0;
    while (produced < outlen) {
        if (srclen - in < kZipHeader)
            throw std::runtime_error("compressed data end inside a block header");
        const unsigned char* h = reinterpret_cast<const unsigned char*>(src + in);
        if (h[0] != 'Z' || h[1] != 'L' || h[2] != Z_DEFLATED)
            throw std::runtime_error("compressed data are not in zlib blocks");
        size_t clen = size_t(h[3]) | (size_t(h[4]) << 8) | (size_t(h[5]) << 16);
        size_t ulen = size_t(h[6]) | (size_t(h[7]) << 8) | (size_t(h[8]) << 16);
        // Comparing with what remains, instead of adding to the offsets, keeps the sums from
        // wrapping and keeps in <= srclen for the next header check.
        if (clen > srclen - in - kZipHeader || ulen > outlen - produced)
            throw std::runtime_error("a compressed block is larger than the record");
        uLongf got = static_cast<uLongf>(ulen);
        int rc = uncompress(reinterpret_cast<Bytef*>(out + produced), &got,
                            reinterpret_cast<const Bytef*>(src + in + kZipHeader), static_cast<uLong>(clen));
        if (rc != Z_OK || got != ulen)
            throw std::runtime_error("a compressed block cannot be inflated (zlib error " + std::to_string(rc) + ")");
        in += kZipHeader + clen;
        produced += ulen;
        if (ulen == 0)
            throw std::runtime_error("an empty compressed block");
    }
}

} // namespace RootIO
