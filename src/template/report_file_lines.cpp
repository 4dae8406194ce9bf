// Line reading for the report writers; see report_file_lines.h.
//
// The buffer holds the unread rest of the file's bytes; a line that does not
// fit grows it, so lines of any length come through whole.
#include "template/report_file_lines.h"

#include <cstring>

namespace tavelin {
namespace {

constexpr size_t kChunk = 1 << 16;

}  // namespace

ReportFileLines::ReportFileLines(const std::string& fileName)
    : file_(std::fopen(fileName.c_str(), "rb")), buffer_(kChunk) {}

ReportFileLines::~ReportFileLines() {
    if (file_) std::fclose(file_);
}

bool ReportFileLines::fill() {
    if (eof_ || !file_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() + kChunk);
    const size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (got == 0) eof_ = true;
    end_ += got;
    return got > 0;
}

bool ReportFileLines::next(std::string& line) {
    size_t searched = begin_;
    for (;;) {
        const void* found = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
        if (found) {
            const size_t at = static_cast<const char*>(found) - buffer_.data();
            line.assign(buffer_.data() + begin_, at - begin_);
            begin_ = at + 1;
            trimLineEnd(line);
            return true;
        }
        const size_t scanned = end_ - begin_;
        if (!fill()) break;
        searched = begin_ + scanned;
    }
    if (begin_ == end_) return false;
    // A last line without a line feed.
    line.assign(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    trimLineEnd(line);
    return true;
}

void trimLineEnd(std::string& line) {
    size_t n = line.size();
    while (n > 0) {
        const auto code = static_cast<unsigned char>(line[n - 1]);
        if (code < 1 || code > 31) break;
        --n;
    }
    line.resize(n);
}

}  // namespace tavelin
