/*
 * Reads CSV records from a stream through a fixed buffer and writes them back through a growing
 * one. Next gathers a record's decoded fields end to end in one string and notes where each ends;
 * Field cuts views out of it, valid until the next call of Next. The reader also tracks lines,
 * line endings and record size, so that errors can name a line. The writer quotes a field only
 * where needed, and remembers a failed write until Flush reports it.
 */
#include "cli/csv.h"

#include <utility>

namespace quillmark::cli {

CsvReader::CsvReader(std::FILE* in, std::size_t bufferBytes, std::size_t maxRecordBytes)
    // At least the three bytes of a byte order mark fit.
    : in_(in), buffer_(bufferBytes < 4 ? 4 : bufferBytes), maxRecordBytes_(maxRecordBytes) {}

bool CsvReader::Fill() {
    // Once a read returns nothing the stream is not read again; otherwise a terminal would ask for
    // more input after its end was signalled.
    if (streamEnded_) return false;
    filled_ = std::fread(buffer_.data(), 1, buffer_.size(), in_);
    position_ = 0;
    if (filled_ == 0) streamEnded_ = true;
    return filled_ > 0;
}

inline int CsvReader::Get() {
    if (position_ == filled_ && !Fill()) return EOF;
    // The cast keeps a byte 0xFF at 255, apart from the negative EOF.
    return static_cast<unsigned char>(buffer_[position_++]);
}

inline int CsvReader::Peek() {
    if (position_ == filled_ && !Fill()) return EOF;
    return static_cast<unsigned char>(buffer_[position_]);
}

CsvReader::Status CsvReader::Fail(std::string message) {
    error_ = std::move(message);
    return Status::Error;
}

void CsvReader::EndField() { ends_.push_back(text_.size()); }

std::string_view CsvReader::Field(std::size_t index) const {
    // For the record "ab,,c" the text is "abc" and the ends are 2, 2, 3, so field 1 starts at 2
    // with length 0. The index must be below the number of fields.
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

// An empty line is a Record with one empty field; End comes only when no byte is left.
CsvReader::Status CsvReader::Next() {
    text_.clear();
    ends_.clear();
    recordBytes_ = 0;
    atLineEnd_ = false;
    lineEnding_ = {};
    recordLine_ = line_;
    if (!started_) {
        started_ = true;
        // fread fills the buffer unless the stream ends first, so a mark that
        // is there is whole in it.
        if (Fill() && filled_ >= 3 && buffer_[0] == '\xEF' && buffer_[1] == '\xBB' && buffer_[2] == '\xBF') {
            position_ = 3;
            hadByteOrderMark_ = true;
        }
    }

    const auto tooLong = [this] {
        return Fail("line " + std::to_string(recordLine_) + ": a record longer than " +
                    std::to_string(maxRecordBytes_) + " bytes");
    };
    const auto readError = [this] { return Fail("the input could not be read"); };

    int c = Get();
    if (c == EOF) return std::ferror(in_) ? readError() : Status::End;
    for (;;) {
        if (c == '"') {
            const std::size_t quoteLine = line_;
            for (;;) {
                // The limit counts raw bytes, quotes and commas included, and is tested before the
                // byte is stored, which bounds the memory of an unclosed quote.
                if (++recordBytes_ > maxRecordBytes_) return tooLong();
                c = Get();
                if (c == EOF) {
                    if (std::ferror(in_)) return readError();
                    return Fail("line " + std::to_string(quoteLine) + ": a quoted field is not closed");
                }
                if (c == '"') {
                    // A doubled quote stands for one: the second is consumed and a single one
                    // stored. A lone quote closes the field.
                    if (Peek() != '"') break;
                    Get();
                    ++recordBytes_;
                } else if (c == '\n' || (c == '\r' && Peek() != '\n')) {
                    // In a quoted "\r\n" only the "\n" counts, so the pair is one line.
                    ++line_;
                }
                text_.push_back(static_cast<char>(c));
            }
            ++recordBytes_;  // the closing quote
            c = Get();
        }
        // Also runs after a closing quote, so "a"b reads as ab.
        while (c != EOF && c != ',' && c != '\n' && c != '\r') {
            if (++recordBytes_ > maxRecordBytes_) return tooLong();
            text_.push_back(static_cast<char>(c));
            c = Get();
        }
        EndField();
        // After a comma the loop runs again even at the end of input, so "a," has two fields, the
        // second empty.
        if (c != ',') break;
        if (++recordBytes_ > maxRecordBytes_) return tooLong();
        c = Get();
    }
    if (c == '\r') {
        if (Peek() == '\n') {
            Get();
            lineEnding_ = "\r\n";
        } else {
            lineEnding_ = "\r";
        }
    } else if (c == '\n') {
        lineEnding_ = "\n";
    } else if (std::ferror(in_)) {
        return readError();
    }
    // A last line without an ending is still a Record, but leaves atLineEnd_ false.
    if (c != EOF) {
        atLineEnd_ = true;
        ++line_;
    }
    return Status::Record;
}

CsvWriter::CsvWriter(std::FILE* out, std::string lineEnding) : out_(out), lineEnding_(std::move(lineEnding)) {
    buffer_.reserve(1 << 16);
}

CsvWriter::~CsvWriter() { Flush(); }

void CsvWriter::Put(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() < (1 << 16)) return;
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) failed_ = true;
    buffer_.clear();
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
    // Each pass writes up to and including a quote, then a second quote: a"b becomes "a""b".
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
}

// Reports failures of earlier Put calls too. The destructor drops this result, so a caller that
// must know calls Flush itself.
bool CsvWriter::Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
        failed_ = true;
    buffer_.clear();
    if (std::fflush(out_) != 0) failed_ = true;
    return !failed_;
}

}  // namespace quillmark::cli
