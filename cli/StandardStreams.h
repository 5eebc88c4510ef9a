#pragma once

// zonecode's arguments and standard streams: the part that differs between
// systems, one file each (StandardStreams_posix.cpp, StandardStreams_windows.cpp).
// Everything here is bytes: UTF-8 in, UTF-8 out; on Windows, each LF written
// to a pipe or a file that is not already after a CR goes out as CR LF.

#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Sets the standard streams up for bytes and returns the arguments, the
// program's name first, each as UTF-8 (on POSIX the bytes as passed).
std::vector<std::string> PrepareStandardStreams(int argc, char *argv[]);

// How the arguments' UTF-8 is read: strictly on POSIX, where they are bytes;
// on Windows with the surrogates of its UTF-16 arguments (Utf8Rule).
extern const Utf8Rule ArgumentUtf8Rule;

// Reads at most size bytes of standard input: their number, 0 at the end, or
// the error number negated.
long ReadStandardInput(char *buffer, std::size_t size);

// Writes all of the bytes to standard output or standard error: 0, or the
// error number of the failure.
int WriteStandardOutput(std::string_view bytes);
int WriteStandardError(std::string_view bytes);
// The same for bytes that are no text (a font made to standard output):
// written as they are, where Windows' pipes and files get a CR before each LF.
int WriteStandardOutputBytes(std::string_view bytes);

// Whether standard output could still be written, without writing: 0, or
// the error number a write would fail with now (EPIPE once the reader of a
// pipe has gone). On POSIX the SIGPIPE such a write would raise is raised
// too. For a program that reads on while it has nothing to write.
int ProbeStandardOutput();

// The system's description of an error number.
std::string ErrorText(int error);

// Whether standard input or standard output is a terminal (on Windows, a
// console): someone types and reads line by line.
bool StandardInputIsTerminal();
bool StandardOutputIsTerminal();

// Whether an input (0: standard input) is the very file standard output
// writes to, with something left to read (zonecode < f >> f): each line read
// would add a line to read, until the disk is full. The check of cat.
bool InputIsOutputFile(int descriptor);

// A file named in UTF-8 (as the arguments are), opened for reading bytes: its
// descriptor, or the error number negated.
int OpenInputFile(const std::string &name);
// Reads at most size bytes: their number, 0 at the end, or the error number
// negated; at an offset: from there, without moving on.
long ReadInputFile(int descriptor, char *buffer, std::size_t size);
long ReadInputFileAt(int descriptor, std::int64_t offset, char *buffer, std::size_t size);
// The file's size in bytes, or the error number negated.
std::int64_t InputFileSize(int descriptor);
void CloseInputFile(int descriptor);

// A file that is read at offsets (a font), opened for reading bytes without
// waiting for the writer of a FIFO: its descriptor, or the error number
// negated: EISDIR for a folder, NotARegularFile for anything else that is no
// regular file (a FIFO, a device), which could not be read at offsets.
inline constexpr int NotARegularFile = 0x10000;
int OpenRegularFile(const std::string &name);

// A file written whole or not at all: made new beside the file named (its
// name in temporary), written, closed, then renamed over the name. A name
// that is there and no regular file (a device, a FIFO) is written as it is,
// temporary left empty: renaming over it would replace it. Each returns the
// descriptor or 0, or the error number (negated for the descriptor).
int CreateFileBeside(const std::string &name, std::string &temporary);
int WriteToFile(int descriptor, std::string_view bytes);
int CloseWrittenFile(int descriptor);
int RenameOverFile(const std::string &temporary, const std::string &name);
void RemoveFile(const std::string &name);

// Whether standard output or standard error is a Windows console, which
// takes the text as Unicode whatever encoding was asked for the output.
bool StandardOutputIsUnicodeConsole();
bool StandardErrorIsUnicodeConsole();

// Whether output to a pipe or a file is written in code page 936 (GBK) unless
// an option says otherwise: on Windows when the console's output code page
// (without a console, the ANSI code page) is 936, as cmd's tools and
// PowerShell read it there; never on POSIX, which keeps UTF-8.
bool PipesTakeCodePage936();

// The keys that end input typed at a terminal: "Ctrl+D", or on Windows
// "Ctrl+Z then Enter".
extern const char *const EndOfInputKeys;

// Whether an argument asks for the help the way the system's own programs
// are asked: "/?" on Windows; nothing on POSIX, where it is text.
bool IsSystemHelpSwitch(std::string_view argument);
