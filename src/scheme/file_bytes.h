// A whole file's bytes, or the system's reason why they could not be read.
#pragma once

#include <string>
#include <system_error>

std::error_code ReadFileBytes(const std::string& path, std::string& bytes);
