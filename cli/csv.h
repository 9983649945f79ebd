// Comma-separated values as RFC 4180 writes them, read and written in a
// stream: a reader holds one record and a fixed buffer, a writer a fixed
// buffer, so a file of any length goes through in constant memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::cli {

// Reads records from a stream. Fields are separated by commas, records end at
// CR LF, LF or a lone CR (or at the end of the stream). A field that starts
// with a double quote runs to the next lone double quote and may hold commas,
// line breaks and doubled quotes (""). Forgiving where the format is broken
// but the meaning plain: a quote inside an unquoted field is kept as a
// character, and text after a closing quote is appended to the field.
//
// A UTF-8 byte order mark at the start of the stream is taken off.
//
//   a,"b,1","say ""hi"""\r\n  -> fields a | b,1 | say "hi"
//   \n                        -> one record that is Blank()
class CsvReader {
public:
    enum class Status { Record, End, Error };

    // `in` stays owned by the caller. A record longer than maxRecordBytes
    // (counted as read, quotes and commas included) is an error, so that an
    // unclosed quote cannot make the reader hold a whole file.
    explicit CsvReader(std::FILE* in, std::size_t bufferBytes = 1 << 16,
                       std::size_t maxRecordBytes = 1 << 20);

    // Reads the next record. After Record, the accessors below describe it
    // until the next call. After Error, ErrorMessage() says what went wrong.
    Status Next();

    std::size_t FieldCount() const { return ends_.size(); }
    std::string_view Field(std::size_t index) const;
    // A record of no characters at all: an empty line.
    bool Blank() const { return recordBytes_ == 0 && atLineEnd_; }
    // How the record ended: "\r\n", "\n", "\r", or "" at the end of the stream.
    std::string_view LineEnding() const { return lineEnding_; }
    // Whether the stream started with a byte order mark (known after Next()).
    bool HadByteOrderMark() const { return hadByteOrderMark_; }
    // The line of the stream on which the record started, from 1.
    std::size_t Line() const { return recordLine_; }
    const std::string& ErrorMessage() const { return error_; }

private:
    int Get();   // the next byte, or EOF
    int Peek();  // the next byte without taking it, or EOF
    bool Fill();
    Status Fail(std::string message);
    void EndField();

    std::FILE* in_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool streamEnded_ = false;
    bool started_ = false;
    bool hadByteOrderMark_ = false;
    std::size_t maxRecordBytes_;

    std::string text_;                // the record's field contents, end to end
    std::vector<std::size_t> ends_;   // where each field ends in text_
    std::size_t recordBytes_ = 0;
    bool atLineEnd_ = false;
    std::string_view lineEnding_;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
    std::string error_;
};

// Writes records to a stream through a fixed buffer. A field is quoted when it
// holds a comma, a double quote, CR or LF; its quotes are doubled.
//   {"a", "b,1", "say \"hi\""} -> a,"b,1","say ""hi"""
class CsvWriter {
public:
    CsvWriter(std::FILE* out, std::string lineEnding = "\r\n");
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void Field(std::string_view text);
    // Bytes written as they are: no separator, no quoting.
    void Raw(std::string_view bytes);
    void EndRecord();
    // Writes out the buffer and flushes the stream; false when the stream
    // could not take it (then or at any earlier write).
    bool Flush();

private:
    void Put(std::string_view bytes);

    std::FILE* out_;
    std::string lineEnding_;
    std::string buffer_;
    bool firstField_ = true;
    bool failed_ = false;
};

}  // namespace quillmark::cli
