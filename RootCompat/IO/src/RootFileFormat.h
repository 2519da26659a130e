// Pieces of the file layout shared by the file, its keys and the trees' baskets: key headers,
// the packed date, and compression in ROOT's zlib blocks.
#ifndef ROOTCOMPAT_ROOTFILEFORMAT_H
#define ROOTCOMPAT_ROOTFILEFORMAT_H

#include "Rtypes.h"

#include <string>
#include <vector>

class TBuffer;

namespace RootIO {

// The largest block zlib compresses at once (sizes are stored in three bytes).
const size_t kMaxZipBlock = 0xffffff;
// Records at most this long are stored uncompressed.
const Int_t kMinCompressLength = 256;
// The 9-byte block header: "ZL", the method, compressed and uncompressed sizes.
const size_t kZipHeader = 9;

struct KeyHeader {
    Int_t nbytes = 0;
    Short_t version = 4;
    Int_t objlen = 0;
    UInt_t datime = 0;
    Short_t keylen = 0;
    Short_t cycle = 1;
    Long64_t seekKey = 0;
    Long64_t seekPdir = 0;
    std::string className;
    std::string name;
    std::string title;
};

// Bytes a string takes as TString.
inline Int_t StringLength(const std::string& s)
{
    return static_cast<Int_t>(s.size()) + (s.size() < 255 ? 1 : 5);
}
// Length of a key header with these strings (small-file seeks).
inline Int_t KeyHeaderLength(const std::string& cls, const std::string& name, const std::string& title)
{
    return 26 + StringLength(cls) + StringLength(name) + StringLength(title);
}
void WriteKeyHeader(TBuffer& b, const KeyHeader& k);
KeyHeader ReadKeyHeader(TBuffer& b);
// The date and time now, packed as the files store it.
UInt_t DatimeNow();
// Compresses len bytes at src into ROOT's zlib blocks; false when compression does not pay
// (the caller then stores the bytes as they are).
bool Compress(const char* src, size_t len, int level, std::vector<char>& out);
// Inflates ROOT's zlib blocks (srclen bytes) into exactly outlen bytes; throws a message
// naming what is wrong.
void Uncompress(const char* src, size_t srclen, char* out, size_t outlen);

} // namespace RootIO

#endif // ROOTCOMPAT_ROOTFILEFORMAT_H
