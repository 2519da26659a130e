// Reading and writing of intensity maps. The file name's ending selects the form: ".ima" plain
// text, ".ima.gz" and ".txt.gz" the same text compressed with gzip. The text holds a header (the
// rank, then each axis' size, name and values), the values in row-major order and an end mark;
// doubles are written in their shortest form that reads back to the same bits.
// Every failure throws one of the Exceptions classes with a message naming the file and the fault:
// FileNotIsOpenException (cannot open or write), FileIsBadException (a damaged or truncated
// gzip stream, a read error), FormatErrorException (content that is not a well-formed map).
#ifndef KORVANE_OUTPUTDATAIOFACTORY_H
#define KORVANE_OUTPUTDATAIOFACTORY_H

#include "OutputData.h"

#include <string>

class OutputDataIOFactory {
public:
    //! Reads the map of a file; the caller owns it.
    static OutputData<double>* getOutputData(const std::string& file_name);

    //! Writes the map to a file, replacing it. The directory must exist. The file is written under
    //! a temporary name and renamed when complete, so a failed write never leaves a partial map
    //! behind under the name (an older file of that name stays as it was).
    static void writeOutputData(const OutputData<double>& data, const std::string& file_name);

    //! Reads a map from the bytes of a file held in memory; file_name selects the form by its
    //! ending and is named in the messages. getOutputData() is this on the file's contents.
    static OutputData<double>* readOutputData(const std::string& bytes,
                                              const std::string& file_name);

    //! The uncompressed text form of a map.
    static std::string formatOutputData(const OutputData<double>& data);
};

#endif // KORVANE_OUTPUTDATAIOFACTORY_H
