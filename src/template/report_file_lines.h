// The lines of a report file, as the report writers copy them.
//
// Writing a report back (-cr) and the map report copy the base report from
// disk line by line rather than from the parsed model, so that every line
// the model does not keep survives. Lines end at a line feed only; the
// carriage return of a CR LF file and any other trailing control character
// (codes 1 to 31) is cut off, so the copy has plain line feeds. The file is
// read in large chunks: reports reach tens of megabytes.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace tavelin {

class ReportFileLines {
  public:
    // Opens the file for reading; check isOpen().
    explicit ReportFileLines(const std::string& fileName);
    ReportFileLines(const ReportFileLines&) = delete;
    ReportFileLines& operator=(const ReportFileLines&) = delete;
    ~ReportFileLines();

    bool isOpen() const { return file_ != nullptr; }
    // The next line without its line end; false at the end of the file.
    bool next(std::string& line);

  private:
    // Reads more bytes behind the unread rest; false when none came.
    bool fill();

    std::FILE* file_ = nullptr;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    bool eof_ = false;
};

// Removes the trailing characters with codes 1 to 31.
void trimLineEnd(std::string& line);

}  // namespace tavelin
