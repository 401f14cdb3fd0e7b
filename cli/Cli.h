#pragma once
// The command-line front end: one subcommand per reading. Run() takes the
// arguments after the program name and the three streams, so that tests can
// drive it without a process.

#include <iosfwd>
#include <string>
#include <vector>

namespace tamsel::cli {

struct Io {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Exit codes: 0 success, 1 some input could not be read or answered, 2 usage error.
inline constexpr int kOk = 0;
inline constexpr int kInputError = 1;
inline constexpr int kUsageError = 2;

int Run(const std::vector<std::string>& args, Io io);

} // namespace tamsel::cli
