#pragma once

// zonecode's arguments and standard streams: the part that differs between
// systems, one file each (StandardStreams_posix.cpp, StandardStreams_windows.cpp).
// Everything here is bytes: UTF-8 in, UTF-8 out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Sets the standard streams up for bytes and returns the arguments, the
// program's name first, each as UTF-8 (on POSIX the bytes as passed).
std::vector<std::string> PrepareStandardStreams(int argc, char *argv[]);

// Reads at most size bytes of standard input: their number, 0 at the end, or
// the error number negated.
long ReadStandardInput(char *buffer, std::size_t size);

// Writes all of the bytes to standard output or standard error: 0, or the
// error number of the failure.
int WriteStandardOutput(std::string_view bytes);
int WriteStandardError(std::string_view bytes);

// The system's description of an error number.
std::string ErrorText(int error);
