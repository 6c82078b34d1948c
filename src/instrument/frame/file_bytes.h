// A file's bytes piece by piece, or the system's reason why they could not be read. Only a
// regular file is read: a pipe or a device could block or never end, and a folder has no
// bytes; they are refused before anything is read.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// The reason given for a pipe, a device or a socket.
inline constexpr std::errc kNotARegularFile = std::errc::not_supported;

// `piece` gets the bytes in order and answers whether it wants more.
std::error_code ReadFilePieces(const std::string& path,
                               const std::function<bool(std::string_view)>& piece);
