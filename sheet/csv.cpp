// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/csv.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace quillmark {

CsvReader::CsvReader(std::FILE* in, std::string sourceName, std::size_t bufferBytes, std::size_t maxRecordBytes)
    : in_(in),
      descriptor_(::fileno(in)),
      sourceName_(std::move(sourceName)),
      // At least the three bytes of a byte order mark fit.
      buffer_(bufferBytes < 4 ? 4 : bufferBytes),
      maxRecordBytes_(maxRecordBytes) {}

bool CsvReader::Fill() {
    if (streamEnded_) return false;
    position_ = 0;
    filled_ = 0;
    if (descriptor_ >= 0) {
        // Whatever has arrived, not a full buffer: a line typed or piped in
        // is answered before the next one is sent.
        ssize_t got;
        do got = ::read(descriptor_, buffer_.data(), buffer_.size());
        while (got < 0 && errno == EINTR);
        if (got < 0) readError_ = errno;
        filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    } else {
        filled_ = std::fread(buffer_.data(), 1, buffer_.size(), in_);
        if (filled_ == 0 && std::ferror(in_)) readError_ = errno != 0 ? errno : EIO;
    }
    bytesRead_ += filled_;
    if (filled_ == 0) streamEnded_ = true;
    return filled_ > 0;
}

inline int CsvReader::Get() {
    if (position_ == filled_ && !Fill()) return EOF;
    return static_cast<unsigned char>(buffer_[position_++]);
}

inline int CsvReader::Peek() {
    if (position_ == filled_ && !Fill()) return EOF;
    return static_cast<unsigned char>(buffer_[position_]);
}

// Past the limit the field being read ends, and nothing more of the record
// is kept.
inline void CsvReader::Count() {
    if (++recordBytes_ > maxRecordBytes_ && !tooLong_) {
        ends_.push_back(text_.size());
        tooLong_ = true;
    }
}

CsvReader::Status CsvReader::Fail(std::string message) {
    error_ = std::move(message);
    return Status::Error;
}

CsvReader::Status CsvReader::ReadFailure() {
    return Fail("cannot read " + sourceName_ + ": " + std::strerror(readError_));
}

void CsvReader::EndField() {
    if (!tooLong_) ends_.push_back(text_.size());
}

std::string_view CsvReader::Field(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

void CsvReader::SettleLineEnding() {
    if (!crPending_) return;
    crPending_ = false;
    if (Peek() == '\n') {
        Get();
        lineEnding_ = "\r\n";
    }
}

CsvReader::Status CsvReader::Next() {
    if (crPending_) {
        // The LF of a CR LF that came in two reads.
        crPending_ = false;
        if (Peek() == '\n') Get();
    }
    text_.clear();
    ends_.clear();
    recordBytes_ = 0;
    tooLong_ = false;
    atLineEnd_ = false;
    lineEnding_ = {};
    recordLine_ = line_;
    if (!started_) {
        started_ = true;
        // A pipe may hand over the first bytes one read at a time: gather
        // three, so a mark that is there is seen whole.
        if (Fill()) {
            while (filled_ < 3 && descriptor_ >= 0) {
                const ssize_t got = ::read(descriptor_, buffer_.data() + filled_, buffer_.size() - filled_);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) {
                    if (got < 0) readError_ = errno;
                    streamEnded_ = true;
                    break;
                }
                filled_ += static_cast<std::size_t>(got);
                bytesRead_ += static_cast<std::size_t>(got);
            }
        }
        const auto at = [this](std::size_t i) { return static_cast<unsigned char>(buffer_[i]); };
        if (filled_ >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
            position_ = 3;
            hadByteOrderMark_ = true;
        }
        hadUtf16ByteOrderMark_ = filled_ >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF));
    }

    int c = Get();
    if (c == EOF) return readError_ ? ReadFailure() : Status::End;
    for (;;) {
        if (c == '"') {
            const std::size_t quoteLine = line_;
            for (;;) {
                Count();
                c = Get();
                if (c == EOF) {
                    if (readError_) return ReadFailure();
                    return Fail("line " + std::to_string(quoteLine) + ": a quoted field is not closed");
                }
                if (c == '"') {
                    if (Peek() != '"') break;
                    Get();
                    Count();
                } else if (c == '\n' || (c == '\r' && Peek() != '\n')) {
                    ++line_;
                }
                Keep(static_cast<char>(c));
            }
            Count();  // the closing quote
            c = Get();
        }
        while (c != EOF && c != ',' && c != '\n' && c != '\r') {
            Count();
            Keep(static_cast<char>(c));
            c = Get();
        }
        EndField();
        if (c != ',') break;
        Count();
        c = Get();
    }
    if (c == '\r') {
        if (position_ == filled_ && descriptor_ >= 0) {
            // Nothing more has arrived: the line is answered now, and a LF
            // that comes next is taken by the next call.
            crPending_ = true;
            lineEnding_ = "\r";
        } else if (Peek() == '\n') {
            Get();
            lineEnding_ = "\r\n";
        } else {
            lineEnding_ = "\r";
        }
    } else if (c == '\n') {
        lineEnding_ = "\n";
    } else if (readError_) {
        return ReadFailure();
    }
    if (c != EOF) {
        atLineEnd_ = true;
        ++line_;
    }
    return Status::Record;
}

CsvWriter::CsvWriter(std::FILE* out, std::string lineEnding, bool eachRecord)
    : out_(out), lineEnding_(std::move(lineEnding)), eachRecord_(eachRecord) {
    buffer_.reserve(1 << 16);
}

CsvWriter::~CsvWriter() { Flush(); }

void CsvWriter::WriteOut() {
    if (!failed_ && !buffer_.empty()) {
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size() ||
            (eachRecord_ && std::fflush(out_) != 0)) {
            failed_ = true;
            error_ = errno != 0 ? errno : EIO;
        }
    }
    buffer_.clear();
}

void CsvWriter::Put(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= (1 << 16)) WriteOut();
}

namespace {

// One pass over the bytes: find_first_of scans the text once per character
// sought, and this runs for every field of every row.
bool NeedsQuotes(std::string_view text) {
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

}  // namespace

void CsvWriter::Field(std::string_view text) {
    if (!firstField_) buffer_.push_back(',');
    firstField_ = false;
    if (!NeedsQuotes(text)) {
        Put(text);
        return;
    }
    buffer_.push_back('"');
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        Put(text.substr(0, quote + 1));
        buffer_.push_back('"');
    }
    Put(text);
    buffer_.push_back('"');
}

void CsvWriter::Raw(std::string_view bytes) { Put(bytes); }

void CsvWriter::EndRecord() {
    Put(lineEnding_);
    firstField_ = true;
    if (eachRecord_) WriteOut();
}

bool CsvWriter::Flush() {
    WriteOut();
    if (!failed_ && std::fflush(out_) != 0) {
        failed_ = true;
        error_ = errno != 0 ? errno : EIO;
    }
    return !failed_;
}

}  // namespace quillmark
