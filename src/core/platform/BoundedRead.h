#pragma once
// Reading a whole small file of the program folder: only a regular file
// (a pipe would block the start, a device never end) and only up to a bound
// (a link to /dev/zero or a huge file must not take the memory).

#include <cstddef>
#include <string>

namespace radovaru {

enum class BoundedReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

// Reads the file at `path` into `bytes` when it is a regular file of at most
// `maxBytes` bytes. `bytes` is empty unless the result is Ok.
BoundedReadStatus readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// The bound of the settings and vocabulary files: far above any real one.
inline constexpr std::size_t kSmallFileLimit = 4u << 20;

} // namespace radovaru
