// What the UI driver's commands take and give, and the line format of its
// serve mode.
//
// Serve mode reads one request a line from standard input and writes one
// answer a line to standard output. A line is fields separated by tabs; in a
// field a backslash starts an escape: \\ \t \n \r \0 and \xNN (a byte). Texts
// are UTF-8 on both sides.
//
//   request:  COMMAND [OPTION VALUE | ARGUMENT]...   (as on the command line)
//   answer:   ok [FIELD]...          the command did what it says
//             missing key|value      a registry key or value is not there
//             error MESSAGE          the command could not be done
#pragma once
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

// A command that cannot be done: its message is the answer.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A registry key or value that is not there: a result, not a failure.
struct NotThere {
    std::string what; // "key" or "value"
};

struct Answer {
    enum class Status { Ok, Missing, Error } status = Status::Ok;
    std::vector<std::string> fields;

    static Answer Ok(std::vector<std::string> fields = {}) { return {Status::Ok, std::move(fields)}; }
    static Answer Missing(const std::string& what) { return {Status::Missing, {what}}; }
    static Answer Error(const std::string& message) { return {Status::Error, {message}}; }
};

std::string Escape(const std::string& field);
// Throws DriverError for an escape it does not know.
std::string Unescape(const std::string& field);
std::vector<std::string> SplitRequest(const std::string& line);
std::string FormatAnswer(const Answer& answer);

// Conversions between the protocol's UTF-8 and the ANSI code page the
// programs under test (and the driver's window functions) use.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
std::string AnsiFromUtf8(const std::string& text);
std::string Utf8FromAnsi(const std::string& text);
