// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated values as RFC 4180 writes them, read and written in a
// stream: a reader holds one record and a fixed buffer, a writer a fixed
// buffer, so a file of any length goes through in constant memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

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

    // `in` stays owned by the caller; `sourceName` names it in messages
    // ("standard input", "'studies.csv'"). A stream with a file descriptor is
    // read with read(2), so a record is returned as soon as its line has
    // arrived rather than when a whole buffer is full. A record longer than
    // maxRecordBytes (counted as read, quotes and commas included) is cut
    // there: the field being read ends at the limit, the rest of the record
    // is read past and dropped, and TooLong() tells; so an unclosed quote
    // cannot make the reader hold a whole file.
    static constexpr std::size_t kMaxRecordBytes = 1 << 20;
    explicit CsvReader(std::FILE* in, std::string sourceName = "the input", std::size_t bufferBytes = 1 << 16,
                       std::size_t maxRecordBytes = kMaxRecordBytes);

    // Reads the next record. After Record, the accessors below describe it
    // until the next call. After Error, ErrorMessage() says what went wrong:
    // a quoted field not closed at the end, or the stream could not be read
    // ("cannot read standard input: Bad file descriptor").
    Status Next();

    std::size_t FieldCount() const { return ends_.size(); }
    std::string_view Field(std::size_t index) const;
    // A record of no characters at all: an empty line.
    bool Blank() const { return recordBytes_ == 0 && atLineEnd_; }
    // The record was longer than the limit and is cut (see above).
    bool TooLong() const { return tooLong_; }
    std::size_t MaxRecordBytes() const { return maxRecordBytes_; }
    // How the record ended: "\r\n", "\n", "\r", or "" at the end of the stream.
    // A CR that ends the data read so far is reported as "\r" without waiting
    // for the byte after it; SettleLineEnding() waits, and takes a LF that
    // follows as part of this line end.
    std::string_view LineEnding() const { return lineEnding_; }
    void SettleLineEnding();
    // Whether the stream started with a UTF-8 byte order mark (known after
    // Next()), or with a UTF-16 one (which is not taken off).
    bool HadByteOrderMark() const { return hadByteOrderMark_; }
    bool HadUtf16ByteOrderMark() const { return hadUtf16ByteOrderMark_; }
    // The line of the stream on which the record started, from 1.
    std::size_t Line() const { return recordLine_; }
    // Bytes of the stream taken so far, the byte order mark included.
    std::uint64_t BytesTaken() const { return bytesRead_ - (filled_ - position_); }
    const std::string& ErrorMessage() const { return error_; }

private:
    int Get();   // the next byte, or EOF
    int Peek();  // the next byte without taking it, or EOF
    bool Fill();
    void Count();
    void Keep(char c) {
        if (!tooLong_) text_.push_back(c);
    }
    Status Fail(std::string message);
    Status ReadFailure();
    void EndField();

    std::FILE* in_;
    int descriptor_;  // -1: read through `in_`
    std::string sourceName_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    std::uint64_t bytesRead_ = 0;
    bool streamEnded_ = false;
    int readError_ = 0;  // the errno of a failed read
    bool started_ = false;
    bool hadByteOrderMark_ = false;
    bool hadUtf16ByteOrderMark_ = false;
    bool crPending_ = false;  // the last record ended with a CR at the end of the data read
    std::size_t maxRecordBytes_;

    std::string text_;               // the record's field contents, end to end
    std::vector<std::size_t> ends_;  // where each field ends in text_
    std::size_t recordBytes_ = 0;
    bool tooLong_ = false;
    bool atLineEnd_ = false;
    std::string_view lineEnding_;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
    std::string error_;
};

// Writes records to a stream through a fixed buffer, or record by record
// (`eachRecord`) for a reader at the other end of a pipe. A field is quoted
// when it holds a comma, a double quote, CR or LF; its quotes are doubled.
// The first write the stream refuses ends the writing: Failed() tells, with
// the reason, and nothing more is written.
//   {"a", "b,1", "say \"hi\""} -> a,"b,1","say ""hi"""
class CsvWriter {
public:
    CsvWriter(std::FILE* out, std::string lineEnding = "\r\n", bool eachRecord = false);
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
    bool Failed() const { return failed_; }
    int Error() const { return error_; }  // the errno of the failed write

private:
    void Put(std::string_view bytes);
    void WriteOut();

    std::FILE* out_;
    std::string lineEnding_;
    bool eachRecord_;
    std::string buffer_;
    bool firstField_ = true;
    bool failed_ = false;
    int error_ = 0;
};

}  // namespace quillmark
